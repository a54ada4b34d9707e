#pragma once
// Base of what a canvas draws (Image, Text): a colour, whether it catches
// pointers, and the tint a button's transition lays over it. It draws into
// its RectTransform's rect; an object without one draws nothing. Animation
// clips reach its colour as an IAnimatedColor.
#include "Engine/Animation/AnimatedColor.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Render/DrawList.h"
#include "Engine/UI/RectTransform.h"

namespace engine {

struct UIDrawContext {
    DrawList& list;
    UIRect pixelRect;         // the graphic's rect in output pixels, top-left origin
    float alpha = 1;          // the canvas groups above it, multiplied
    float pixelsPerUnit = 1;  // output pixels per canvas unit (vertical)
};

class Graphic : public Component, public IAnimatedColor {
public:
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }
    // Set by a button's colour transition each frame; multiplies the colour.
    Color stateTint() const { return stateTint_; }
    void SetStateTint(Color c) { stateTint_ = c; }

    RectTransform* rectTransform() const { return GetComponent<RectTransform>(); }
    // The colour drawn: colour x tint, alpha x the groups' alpha.
    Color DrawColor(float groupAlpha) const;

    // Animation clips drive the colour itself.
    void SetAnimatedColor(Color c) override { color_ = c; }
    Color animatedColor() const override { return color_; }

    virtual void Draw(const UIDrawContext& context) const = 0;

    void Awake() override;  // makes sure the UI system exists
    void Fields(FieldVisitor& f) override;

private:
    Color color_ = Color::White();
    Color stateTint_ = Color::White();
    bool raycastTarget_ = true;
};

}  // namespace engine
