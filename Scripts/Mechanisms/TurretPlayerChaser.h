#pragma once
// A turret that turns towards the hero, within limits when it has them, after
// a short delay at the start and after a restart.
#include "Engine/Core/Component.h"
#include "Engine/Core/Routine.h"

class TurretPlayerChaser : public engine::Component {
public:
    float speed = 1;
    float activationDelay = 1;
    float minRotatation = -1;  // degrees; -1 on either limit: no limits
    float maxRotatation = -1;
    float initialRotation = 270;  // its angle at creation
    bool active = false;

    void GameRestarted();

    void Awake() override;
    void Update() override;
    void Fields(engine::FieldVisitor& f) override;

private:
    engine::Routine Activation();
};
