#pragma once
// One room of a floor. While the hero is inside the room's rectangle, this area
// hands the rectangle to the camera, and takes it back whenever the camera holds
// another one (overlapping rooms: the area updated last wins). A frozen room
// holds the camera still on the area instead of following the hero.
#include <memory>

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/World/BoundaryData.h"

class LayerChecker;

class AreaManager : public engine::Component {
public:
    bool initialArea = false;  // descriptive
    bool freezeCamera = false;
    engine::Handle<LayerChecker> initialPosition;
    engine::Color areaColor = engine::Color::White();  // editor display
    BoundaryData boundaryData;                          // relative to the area
    std::shared_ptr<BoundaryData> boundariesInCamera;   // the world rectangle last handed over
    engine::LayerMask targetMask;                       // what counts as the hero
    bool isTouching = false;
    bool boundariesUpdated = false;

    static constexpr float kFrozenMargin = 0.24f;

    void UpdateBoundaries();
    // The room becomes the camera's view (plus a margin) around the area.
    void UpdateBoundariesWithCameraSize();

    void LateUpdate() override;
    void Fields(engine::FieldVisitor& f) override;
};
