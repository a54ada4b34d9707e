/*
 * Works out how large a canvas is in its own units and where those units land in screen pixels. In
 * screen space the covered pixel area is divided by ScaleFactor, and Mapping multiplies by the
 * same factor, so the two must agree. In world space the size comes from the RectTransform and the
 * main camera gives the placement. The overloads without a parameter use the render system's
 * current screen.
 */
#include "Engine/UI/Canvas.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/World.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/RenderSystem.h"
#include "Engine/Render/ScreenFit.h"
#include "Engine/UI/UISystem.h"

ENGINE_REGISTER_COMPONENT(engine::Canvas, "Canvas")

namespace engine {

void Canvas::SetWorldCamera(Camera* camera) { worldCamera_.Reset(camera); }

void Canvas::SetReferenceResolution(Vec2 r) {
    // A zero or negative size is ignored and the old one kept, since ScaleFactor divides by both
    // sides.
    if (r.x > 0 && r.y > 0) referenceResolution_ = r;
}

// The walk starts at the parent, so this object's own canvas does not count; a canvas at any
// height above makes this one nested.
bool Canvas::isRootCanvas() const {
    for (const Object* p = gameObject().parent(); p; p = p->parent())
        if (p->GetComponent<Canvas>()) return false;
    return true;
}

RectInt Canvas::Covered(const ScreenFit& screen) const {
    if (area_ == CanvasArea::Output) return {0, 0, screen.outputWidth(), screen.outputHeight()};
    return screen.viewport();
}

float Canvas::ScaleFactor(const ScreenFit& screen) const {
    const RectInt vp = Covered(screen);
    // An empty area gives 1, which keeps zero out of the logarithms below and out of RootRect's
    // division.
    if (vp.w <= 0 || vp.h <= 0 || referenceResolution_.x <= 0 || referenceResolution_.y <= 0) return 1;
    // Turning the screen leaves this scale unchanged: with a 1920x1080 reference, 1920x1080 and
    // 1080x1920 both give 1080 / 1080 = 1.
    if (scaleBy_ == CanvasScaleBy::ShortSide)
        return float(std::min(vp.w, vp.h)) / std::min(referenceResolution_.x, referenceResolution_.y);
    // Blending in log space keeps a 2x-wide, 1x-high picture at the same scale as 1x-wide, 2x-high.
    const float byWidth = std::log2(float(vp.w) / referenceResolution_.x);
    const float byHeight = std::log2(float(vp.h) / referenceResolution_.y);
    // A match of 0 follows the width and 1 the height. With a 1280x720 reference, a 2560x720
    // picture has logs 1 and 0, so a match of 0.5 gives 2^0.5, about 1.41.
    return std::exp2(byWidth + (byHeight - byWidth) * matchWidthOrHeight_);
}

UIRect Canvas::RootRect(const ScreenFit& screen) const {
    if (renderMode_ == CanvasRenderMode::WorldSpace) {
        const RectTransform* rt = GetComponent<RectTransform>();
        const Vec2 size = rt ? rt->sizeDelta() : referenceResolution_;
        const Vec2 pivot = rt ? rt->pivot() : Vec2{0.5f, 0.5f};
        // Puts the pivot at the origin: a 200x100 canvas with a centred pivot starts at (-100,
        // -50).
        return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    }
    const float s = ScaleFactor(screen);
    const RectInt vp = Covered(screen);
    // The size in canvas units: 2560x1440 pixels at scale 2 make 1280x720.
    return {0, 0, float(vp.w) / s, float(vp.h) / s};
}

CanvasMapping Canvas::Mapping(const ScreenFit& screen) const {
    CanvasMapping m;
    const RectInt& vp = screen.viewport();
    if (renderMode_ == CanvasRenderMode::ScreenSpace) {
        const float s = ScaleFactor(screen);
        const RectInt covered = Covered(screen);
        // Canvas (0, 0) lands on the area's far y edge: for 1280x720 pixels at (0, 0) that is
        // pixel (0, 720).
        m.origin = {float(covered.x), float(covered.y + covered.h)};
        m.scale = {s, s};
        m.valid = true;
        return m;
    }
    Camera* camera = Camera::main(world());
    if (!camera || vp.h <= 0) return m;
    RenderView view;
    view.viewport = vp;
    view.world = camera->viewBounds();
    // The orthographic size is half the visible height, hence the 2: 720 pixels at size 5 give 72
    // pixels per unit.
    view.pixelsPerUnit = float(vp.h) / (2 * camera->orthographicSize());
    const Vec3 scale = transform().lossyScale();
    m.origin = view.WorldToPixel(transform().position().xy());
    // The absolute value keeps a mirrored object's scale positive; a zero scale on either axis
    // leaves the mapping invalid.
    m.scale = {std::fabs(scale.x) * view.pixelsPerUnit, std::fabs(scale.y) * view.pixelsPerUnit};
    m.valid = m.scale.x > 0 && m.scale.y > 0;
    return m;
}

namespace {
const ScreenFit& ScreenOf(World& world) {
    static const ScreenFit fallback;  // no render system: the default 1280x720 picture
    RenderSystem* r = world.FindSystem<RenderSystem>();
    return r ? r->screen() : fallback;
}
}  // namespace

UIRect Canvas::rootRect() const { return RootRect(ScreenOf(world())); }

CanvasMapping Canvas::mapping() const { return Mapping(ScreenOf(world())); }

void Canvas::Awake() { world().GetSystem<UISystem>(); }

void Canvas::Fields(FieldVisitor& f) {
    f("renderMode", renderMode_);
    f("worldCamera", worldCamera_);
    f("sortingLayerName", sortingLayerName_);
    f("sortingOrder", sortingOrder_);
    // Visited through a copy, so a bad value from a document does not overwrite the working one.
    Vec2 reference = referenceResolution_;
    f("referenceResolution", reference);
    if (reference.x > 0 && reference.y > 0)
        referenceResolution_ = reference;
    else
        Log::Error("'" + gameObject().path() + "' Canvas: referenceResolution must be positive; kept " +
                   std::to_string(int(referenceResolution_.x)) + "x" + std::to_string(int(referenceResolution_.y)));
    f("matchWidthOrHeight", matchWidthOrHeight_);
    // Keeps the blend in ScaleFactor between the width's scale and the height's.
    matchWidthOrHeight_ = Clamp01(matchWidthOrHeight_);
    f("area", area_);
    f("scaleBy", scaleBy_);
}

}  // namespace engine
