/*
 * Maps registered names and C++ types to component factories, so a document's type name becomes a
 * live component and a live component's type leads back to its name.
 */
#include "Engine/Core/ComponentRegistry.h"

#include <typeinfo>

#include "Engine/Core/Log.h"
#include "Engine/Core/Object.h"

namespace engine {

// Built on first call, so registrations made by static initialisers find it ready whatever order
// the .cpp files initialise in.
ComponentRegistry& ComponentRegistry::instance() {
    static ComponentRegistry registry;
    return registry;
}

// The first registration of a name wins; a duplicate is logged and dropped.
bool ComponentRegistry::Add(Entry e) {
    for (auto& existing : entries_)
        if (existing.name == e.name) {
            Log::Error("component type '" + e.name + "' registered twice");
            return false;
        }
    entries_.push_back(std::move(e));
    return true;
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view name) const {
    for (auto& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::type_index type) const {
    for (auto& e : entries_)
        if (e.type == type) return &e;
    return nullptr;
}

std::string_view ComponentRegistry::NameOf(const Component& c) const {
    // typeid on a reference yields the most derived type, so a subclass needs its own entry.
    const Entry* e = Find(std::type_index(typeid(c)));
    return e ? std::string_view(e->name) : std::string_view();
}

Component* ComponentRegistry::Add(Object& object, std::string_view name) const {
    const Entry* e = Find(name);
    if (!e) return nullptr;
    return object.AddComponent(e->create(), e->callbacks);
}

std::vector<std::string> ComponentRegistry::names() const {
    std::vector<std::string> out;
    for (auto& e : entries_) out.push_back(e.name);
    return out;
}

}  // namespace engine
