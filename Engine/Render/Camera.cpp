/*
 * Picks the main camera and converts points between screen, viewport and world. Viewport space is
 * the middle step: ScreenFit handles screen to viewport, viewBounds handles viewport to world, and
 * the longer conversions chain the two.
 */
#include "Engine/Render/Camera.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/World.h"
#include "Engine/Render/RenderSystem.h"
#include "Engine/Serialization/Fields.h"

ENGINE_REGISTER_COMPONENT(engine::Camera, "Camera")

namespace engine {

Camera* Camera::main(World& world) {
    Camera* first = nullptr;
    for (Camera* c : world.FindAll<Camera>()) {
        if (!c->enabled() || c->gameObject().markedForRemoval()) continue;
        if (c->CompareTag("MainCamera")) return c;
        // Remembers the first usable camera but keeps looking, as a tagged one may come later.
        if (!first) first = c;
    }
    return first;
}

void Camera::Awake() { world().GetSystem<RenderSystem>(); }

void Camera::Fields(FieldVisitor& f) {
    f("orthographicSize", orthographicSize_);
    f("backgroundColor", backgroundColor_);
}

const ScreenFit& Camera::screen() const { return world().GetSystem<RenderSystem>().screen(); }

float Camera::aspect() const { return screen().aspect(); }

Bounds2D Camera::viewBounds() const {
    const Vec3 p = transform().position();
    // With size 5 and aspect 1.6 at the origin, the box runs from (-8, -5) to (8, 5).
    const float halfH = orthographicSize_, halfW = orthographicSize_ * aspect();
    Bounds2D b;
    b.min = {p.x - halfW, p.y - halfH};
    b.max = {p.x + halfW, p.y + halfH};
    return b;
}

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
    const Bounds2D b = viewBounds();
    // Nothing is clamped, so values outside 0..1 land outside the view. In that box, x = 0.75
    // gives -8 + 0.75 * 16 = 4.
    return {b.min.x + v.x * (b.max.x - b.min.x), b.min.y + v.y * (b.max.y - b.min.y), 0};
}

Vec3 Camera::WorldToViewportPoint(Vec3 w) const {
    const Bounds2D b = viewBounds();
    return {(w.x - b.min.x) / (b.max.x - b.min.x), (w.y - b.min.y) / (b.max.y - b.min.y), 0};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 s) const { return Vec3(screen().ScreenToViewport({s.x, s.y})); }

Vec3 Camera::ViewportToScreenPoint(Vec3 v) const { return Vec3(screen().ViewportToScreen({v.x, v.y})); }

Vec3 Camera::ScreenToWorldPoint(Vec3 s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

Vec3 Camera::WorldToScreenPoint(Vec3 w) const { return ViewportToScreenPoint(WorldToViewportPoint(w)); }

}  // namespace engine
