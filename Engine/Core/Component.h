#pragma once
// Base of every behaviour attached to a scene object. The world calls the
// lifecycle operations below; game components override what they need.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"

namespace engine {

class Object;
class Transform;
class World;
class FieldVisitor;
struct Collision2D;

class Component : public Trackable {
public:
    Component() = default;
    ~Component() override;

    Object& gameObject() const { return *object_; }
    Transform& transform() const;
    World& world() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and not being removed.
    bool isActiveAndEnabled() const;
    bool markedForRemoval() const { return removed_; }
    std::uint64_t creationIndex() const { return creationIndex_; }

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    // Timed routines. Starting runs the body up to its first wait before returning.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Lifecycle.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDestroy() {}

    // Contacts, delivered after the physics step to the components on each collider's own object.
    virtual void OnTriggerEnter2D(const Collision2D&) {}
    virtual void OnTriggerExit2D(const Collision2D&) {}
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}

    // Visibility of a renderer on this object against the main camera.
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}

    // Every configurable field, once: serves reading, writing and copying.
    virtual void Fields(FieldVisitor&) {}

private:
    friend class Object;
    friend class World;
    friend class RoutineScheduler;

    Object* object_ = nullptr;
    std::uint64_t creationIndex_ = 0;
    std::uint32_t callbacks_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;  // OnEnable has run and OnDisable has not
    bool started_ = false;
    bool removed_ = false;
    std::vector<std::shared_ptr<RoutineState>> routines_;
};

// Which per-frame calls a component type overrides, so the world only ticks those.
enum ComponentCallback : std::uint32_t { kCallUpdate = 1, kCallLateUpdate = 2, kCallFixedUpdate = 4 };

template <class T>
constexpr std::uint32_t CallbackMaskOf() {
    std::uint32_t m = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= kCallUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) m |= kCallLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) m |= kCallFixedUpdate;
    return m;
}

}  // namespace engine
