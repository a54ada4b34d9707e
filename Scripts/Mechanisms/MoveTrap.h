#pragma once
// A block that shoots off in one of eight directions when its activator tells
// it to, and may come back to where it started or stop after a while.
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Routine.h"
#include "Scripts/Mechanisms/MoveTrapDirection.h"

class MoveTrap : public engine::Component {
public:
    static constexpr float kArrivedDistance = 0.1f;
    static constexpr float kStrayDistance = 300;

    MoveTrapDirection moveTrapDirection = MoveTrapDirection::Right;  // as authored; StartMove brings the one used
    bool ableToMove = false;
    float returnDelay = 0;
    float speed = 0;
    float returnSpeed = 0;
    engine::Vec2 direction{};
    bool returnToOriginalPosition = false;
    engine::Vec2 initPos{};

    void StartMove(MoveTrapDirection moveDirection, float moveSpeed);
    // After `delay` seconds it turns round and comes back at `backSpeed`.
    void ReturnMove(float delay, float backSpeed);
    // After `delay` seconds it stops wherever it is.
    void StopAfter(float delay);

    void Awake() override;
    void Update() override;
    void Fields(engine::FieldVisitor& f) override;

private:
    void Arrive();
    engine::Routine _ReturnMove(float delay, float backSpeed);
    engine::Routine _StopAfter(float delay);
};
