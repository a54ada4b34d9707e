#pragma once
// The resource store: templates by resource path ("Game/GameManager" is
// <assets>/Resources/Game/GameManager.json), parsed once and cached. Other
// asset kinds plug in with a loader of their own, keyed by the asset's type.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/Serialization/Document.h"

namespace engine {

class ResourceStore : public System {
public:
    // Loads the asset named `path`; null with `error` filled on failure.
    template <class T>
    using Loader = std::function<std::shared_ptr<const T>(ResourceStore& store, const std::string& path, std::string& error)>;

    explicit ResourceStore(World& world);

    // Where Scenes/ and Resources/ live; FLOORBOUND_SOURCE_DIR "/Assets" until set.
    static void SetAssetsRoot(std::string root);
    static std::string assetsRoot();
    static std::string TemplateFile(std::string_view resourcePath);  // <root>/Resources/PATH.json
    static std::string SceneFile(std::string_view sceneName);        // <root>/Scenes/NAME.json
    static std::string AssetFile(std::string_view assetPath);        // <root>/PATH
    // Resource paths are relative and stay inside the assets root.
    static bool ValidPath(std::string_view path, std::string& error);

    // A template document (exactly one root object). Logs and yields null when missing or broken.
    std::shared_ptr<const Document> LoadTemplate(std::string_view path);
    std::shared_ptr<const Document> LoadTemplate(std::string_view path, std::string& error);

    template <class T>
    void RegisterLoader(Loader<T> loader) {
        loaders_[typeid(T)] = [loader = std::move(loader)](ResourceStore& s, const std::string& p, std::string& e) {
            return std::static_pointer_cast<const void>(loader(s, p, e));
        };
    }
    // Cached per kind and path; a failure is cached too, so it is read once and reported each time.
    template <class T>
    std::shared_ptr<const T> Load(std::string_view path, std::string& error) {
        return std::static_pointer_cast<const T>(LoadAny(typeid(T), path, error));
    }
    template <class T>
    std::shared_ptr<const T> Load(std::string_view path) {
        std::string error;
        auto asset = Load<T>(path, error);
        if (!asset) Log::Error(error);
        return asset;
    }
    // Forgets every cached asset (content edited on disk, tests).
    void Clear() { cache_.clear(); }

private:
    using AnyLoader = std::function<std::shared_ptr<const void>(ResourceStore&, const std::string&, std::string&)>;
    struct Entry {
        std::shared_ptr<const void> asset;
        std::string error;
    };
    std::shared_ptr<const void> LoadAny(std::type_index type, std::string_view path, std::string& error);

    std::map<std::type_index, AnyLoader> loaders_;
    std::map<std::pair<std::type_index, std::string>, Entry> cache_;
};

}  // namespace engine
