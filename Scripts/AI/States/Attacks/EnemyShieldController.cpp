/*
 * Mirrors one enemy state onto the way the enemy takes hits: Update works out whether the shield
 * state is running and, only when that changes, switches the weak-point setting and the art
 * together. Awake has to store the authored setting before the first change, because lowering the
 * shield restores it from there.
 */
#include "Scripts/AI/States/Attacks/EnemyShieldController.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/AI/Commons/Enemies/EnemyBehaviour.h"
#include "Scripts/AI/States/Attacks/AttackEmptyStates.h"

ENGINE_REGISTER_COMPONENT(EnemyShieldController, "EnemyShieldController")

void EnemyShieldController::Awake() {
    enemy_ = GetComponent<EnemyBehaviour>();
    if (EnemyBehaviour* enemy = enemy_.get()) authoredWeakPoints_ = enemy->useWeakPoints;
    if (engine::Object* art = shield.get()) art->SetActive(false);
}

void EnemyShieldController::Update() {
    EnemyBehaviour* enemy = enemy_.get();
    if (!enemy) return;
    // currentState is dereferenced only after the type test has passed. A finished state lowers
    // the shield even while it is still the current one.
    const bool up = !enemy->enemyIsDead && enemy->CurrentStateIs<AI::States::EnemyActivateShieldState>() &&
                    enemy->currentState->IsCurrentState() && !enemy->stateFinished;
    if (up == shieldIsUp) return;
    shieldIsUp = up;
    // Direct hits are what the shield stops; weak points, where an enemy has them, still count.
    enemy->useWeakPoints = up || authoredWeakPoints_;
    if (engine::Object* art = shield.get()) art->SetActive(up);
}

void EnemyShieldController::Fields(engine::FieldVisitor& f) {
    f("shield", shield);
    f("shieldIsUp", shieldIsUp);
}
