/*
 * Finds component operations by name and calls them through type-checking wrappers that report
 * whether the component matched.
 */
#include "Engine/Core/MethodRegistry.h"

#include "Engine/Core/Object.h"

namespace engine {

MethodRegistry& MethodRegistry::instance() {
    static MethodRegistry registry;
    return registry;
}

bool MethodRegistry::Add(std::string name, Invoker invoke) {
    entries_.push_back({std::move(name), std::move(invoke)});
    return true;
}

bool MethodRegistry::Invoke(Component& component, std::string_view name, const MethodArgument& arg) const {
    // Several types may register the same name; the first whose type matches takes the call.
    for (auto& e : entries_)
        if (e.name == name && e.invoke(&component, arg)) return true;
    // Reached when the name is unknown or when no entry under it fits this component's type.
    return false;
}

int MethodRegistry::Send(Object& object, std::string_view name, const MethodArgument& arg) const {
    int taken = 0;
    // Indexed, with the size read again each pass, because a called method may add components and
    // reallocate the vector, which would invalidate iterators.
    for (std::size_t i = 0; i < object.components().size(); ++i) {
        Component& c = *object.components()[i];
        if (c.isActiveAndEnabled() && Invoke(c, name, arg)) ++taken;
    }
    return taken;
}

bool MethodRegistry::Has(std::string_view name) const {
    for (auto& e : entries_)
        if (e.name == name) return true;
    return false;
}

}  // namespace engine
