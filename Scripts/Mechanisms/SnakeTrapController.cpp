/*
 * Coming into view starts a strike loop that attacks at once and then after every delay; going out
 * of view only clears the flag the loop tests.
 */
#include "Scripts/Mechanisms/SnakeTrapController.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/CombatSystem2D/CombatMeeleGameObject.h"
#include "Scripts/Hero/LayerChecker.h"

ENGINE_REGISTER_COMPONENT(SnakeTrapController, "SnakeTrapController")

void SnakeTrapController::OnVisible() {
    activeTrap = true;
    StopRoutine(strike_);  // seen again before the last strike ended: one rhythm, not two
    strike_ = StartRoutine(Strike());
}

// The wait under way runs out first: with a delay of 4, leaving 1 s after a strike ends the loop 3
// s later without another.
void SnakeTrapController::OnInvisible() { activeTrap = false; }

engine::Routine SnakeTrapController::Strike() {
    while (activeTrap) {
        attack = true;
        if (CombatMeeleGameObject* melee = combatObject.get()) melee->Attack();
        co_await engine::Wait(delay);
        attack = false;
    }
}

void SnakeTrapController::Fields(engine::FieldVisitor& f) {
    f("trapVision", trapVision);
    f("combatObject", combatObject);
    f("delay", delay);
    f("activeTrap", activeTrap);
    f("attack", attack);
}
