/*
 * Implements the parts of a scene object that depend on its place in the tree or on the world.
 * Parent links live in the transform, so questions about ancestors walk through it. Each object
 * caches whether it is active in the hierarchy, and changes to that cache or to the component list
 * are passed on to the world.
 */
#include "Engine/Core/Object.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"

namespace engine {

Object::Object(World& world, std::string name) : world_(world), name_(std::move(name)), transform_(*this) {}

Object::~Object() = default;

Object* Object::parent() const {
    Transform* p = transform_.parent();
    return p ? &p->gameObject() : nullptr;
}

void Object::SetParent(Object* parent, bool worldPositionStays) {
    transform_.SetParent(parent ? &parent->transform_ : nullptr, worldPositionStays);
}

void Object::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("layer " + std::to_string(layer) + " of '" + path() + "' is outside 0..31");
        return;
    }
    if (layer == layer_) return;
    layer_ = layer;
    for (auto& s : world_.systems_) s->LayerChanged(world_, *this);
}

// The root's flag alone decides; one set on a child has no effect while it has a parent.
bool Object::persistent() const {
    const Object* o = this;
    while (o->parent()) o = o->parent();
    return o->persistent_;
}

// The nearest explicit mode wins, so a Pausable child of a RunsWhilePaused parent still pauses.
bool Object::runsWhilePaused() const {
    for (const Object* o = this; o; o = o->parent())
        if (o->pauseMode_ != PauseMode::Inherit) return o->pauseMode_ == PauseMode::RunsWhilePaused;
    return false;
}

std::string Object::path() const {
    Object* p = parent();
    return p ? p->path() + "/" + name_ : name_;
}

void Object::SetActive(bool active) {
    // Under an inactive parent the own flag still changes, but the refresh finds the hierarchy
    // state unchanged and notifies nobody.
    if (active == activeSelf_) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

void Object::RefreshActiveInHierarchy() {
    Object* p = parent();
    bool now = activeSelf_ && (!p || p->activeInHierarchy_);
    if (now == activeInHierarchy_) return;
    // Flags first for the whole subtree, then the calls from the top down.
    struct Walk {
        static void Set(Object& o, bool parentActive) {
            bool a = o.activeSelf_ && parentActive;
            // An unchanged object ends the descent, since its children depend on its state and
            // their own flags.
            if (a == o.activeInHierarchy_) return;
            o.activeInHierarchy_ = a;
            for (Transform* c : o.transform_.children()) Set(c->gameObject(), a);
        }
    };
    Walk::Set(*this, !p || p->activeInHierarchy_);
    if (now) world_.Activate(*this);
    else world_.Deactivated(*this);
}

Component* Object::AddComponent(std::unique_ptr<Component> c, std::uint32_t callbacks) {
    Component* raw = c.get();
    Attach(std::move(c), callbacks);
    return raw;
}

void Object::Attach(std::unique_ptr<Component> c, std::uint32_t callbacks) {
    Component* raw = c.get();
    raw->object_ = this;
    raw->callbacks_ = callbacks;
    components_.push_back(std::move(c));
    world_.Register(raw);
    // While the world is constructing, Awake is not run here; the object is queued instead, once
    // per attached component.
    if (world_.constructionDepth_ > 0) {
        world_.constructed_.push_back(this);
    } else if (activeInHierarchy_ && !removed_) {
        // Set before the call, so code running inside Awake already sees the component as awoken.
        raw->awoken_ = true;
        raw->Awake();
        world_.RefreshLive(*raw);
    }
}

}  // namespace engine
