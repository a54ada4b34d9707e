#pragma once
// Component types by name, for documents. Each component registers itself in
// its own .cpp:
//
//     ENGINE_REGISTER_COMPONENT(CombatSystem2D::SwordController, "CombatSystem2D.SwordController")
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "Engine/Core/Component.h"

namespace engine {

class Object;

class ComponentRegistry {
public:
    struct Entry {
        std::string name;
        std::type_index type;
        std::function<std::unique_ptr<Component>()> create;
        std::uint32_t callbacks;
    };

    static ComponentRegistry& instance();

    template <class T>
    bool Register(std::string name) {
        return Add(Entry{std::move(name), typeid(T), [] { return std::make_unique<T>(); }, CallbackMaskOf<T>()});
    }
    const Entry* Find(std::string_view name) const;
    const Entry* Find(std::type_index type) const;
    // The registered name of a live component's type, or "" when unregistered.
    std::string_view NameOf(const Component& c) const;
    // Creates the named component on `object`, running the calls a run-time add runs; null when unknown.
    Component* Add(Object& object, std::string_view name) const;
    std::vector<std::string> names() const;

private:
    bool Add(Entry e);
    std::vector<Entry> entries_;
};

}  // namespace engine

#define ENGINE_REGISTER_COMPONENT_CAT2(a, b) a##b
#define ENGINE_REGISTER_COMPONENT_CAT(a, b) ENGINE_REGISTER_COMPONENT_CAT2(a, b)
#define ENGINE_REGISTER_COMPONENT(Type, Name)                                            \
    namespace {                                                                          \
    [[maybe_unused]] const bool ENGINE_REGISTER_COMPONENT_CAT(registered_, __LINE__) = \
        ::engine::ComponentRegistry::instance().Register<Type>(Name);                   \
    }
