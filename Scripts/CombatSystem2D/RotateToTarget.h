#pragma once
// Turns its object about the screen axis towards a tagged target: a snap at
// creation, then a smooth follow once its activation delay has passed, within
// an optional range of angles.
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Routine.h"
#include "Scripts/CombatSystem2D/TagId.h"

class RotateToTarget : public engine::Component {
public:
    float speed = 1;
    float activationDelay = 1;
    float minRotatation = -1;  // -1 on either end: no limit
    float maxRotatation = -1;
    engine::Handle<engine::Object> target;
    TagId targetTag = TagId::Player;
    float initialRotation = 270;  // replaced at creation by the actual angle
    bool active = false;

    void GameRestarted();
    // The angle towards the target, within the limits.
    float AngleToTarget() const;

    void Awake() override;
    void Update() override;
    void Fields(engine::FieldVisitor& f) override;

private:
    void StartActivation();
    engine::Routine Activation();
};
