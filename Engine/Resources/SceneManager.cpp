/*
 * Brings parsed scene documents into the world, either inside the call or through a queue.
 * LoadSceneAsync puts an operation on pending_ with a future for its document; SwapScenes takes
 * the front one, passes the document to Swap and records the outcome on the operation the caller
 * holds. LoadScene and LoadSceneFile read and swap at once, past the queue.
 */
#include "Engine/Resources/SceneManager.h"

#include <chrono>
#include <filesystem>

#include "Engine/Core/Log.h"
#include "Engine/Resources/ResourceStore.h"
#include "Engine/Serialization/DocumentBuilder.h"

namespace engine {

SceneManager::~SceneManager() {
    // A worker only reads a file; let it finish before its operation goes.
    for (auto& op : pending_)
        if (op->parsing_.valid()) op->parsing_.wait();
}

SceneLoadOperation::Parsed SceneManager::ReadScene(const std::string& file) {
    SceneLoadOperation::Parsed parsed;
    parsed.ok = ReadDocumentFile(file, parsed.doc, parsed.error);
    return parsed;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<SceneLoadOperation>();
    op->sceneName_ = name;
    std::string error;
    if (!ResourceStore::ValidPath(name, error)) {
        // A refused name still gets a ready future, so the caller learns of it from the operation
        // when its turn comes in SwapScenes, like other failures.
        std::promise<SceneLoadOperation::Parsed> refused;
        refused.set_value({Document{}, false, "scene '" + name + "': " + error});
        op->parsing_ = refused.get_future();
    } else {
        // Only the file and the JSON are touched off the frame thread; never the world.
        op->parsing_ = std::async(std::launch::async, &SceneManager::ReadScene, ResourceStore::SceneFile(name));
    }
    pending_.push_back(op);
    return op;
}

void SceneManager::SwapScenes(World&) {
    // One swap per frame, in request order: a later load waits for the earlier one.
    if (pending_.empty()) return;
    auto& op = pending_.front();
    // A zero wait only asks for the status; with waitForReads_ set the check is skipped and get()
    // below blocks until the read ends.
    if (!waitForReads_ && op->parsing_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    // op refers to a deque slot that pop_front destroys, so this copy keeps the operation alive
    // for the rest of the call.
    auto current = op;
    pending_.pop_front();
    SceneLoadOperation::Parsed parsed = current->parsing_.get();
    // A document that did not parse never reaches Swap, which begins by removing the current
    // scene's objects.
    bool ok = parsed.ok && Swap(current->sceneName_, parsed.doc);
    if (!parsed.ok) {
        Log::Error("scene '" + current->sceneName_ + "' not loaded: " + parsed.error);
        current->error_ = parsed.error;
    } else if (!ok) {
        current->error_ = parsed.doc.file + ": the scene did not build (see the log)";
    }
    current->failed_ = !ok;
    current->done_ = true;
}

bool SceneManager::LoadScene(const std::string& name) {
    std::string error;
    if (!ResourceStore::ValidPath(name, error)) {
        Log::Error("scene '" + name + "' not loaded: " + error);
        return false;
    }
    return LoadSceneFile(ResourceStore::SceneFile(name));
}

bool SceneManager::LoadSceneFile(const std::string& path) {
    auto parsed = ReadScene(path);
    if (!parsed.ok) {
        Log::Error("scene not loaded: " + parsed.error);
        return false;
    }
    // The scene is named after the file's stem: Scenes/Cave.json becomes "Cave".
    return Swap(std::filesystem::path(path).stem().string(), parsed.doc);
}

bool SceneManager::Swap(const std::string& name, const Document& doc) {
    world_.RemoveSceneObjects();
    world_.SetActiveSceneName(name);
    bool ok = LoadDocument(world_, doc);
    if (!ok) Log::Error(doc.file + ": scene '" + name + "' did not load");
    return ok;
}

}  // namespace engine
