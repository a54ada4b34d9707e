#pragma once
// A scene object: name, tag, layer, active flag, transform and components.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Transform.h"

namespace engine {

class World;

// Whether an object goes on while the world is paused (World::SetPaused). An
// object that says nothing follows its parent; a root that says nothing pauses.
enum class PauseMode : std::uint8_t { Inherit, Pausable, RunsWhilePaused };

class Object : public Trackable {
public:
    Object(World& world, std::string name);
    ~Object() override;

    World& world() const { return world_; }
    std::uint64_t id() const { return id_; }

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Object* parent() const;
    void SetParent(Object* parent, bool worldPositionStays = true);

    bool markedForRemoval() const { return removed_; }
    // True when this object's root survives scene loads.
    bool persistent() const;
    PauseMode pauseMode() const { return pauseMode_; }
    void SetPauseMode(PauseMode mode) { pauseMode_ = mode; }
    // Its own mode, else its nearest ancestor's: the pause screen and what it shows run on.
    bool runsWhilePaused() const;
    // "Root/Child/Grandchild", for messages.
    std::string path() const;

    // Components, in the order they were added.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c), CallbackMaskOf<T>());
        return raw;
    }
    // For factories that know the type only by name.
    Component* AddComponent(std::unique_ptr<Component> c, std::uint32_t callbacks);

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->removed_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->removed_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // This object first, then its children depth-first; inactive objects are skipped unless asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (removed_ || (!includeInactive && !activeInHierarchy_)) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.children())
            if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Object* o = this; o; o = o->parent())
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

private:
    friend class World;
    friend class Component;
    friend class Transform;

    void Attach(std::unique_ptr<Component> c, std::uint32_t callbacks);
    void RefreshActiveInHierarchy();
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (removed_ || (!includeInactive && !activeInHierarchy_)) return;
        for (auto& c : components_)
            if (!c->removed_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (Transform* child : transform_.children()) child->gameObject().CollectInChildren(out, includeInactive);
    }

    World& world_;
    std::uint64_t id_ = 0;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool removed_ = false;
    bool persistent_ = false;
    bool watched_ = false;  // a system wants to hear of transform changes
    PauseMode pauseMode_ = PauseMode::Inherit;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T> T* Component::GetComponent() const { return object_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return object_->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const { return object_->GetComponentInParent<T>(); }

}  // namespace engine
