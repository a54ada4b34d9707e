#pragma once
// Operations of components callable by name, for animation events and button
// handlers authored in documents. Each component lists its callable ones in
// its own .cpp:
//
//     ENGINE_REGISTER_METHOD(AnimatorController, "ChangeLocalPosition", &AnimatorController::ChangeLocalPosition)
//
// An operation takes nothing, a string, a float, an int or a bool.
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "Engine/Core/Component.h"

namespace engine {

class Object;

// The argument an event or a button passes; an operation that takes nothing ignores it.
using MethodArgument = std::variant<std::monostate, std::string, float, int, bool>;

class MethodRegistry {
public:
    static MethodRegistry& instance();

    template <class T, class R>
    bool Register(std::string name, R (T::*method)()) {
        return Add(std::move(name), [method](Component* c, const MethodArgument&) {
            T* t = dynamic_cast<T*>(c);
            if (!t) return false;
            (t->*method)();
            return true;
        });
    }
    template <class T, class R, class A>
    bool Register(std::string name, R (T::*method)(A)) {
        using Arg = std::remove_cvref_t<A>;
        return Add(std::move(name), [method](Component* c, const MethodArgument& arg) {
            T* t = dynamic_cast<T*>(c);
            if (!t) return false;
            (t->*method)(Convert<Arg>(arg));
            return true;
        });
    }

    // Calls `name` on `component` when its type (or a base) registered it; false otherwise.
    bool Invoke(Component& component, std::string_view name, const MethodArgument& arg = {}) const;
    // Calls `name` on every active component of `object` that has it; returns how many took it.
    int Send(Object& object, std::string_view name, const MethodArgument& arg = {}) const;
    bool Has(std::string_view name) const;

private:
    using Invoker = std::function<bool(Component*, const MethodArgument&)>;
    struct Entry {
        std::string name;
        Invoker invoke;
    };
    bool Add(std::string name, Invoker invoke);

    template <class Arg>
    static Arg Convert(const MethodArgument& a) {
        if constexpr (std::is_same_v<Arg, std::string>) {
            if (auto* s = std::get_if<std::string>(&a)) return *s;
            if (auto* f = std::get_if<float>(&a)) return std::to_string(*f);
            if (auto* i = std::get_if<int>(&a)) return std::to_string(*i);
            return {};
        } else {
            if (auto* f = std::get_if<float>(&a)) return static_cast<Arg>(*f);
            if (auto* i = std::get_if<int>(&a)) return static_cast<Arg>(*i);
            if (auto* b = std::get_if<bool>(&a)) return static_cast<Arg>(*b);
            return Arg{};
        }
    }

    std::vector<Entry> entries_;
};

}  // namespace engine

#define ENGINE_REGISTER_METHOD_CAT2(a, b) a##b
#define ENGINE_REGISTER_METHOD_CAT(a, b) ENGINE_REGISTER_METHOD_CAT2(a, b)
#define ENGINE_REGISTER_METHOD(Type, Name, Method)                                      \
    namespace {                                                                         \
    [[maybe_unused]] const bool ENGINE_REGISTER_METHOD_CAT(method_, __LINE__) =        \
        ::engine::MethodRegistry::instance().Register<Type>(Name, Method);             \
    }
