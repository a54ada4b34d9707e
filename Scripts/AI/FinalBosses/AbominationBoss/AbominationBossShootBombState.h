#pragma once
// The abomination's bomb volley: a warning, then its launcher fires a few times
// in a row, and a short pause before the state finishes. Needs only that its
// vision probe, when it has one, sees the hero.
#include "Engine/Core/Handle.h"
#include "Engine/Core/Object.h"
#include "Scripts/AI/Commons/Enemies/EnemyState.h"

class CombatGameObject;
class LayerChecker;

namespace AI::FinalBosses::AbominationBoss {
class AbominationBossShootBombState : public EnemyState {
public:
    engine::Handle<engine::Object> feedbackObject;
    float feedbackDuration = 0.2f;
    int attacksNumbers = 3;
    float delayBetweenShoots = 1;
    bool canLookAtPlayer = false;
    float delayFinishState = 0.4f;
    engine::Handle<LayerChecker> enemyVision;
    engine::Handle<CombatGameObject> combatGameObject;

    bool StateCanBeExecuted() override;
    void OnEnterState() override;
    void OnExitState() override {}
    virtual void OnEnteredState() {}
    void Fields(engine::FieldVisitor& f) override;

private:
    engine::Routine _Volley();
};
}  // namespace AI::FinalBosses::AbominationBoss
