#pragma once
// The heavy armour's thunder summon: a stomp to look at, but it fights as a
// single shot does. A warning, then one Attack of its weapon (a summoner that
// strikes lightning along the ground); it runs until its exit time.
#include "Engine/Core/Handle.h"
#include "Engine/Core/Object.h"
#include "Scripts/AI/States/Attacks/AttackEmptyStates.h"

class CombatGameObject;
class LayerChecker;

namespace AI::FinalBosses::HeavyArmorBossSummonThunders {
class HeavyArmorBossSummonThundersState : public AI::States::EnemyStompAttackState {
public:
    engine::Handle<engine::Object> feedbackObject;  // shown as the warning
    float feedbackDuration = 0.2f;
    bool canLookAtPlayer = false;
    engine::Handle<LayerChecker> enemyVision;
    engine::Handle<CombatGameObject> combatGameObject;

    // Only its vision probe, when it has one, decides: the once-only rule does not apply.
    bool StateCanBeExecuted() override;
    void OnEnterState() override;
    void OnExitState() override {}
    virtual void OnEnteredState() {}
    void Fields(engine::FieldVisitor& f) override;

    // Strikes called so far.
    int Summons() const { return summons_; }

private:
    engine::Routine _Summon();
    int summons_ = 0;
};
}  // namespace AI::FinalBosses::HeavyArmorBossSummonThunders
