#pragma once
// Base of everything the render system draws (sprites, tile maps, and later
// particles): a drawing layer and order, per-renderer material values and
// visibility against the main camera. Subclasses give their world bounds and
// emit draw commands.
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Render/MaterialProperties.h"
#include "Engine/Render/QuadBuilder.h"
#include "Engine/Render/RenderView.h"

namespace engine {

class Renderer : public Component {
public:
    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // Seen by the main camera as of the last visibility pass.
    bool isVisible() const { return visible_; }

    MaterialProperties& material() { return material_; }
    const MaterialProperties& material() const { return material_; }
    void SetFloat(std::string_view name, float v) { material_.SetFloat(name, v); }
    float GetFloat(std::string_view name) const { return material_.GetFloat(name); }
    void SetColor(std::string_view name, Color c) { material_.SetColor(name, c); }
    Color GetColor(std::string_view name) const { return material_.GetColor(name); }
    void SetTextureOffset(std::string_view name, Vec2 o) { material_.SetTextureOffset(name, o); }
    Vec2 GetTextureOffset(std::string_view name) const { return material_.GetTextureOffset(name); }

    // World box of what this renderer draws; empty when it draws nothing.
    virtual Bounds2D worldBounds() const = 0;
    // Appends this renderer's draw commands for the view.
    virtual void Submit(DrawList& list, const RenderView& view) const = 0;
    // True when what it draws hides the whole view under opaque pixels: nothing below it is drawn.
    virtual bool CoversView(const RenderView&) const { return false; }

    // Subclasses that override these call the base: Awake makes sure the render system exists,
    // OnDisable sends the invisible notice when a visible renderer is disabled, deactivated or removed.
    void Awake() override;
    void OnDisable() override;
    void Fields(FieldVisitor& f) override;

protected:
    // The colour after "_Color", and the flash values, for this renderer's draw commands.
    QuadStyle StyleFor(Color baseColor) const;

private:
    friend class RenderSystem;
    // Records the new state and tells every component on this object.
    void SetVisible(bool visible);

    std::string sortingLayerName_ = "Default";
    int sortingOrder_ = 0;
    MaterialProperties material_;
    bool visible_ = false;
};

}  // namespace engine
