#pragma once
// An orthographic camera at its object's position (rotation is not used).
// The size is half the view's height in world units; the width follows the
// screen's fitted aspect. Only the main camera draws.
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Render/RenderView.h"

namespace engine {

class ScreenFit;

class Camera : public Component {
public:
    // The first enabled camera tagged "MainCamera", else the first enabled camera; null when none.
    static Camera* main(World& world);

    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size > 0 ? size : orthographicSize_; }
    Color backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(Color c) { backgroundColor_ = c; }

    // Width over height of the picture (the render system's fitted viewport).
    float aspect() const;
    // The world box in view.
    Bounds2D viewBounds() const;

    // Viewport points run 0..1 over the picture from its bottom-left corner; world points are on z = 0.
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    // Screen points are output pixels from the bottom-left corner (see ScreenFit), bars included.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;

    void Awake() override;
    void Fields(FieldVisitor& f) override;

private:
    const ScreenFit& screen() const;

    float orthographicSize_ = 5;
    Color backgroundColor_{0.12f, 0.14f, 0.2f, 1};
};

}  // namespace engine
