#pragma once
// Scene loading. LoadSceneAsync reads and parses Assets/Scenes/NAME.json on a
// worker thread while frames go on; the swap happens in the frame's scene phase:
// every object not kept across loads is removed, the new name becomes the active
// scene (readable during the creation calls), all objects are built, then their
// creation calls run. Loads complete in the order they were asked for.
#include <deque>
#include <future>
#include <memory>
#include <string>

#include "Engine/Core/World.h"
#include "Engine/Serialization/Document.h"

namespace engine {

class SceneLoadOperation {
public:
    const std::string& sceneName() const { return sceneName_; }
    // True once the scene is in (or the load has failed).
    bool isDone() const { return done_; }
    bool failed() const { return failed_; }
    const std::string& error() const { return error_; }

private:
    friend class SceneManager;
    struct Parsed {
        Document doc;
        bool ok = false;
        std::string error;
    };
    std::string sceneName_;
    std::future<Parsed> parsing_;
    bool done_ = false;
    bool failed_ = false;
    std::string error_;
};

class SceneManager : public System {
public:
    explicit SceneManager(World& world) : world_(world) {}
    ~SceneManager() override;

    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name);
    // Loads now, inside the call; false (logged) when the scene is missing or broken.
    bool LoadScene(const std::string& name);
    bool LoadSceneFile(const std::string& path);
    // When set, the scene phase waits for the oldest read to finish instead of
    // looking again next frame: a headless run then swaps a scene in on the
    // first frame after the request, whatever the disk's speed, and replays
    // exactly. A window keeps drawing while it reads (the default).
    void SetWaitForReads(bool wait) { waitForReads_ = wait; }
    bool waitsForReads() const { return waitForReads_; }
    // Loads still waiting for their turn.
    std::size_t pendingLoads() const { return pending_.size(); }

    void SwapScenes(World& world) override;

private:
    static SceneLoadOperation::Parsed ReadScene(const std::string& file);
    bool Swap(const std::string& name, const Document& doc);

    World& world_;
    std::deque<std::shared_ptr<SceneLoadOperation>> pending_;
    bool waitForReads_ = false;
};

}  // namespace engine
