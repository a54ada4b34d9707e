#pragma once
// Handle<T>: the only way to keep a scene object or component past the
// current call. It reads as empty once its target has been removed.
#include <memory>
#include <type_traits>

namespace engine {

// Shared between a scene object (or component) and every handle to it.
struct Lifetime {
    bool alive = true;
};

// Base of everything a handle can point at.
class Trackable {
public:
    Trackable() : lifetime_(std::make_shared<Lifetime>()) {}
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;
    virtual ~Trackable() { lifetime_->alive = false; }

    const std::shared_ptr<Lifetime>& lifetime() const { return lifetime_; }
    bool alive() const { return lifetime_->alive; }

protected:
    void Kill() { lifetime_->alive = false; }

private:
    std::shared_ptr<Lifetime> lifetime_;
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}  // NOLINT: reads naturally as "no target"
    Handle(T* target) { Reset(target); }  // NOLINT: taking a handle of a live target is the common case

    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : life_(other.lifetime()), ptr_(other.raw()) {}  // NOLINT

    T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Handle& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

    void Reset(T* target = nullptr) {
        ptr_ = target;
        life_.reset();
        if (!target) return;
        const Trackable* t;
        if constexpr (std::is_base_of_v<Trackable, T>)
            t = target;
        else
            t = dynamic_cast<const Trackable*>(target);  // interfaces reach their component this way
        if (t && t->alive()) life_ = t->lifetime();
        else ptr_ = nullptr;
    }

    // For conversions between handle types; not for game code.
    const std::shared_ptr<Lifetime>& lifetime() const { return life_; }
    T* raw() const { return ptr_; }

private:
    std::shared_ptr<Lifetime> life_;
    T* ptr_ = nullptr;
};

template <class T>
Handle(T*) -> Handle<T>;

}  // namespace engine
