#pragma once
// The root of a UI tree. A screen canvas covers the game picture (bound to a
// camera, drawn above the world) and scales its reference resolution to the
// fitted picture; a world canvas lays its RectTransforms out in world units
// around its object and is drawn through the main camera. Canvases draw by
// drawing layer ("UI" < "DialogUI" < "LoadingScreen", other names where the
// layer order puts them), then sorting order, then creation.
//
// A screen canvas may instead cover the whole output, letterbox bars and all
// (area "Output": on-screen controls anchored to the window's corners), and
// may scale by the short side of what it covers (scaleBy "ShortSide": the same
// size to a thumb in a landscape or a portrait window).
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Serialization/Fields.h"
#include "Engine/UI/RectTransform.h"

namespace engine {

class Camera;
class ScreenFit;

enum class CanvasRenderMode { ScreenSpace = 0, WorldSpace = 1 };

template <>
struct EnumNames<CanvasRenderMode> {
    static constexpr std::pair<int, const char*> values[] = {{0, "ScreenSpace"}, {1, "WorldSpace"}};
};

// Canvas units to output pixels: pixel = (origin.x + x * scale.x, origin.y - y * scale.y).
struct CanvasMapping {
    Vec2 origin;
    Vec2 scale{1, 1};
    bool valid = false;  // a world canvas with no main camera to see it has none

    Vec2 ToPixel(Vec2 p) const { return {origin.x + p.x * scale.x, origin.y - p.y * scale.y}; }
    Vec2 FromPixel(Vec2 p) const { return {(p.x - origin.x) / scale.x, (origin.y - p.y) / scale.y}; }
    UIRect ToPixel(const UIRect& r) const {
        return {origin.x + r.x * scale.x, origin.y - (r.y + r.height) * scale.y, r.width * scale.x, r.height * scale.y};
    }
};

enum class CanvasArea { Picture = 0, Output = 1 };

template <>
struct EnumNames<CanvasArea> {
    static constexpr std::pair<int, const char*> values[] = {{0, "Picture"}, {1, "Output"}};
};

enum class CanvasScaleBy { WidthOrHeight = 0, ShortSide = 1 };

template <>
struct EnumNames<CanvasScaleBy> {
    static constexpr std::pair<int, const char*> values[] = {{0, "WidthOrHeight"}, {1, "ShortSide"}};
};

class Canvas : public Component {
public:
    CanvasRenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(CanvasRenderMode m) { renderMode_ = m; }
    Camera* worldCamera() const { return worldCamera_.get(); }
    void SetWorldCamera(Camera* camera);
    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    Vec2 referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vec2 r);
    // 0 scales by width, 1 by height, between them a blend of the two.
    float matchWidthOrHeight() const { return matchWidthOrHeight_; }
    void SetMatchWidthOrHeight(float m) { matchWidthOrHeight_ = Clamp01(m); }
    CanvasArea area() const { return area_; }
    void SetArea(CanvasArea a) { area_ = a; }
    CanvasScaleBy scaleBy() const { return scaleBy_; }
    void SetScaleBy(CanvasScaleBy s) { scaleBy_ = s; }
    // A screen canvas over the whole output: drawn over the bars too.
    bool coversOutput() const { return renderMode_ == CanvasRenderMode::ScreenSpace && area_ == CanvasArea::Output; }

    // No Canvas above it: it sorts and draws on its own. A nested one is part of its parent's tree.
    bool isRootCanvas() const;
    // Output pixels per canvas unit of a screen canvas for `screen`.
    float ScaleFactor(const ScreenFit& screen) const;
    // The whole canvas in canvas units.
    UIRect RootRect(const ScreenFit& screen) const;
    CanvasMapping Mapping(const ScreenFit& screen) const;
    // The same against the render system's picture as of now.
    UIRect rootRect() const;
    CanvasMapping mapping() const;

    void Awake() override;
    void Fields(FieldVisitor& f) override;

private:
    CanvasRenderMode renderMode_ = CanvasRenderMode::ScreenSpace;
    Handle<Camera> worldCamera_;
    std::string sortingLayerName_ = "UI";
    int sortingOrder_ = 0;
    Vec2 referenceResolution_{1280, 720};
    float matchWidthOrHeight_ = 0.5f;
    CanvasArea area_ = CanvasArea::Picture;
    CanvasScaleBy scaleBy_ = CanvasScaleBy::WidthOrHeight;

    // The output pixels this screen canvas covers: the picture, or the whole output.
    RectInt Covered(const ScreenFit& screen) const;
};

}  // namespace engine
