/*
 * Keeps two balls jumping in turn through the launchBalls flag: enabling sets it, LateUpdate
 * clears it and starts Launch, and Launch sets it again at its end.
 */
#include "Scripts/Mechanisms/LavaTankController.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/Mechanisms/LavaBallController.h"

ENGINE_REGISTER_COMPONENT(LavaTankController, "LavaTankController")

void LavaTankController::OnEnable() { launchBalls = true; }

void LavaTankController::LateUpdate() {
    if (!launchBalls) return;
    launchBalls = false;
    StartRoutine(Launch());
}

engine::Routine LavaTankController::Launch() {
    // Waits for the ball's whole jump, so the two are never in the air together from one run. A
    // missing ball is skipped but the 0.4 seconds still pass.
    if (LavaBallController* ball = lavaBall1.get()) co_await ball->LaunchBall();
    co_await engine::Wait(0.4f);
    if (LavaBallController* ball = lavaBall2.get()) co_await ball->LaunchBall();
    launchBalls = true;
}

void LavaTankController::Fields(engine::FieldVisitor& f) {
    f("lavaBall1", lavaBall1);
    f("lavaBall2", lavaBall2);
    f("launchBalls", launchBalls);
}
