/*
 * Walks from an object up through its parents and combines the enabled groups it meets: alphas
 * multiply, and one non-interactable group is enough to refuse. Both walks end early at a group
 * that ignores its parents.
 */
#include "Engine/UI/CanvasGroup.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Object.h"
#include "Engine/Serialization/Fields.h"

ENGINE_REGISTER_COMPONENT(engine::CanvasGroup, "CanvasGroup")

namespace engine {

float CanvasGroup::AlphaAt(const Object& object) {
    float alpha = 1;
    for (const Object* o = &object; o; o = o->parent())
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            alpha *= g->alpha_;
            // Tested after the multiply, so the group's own alpha still counts: 0.5 under a 0.2
            // parent gives 0.5 here, 0.1 without the flag.
            if (g->ignoreParentGroups_) return alpha;
        }
    return alpha;
}

bool CanvasGroup::InteractableAt(const Object& object) {
    for (const Object* o = &object; o; o = o->parent())
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!g->interactable_) return false;
            if (g->ignoreParentGroups_) return true;
        }
    return true;
}

void CanvasGroup::Fields(FieldVisitor& f) {
    f("alpha", alpha_);
    f("interactable", interactable_);
    f("blocksRaycasts", blocksRaycasts_);
    f("ignoreParentGroups", ignoreParentGroups_);
    alpha_ = Clamp01(alpha_);
}

}  // namespace engine
