#pragma once
// The one lookup every manager and screen uses: the registered instance when it
// is alive, else the first one in the loaded scenes, else a copy of its template;
// whatever is found is registered and kept across scene loads.
#include <string_view>
#include <typeinfo>

#include "Engine/Core/Handle.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/World.h"
#include "Engine/Resources/Instantiate.h"
#include "Engine/Resources/TemplateRef.h"

namespace game {

// Copies the template at `resourcePath` and returns its T, or null (logged).
template <class T>
T* InstantiateSingletonTemplate(engine::World& world, std::string_view resourcePath) {
    engine::Object* copy = engine::Instantiate(world, engine::TemplateRef(std::string(resourcePath)));
    if (!copy) return nullptr;  // the reason is logged by Instantiate
    if (T* found = copy->GetComponentInChildren<T>(true)) return found;
    engine::Log::Error("template \"" + std::string(resourcePath) + "\" carries no " + typeid(T).name());
    world.DestroyNow(copy);
    return nullptr;
}

// `registered` is the class-wide instance. An empty path means there is no
// template: nothing is copied and null comes back when none is found.
template <class T>
T* FindOrCreateSingleton(engine::Handle<T>& registered, std::string_view resourcePath) {
    if (T* alive = registered.get()) return alive;
    engine::World* world = engine::World::current();
    if (!world) return nullptr;
    T* found = world->FindFirst<T>();
    if (!found && !resourcePath.empty()) found = InstantiateSingletonTemplate<T>(*world, resourcePath);
    if (!found) return nullptr;
    registered = found;
    world->DontDestroyOnLoad(&found->gameObject());
    return found;
}

}  // namespace game
