#pragma once
// A warning, then one Attack of the enemy's weapon (a launcher's shot or volley).
// It runs until its exit time.
#include "Engine/Core/Handle.h"
#include "Engine/Core/Object.h"
#include "Scripts/AI/Commons/Enemies/EnemyState.h"

class CombatGameObject;
class LayerChecker;

namespace AI::States {

class EnemyOneShootState : public EnemyState {
public:
    engine::Handle<engine::Object> feedbackObject;  // shown as the warning
    float feedbackDuration = 0.2f;
    bool canLookAtPlayer = false;
    engine::Handle<LayerChecker> enemyVision;
    engine::Handle<CombatGameObject> combatGameObject;

    bool StateCanBeExecuted() override;
    void OnEnterState() override;
    void OnExitState() override {}
    void Fields(engine::FieldVisitor& f) override;

protected:
    virtual void OnEnteredState() {}

private:
    engine::Routine Shoot();
};

}  // namespace AI::States

class EnemyOneShootAttackStateOne : public AI::States::EnemyOneShootState {};
class EnemyOneShootAttackStateTwo : public AI::States::EnemyOneShootState {};
class EnemyOneShootAttackStateOneThree : public AI::States::EnemyOneShootState {};
class FinalBossOneShootAttackStateOne : public AI::States::EnemyOneShootState {};
class FinalBossOneShootAttackStateTwo : public AI::States::EnemyOneShootState {};
class FinalBossOneShootAttackStateOneThree : public AI::States::EnemyOneShootState {};
