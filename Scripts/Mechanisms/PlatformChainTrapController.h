#pragma once
// The chain lift: rises to its top point while the hero stands on it and sinks
// back to its bottom point when the hero leaves; a rider who lands again on the
// way down sends it up at once. It moves straight up and down, and a step that
// would pass the point ends on it.
#include "Engine/Audio/AudioClipRef.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math.h"
#include "Scripts/CombatSystem2D/TagId.h"

class PlatformChainManager;
class WayPointManager;

class PlatformChainTrapController : public engine::Component {
public:
    engine::Handle<PlatformChainManager> platformChainManager;
    float upSpeed = 3;
    float downmSpeed = 2;
    TagId targetTag = TagId::Player;
    engine::Handle<WayPointManager> wayPointManager;  // point 0 the bottom, point 1 the top
    engine::Vec2 currentPoint{};
    bool goingUp = false;
    bool goingDown = false;
    engine::AudioClipRef liftSfx;  // optional: as it starts rising

    static constexpr float kArrival = 0.1f;

    void OnEnable() override;
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionExit2D(const engine::Collision2D& collision) override;
    void Fields(engine::FieldVisitor& f) override;

private:
    engine::Vec2 Point(int index) const;
    bool firstEnabled_ = false;
};
