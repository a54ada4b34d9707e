#pragma once
// A summoned danger: it may first move onto the enemy nearest the hero, shows
// its warning for feedbackDuration (harmless meanwhile), then shows its spell
// part and hurts whatever matching thing touches it until it goes, aliveDuration
// later.
#include "Engine/Core/Handle.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Routine.h"
#include "Scripts/CombatSystem2D/CollideableGameObject.h"

class SummonObjectController : public CollideableGameObject {
public:
    bool putInNearestEnemy = false;
    float feedbackDuration = 0.2f;
    engine::Handle<engine::Object> feedBackEffectObject;
    engine::Handle<engine::Object> spellObject;
    float aliveDuration = 1;

    void Awake() override;
    void Fields(engine::FieldVisitor& f) override;

protected:
    void OnTargetHit() override {}

private:
    void MoveToEnemyNearestHero();
    engine::Routine Life();
};
