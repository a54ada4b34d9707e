#pragma once
// Settings for a whole UI subtree: its alpha multiplies every graphic below
// it (nested groups multiply), and it can make the buttons below
// non-interactable or let pointers pass through its graphics.
#include "Engine/Animation/AnimatedColor.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"

namespace engine {

class Object;

class CanvasGroup : public Component, public IAnimatedColor {
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float a) { alpha_ = Clamp01(a); }
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
    // This group does not inherit the groups above it.
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool on) { ignoreParentGroups_ = on; }

    // A clip fades the group through the colour's alpha; the rest of the colour means nothing here.
    void SetAnimatedColor(Color c) override { SetAlpha(c.a); }
    Color animatedColor() const override { return {1, 1, 1, alpha_}; }

    // What the enabled groups on `object` and above it allow.
    static float AlphaAt(const Object& object);
    static bool InteractableAt(const Object& object);

    void Fields(FieldVisitor& f) override;

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
