#pragma once
// A swing of the enemy's melee weapon, when its vision (if any) sees the hero.
// It keeps the facing it has and runs until its exit time.
#include "Engine/Core/Handle.h"
#include "Scripts/AI/Commons/Enemies/EnemyState.h"

class CombatMeeleGameObject;
class LayerChecker;

namespace AI::States {

class EnemyMeleeAttackState : public EnemyState {
public:
    engine::Handle<LayerChecker> enemyVision;
    engine::Handle<CombatMeeleGameObject> meeleWeapon;
    float delayActivation = 0.1f;
    float weaponDurationActive = 0.2f;

    bool StateCanBeExecuted() override;
    void OnEnterState() override;
    void OnExitState() override { OnExitStateExecuted(); }
    void Fields(engine::FieldVisitor& f) override;

protected:
    virtual void OnEnteredState() {}
    virtual void OnExitStateExecuted() {}
};

}  // namespace AI::States

// Other names of the same state.
class EnemyMeleeAttackStateOne : public AI::States::EnemyMeleeAttackState {};
class EnemyMeleeAttackStateTwo : public AI::States::EnemyMeleeAttackState {};
class FinalBossMeleeAttackStateOne : public AI::States::EnemyMeleeAttackState {};
class FinalBossMeleeAttackStateTwo : public AI::States::EnemyMeleeAttackState {};
class FinalBossMeleeAttackStateThree : public AI::States::EnemyMeleeAttackState {};
