/*
 * Maps resource names to files below the assets root and loads assets through loaders registered
 * by type. Both LoadTemplate forms ask for a Document, whose loader the constructor registers.
 * LoadAny does the lookup, keeping results and failures in one cache keyed by type and path.
 */
#include "Engine/Resources/ResourceStore.h"

#include <mutex>

#include "Engine/Core/Log.h"

namespace engine {
namespace {

std::mutex g_rootMutex;  // the runner sets it; loader threads read it
// Created on first use. It hands out a bare reference, so callers hold g_rootMutex for as long as
// they touch it.
std::string& Root() {
    static std::string root = FLOORBOUND_SOURCE_DIR "/Assets";
    return root;
}

std::shared_ptr<const Document> LoadTemplateFile(ResourceStore&, const std::string& path, std::string& error) {
    auto doc = std::make_shared<Document>();
    if (!ReadDocumentFile(ResourceStore::TemplateFile(path), *doc, error)) {
        // A null root together with this wording marks an absent file, as opposed to a broken one;
        // the test depends on the reader's error text containing "no such file".
        if (doc->root.is_null() && error.find("no such file") != std::string::npos)
            error = "missing template '" + path + "' (" + error + ")";
        return nullptr;
    }
    if (doc->objects().size() != 1) {
        error = doc->file + ": a template holds exactly one root object, this one has " +
                std::to_string(doc->objects().size());
        return nullptr;
    }
    return doc;
}

}  // namespace

ResourceStore::ResourceStore(World&) { RegisterLoader<Document>(LoadTemplateFile); }

void ResourceStore::SetAssetsRoot(std::string root) {
    std::lock_guard lock(g_rootMutex);
    Root() = std::move(root);
}

// Returns a copy, since a reference would be read after the lock is released.
std::string ResourceStore::assetsRoot() {
    std::lock_guard lock(g_rootMutex);
    return Root();
}

// "Enemies/Bat" becomes "<root>/Resources/Enemies/Bat.json"; callers leave out the extension.
std::string ResourceStore::TemplateFile(std::string_view path) {
    return assetsRoot() + "/Resources/" + std::string(path) + ".json";
}

std::string ResourceStore::SceneFile(std::string_view name) { return assetsRoot() + "/Scenes/" + std::string(name) + ".json"; }

std::string ResourceStore::AssetFile(std::string_view path) { return assetsRoot() + "/" + std::string(path); }

// ".." is refused only as a whole path segment: "a/../b" fails, while "a..b" passes.
bool ResourceStore::ValidPath(std::string_view path, std::string& error) {
    bool dotdot = path == ".." || path.starts_with("../") || path.ends_with("/..") ||
                  path.find("/../") != std::string_view::npos;
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos || dotdot ||
        path.find('\0') != std::string_view::npos) {
        error = "'" + std::string(path) + "' is not a resource path (relative, '/'-separated, inside the assets)";
        return false;
    }
    return true;
}

std::shared_ptr<const Document> ResourceStore::LoadTemplate(std::string_view path) { return Load<Document>(path); }

std::shared_ptr<const Document> ResourceStore::LoadTemplate(std::string_view path, std::string& error) {
    return Load<Document>(path, error);
}

std::shared_ptr<const void> ResourceStore::LoadAny(std::type_index type, std::string_view path, std::string& error) {
    auto key = std::make_pair(type, std::string(path));
    // A remembered failure is answered here too, with its old error text, so the file is not tried
    // again while the entry stays. For a good asset this clears `error`.
    if (auto it = cache_.find(key); it != cache_.end()) {
        error = it->second.error;
        return it->second.asset;
    }
    Entry entry;
    auto loader = loaders_.find(type);
    if (loader == loaders_.end()) {
        entry.error = "no loader for assets of type " + std::string(type.name());
        error = entry.error;
        return nullptr;  // not cached: a loader may be registered later
    }
    // The loader runs only for a path that passes the check; otherwise the entry keeps the path
    // error.
    if (ValidPath(path, entry.error)) entry.asset = loader->second(*this, key.second, entry.error);
    if (!entry.asset && entry.error.empty()) entry.error = "cannot load '" + key.second + "'";
    error = entry.error;
    // Copied out first, because the next line moves the entry, and the key with it, into the
    // cache.
    auto asset = entry.asset;
    cache_.emplace(std::move(key), std::move(entry));
    return asset;
}

}  // namespace engine
