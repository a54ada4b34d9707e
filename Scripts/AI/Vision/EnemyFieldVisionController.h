#pragma once
// A field of view in front of its parent: is the hero within the angle and the
// range, and which of the trigger segments laid end to end on the line to the
// hero reach something. Works on physics ticks while active.
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/AI/Vision/VisionRecords.h"

class EnemyFieldVisionController : public engine::Component {
public:
    bool active = true;
    float frontVisionRange = 5;
    float backVisionRange = 6;  // kept with the level data
    bool objectSpotted = false;
    float dot = 0;
    float fieldAngle = 10;  // half-opening about the horizontal; 360 sees all round
    bool playerIsInEnemyVision = false;
    bool playerSpottedFirstTime = false;
    engine::Vec2 directionToPlayer{};
    engine::LayerMask targetLayerMask;
    bool rightAngles = false;
    bool parentWatchingRight = true;
    std::vector<EnemyFieldVisionTrigger> visionTriggers;
    std::vector<bool> touching;

    void Activate() { active = true; }
    void Desactivate() { active = false; }
    // One entry per segment, all clear.
    void InitTouches() { touching.assign(visionTriggers.size(), false); }

    void OnEnable() override;
    void FixedUpdate() override;
    void Fields(engine::FieldVisitor& f) override;

private:
    void Sight();
    void Segments();
    // At log level debug: the field's edges, the sight line and the segments, in the window.
    void DrawDebug();
};
