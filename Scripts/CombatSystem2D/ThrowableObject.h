#pragma once
// Something a boss throws in a straight line; instead of being destroyed it goes
// back to where it started, to be thrown again (when it falls out of the arena,
// or for the fire kind when it lands).
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Scripts/Mechanisms/MoveTrapDirection.h"

class ThrowableObject : public engine::Component {
public:
    static constexpr float kFallenHeight = -10;

    bool ableToMove = false;
    float speed = 0;  // world units per second
    engine::Vec2 direction{};
    engine::Vec2 initPos{};  // where it was at creation

    // The four straight ways set the direction; a diagonal keeps the one it had.
    void StartMove(MoveTrapDirection moveTrapDirection, float speed);
    void ReturnToIniPos();

    void Awake() override;
    void Update() override;
    void Fields(engine::FieldVisitor& f) override;
};
