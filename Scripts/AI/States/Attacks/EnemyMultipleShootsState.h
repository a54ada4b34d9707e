#pragma once
// A warning, then the enemy's weapon fires for attackDuration (a burst) and
// stops. Ending the state always stops the weapon, so an interrupted burst
// does not keep firing.
#include "Engine/Core/Handle.h"
#include "Engine/Core/Object.h"
#include "Scripts/AI/Commons/Enemies/EnemyState.h"

class CombatGameObject;
class LayerChecker;

namespace AI::States {

class EnemyMultipleShootsState : public EnemyState {
public:
    engine::Handle<engine::Object> feedbackObject;
    float feedbackDuration = 0.2f;
    float attackDuration = 2;
    bool canLookAtPlayer = false;
    engine::Handle<LayerChecker> enemyVision;
    engine::Handle<CombatGameObject> combatGameObject;

    bool StateCanBeExecuted() override;
    void OnEnterState() override;
    void OnExitState() override;
    void Fields(engine::FieldVisitor& f) override;

protected:
    virtual void OnEnteredState() {}

private:
    engine::Routine Burst();
};

}  // namespace AI::States
