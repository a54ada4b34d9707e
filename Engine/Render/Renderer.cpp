/*
 * Shares tint, flash and sorting values among renderers, and turns a change of the visible flag
 * into notices for the whole object. The flag is the gate: a state already held sends nothing, so
 * disabling a hidden renderer is silent.
 */
#include "Engine/Render/Renderer.h"

#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Core/World.h"
#include "Engine/Render/RenderSystem.h"
#include "Engine/Serialization/Fields.h"

namespace engine {

void Renderer::Awake() { world().GetSystem<RenderSystem>(); }

void Renderer::OnDisable() { SetVisible(false); }

void Renderer::Fields(FieldVisitor& f) {
    f("sortingLayer", sortingLayerName_);
    f("sortingOrder", sortingOrder_);
}

QuadStyle Renderer::StyleFor(Color c) const {
    Color tint = material_.GetColor("_Color");
    QuadStyle s;
    s.color = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
    s.flashColor = material_.GetColor("_FlashColor");
    s.flashAmount = Clamp01(material_.GetFloat("_FlashAmount"));
    s.owner = creationIndex();
    return s;
}

void Renderer::SetVisible(bool visible) {
    if (visible == visible_) return;
    // Stored before the notices go out, so a handler reading isVisible() gets the new state and a
    // nested call with the same value returns at once.
    visible_ = visible;
    // Handles: a notice may add or remove components on this object.
    std::vector<Handle<Component>> targets;
    for (auto& c : gameObject().components())
        if (c->alive() && !c->markedForRemoval()) targets.emplace_back(c.get());
    for (auto& h : targets) {
        Component* c = h.get();
        if (!c) continue;
        if (visible)
            c->OnBecameVisible();
        else
            c->OnBecameInvisible();
    }
}

}  // namespace engine
