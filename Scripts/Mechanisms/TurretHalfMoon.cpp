/*
 * Turns the turret through its states in a cycle. TurretRoutine does the timing: it picks the next
 * state, switches the laser, pauses and builds up speed. Update does the turning and sets
 * reachedTarget, which hands control back to the routine. The two work through shared fields, so a
 * change to when one is set affects both.
 */
#include "Scripts/Mechanisms/TurretHalfMoon.h"

#include <cmath>
#include <string>

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/World.h"
#include "Scripts/Mechanisms/LaserController.h"
#include "Scripts/Mechanisms/TurnAngles.h"

ENGINE_REGISTER_COMPONENT(TurretHalfMoon, "TurretHalfMoon")

float TurretHalfMoon::AngleTo(const TurretStateRotation& state) const {
    const engine::Object* target = state.target.get();
    // Without a target the current angle is the goal, so that leg counts as reached at once.
    if (!target) return transform().eulerAngles().z;
    return mechanisms::AngleOf(target->transform().position().xy() - transform().position().xy());
}

void TurretHalfMoon::SetLaser(bool on) {
    LaserController* laser = laserController.get();
    if (!laser || laser->laserIsOn == on) return;  // a beam already burning is not faded in again
    if (on)
        laser->Activate();
    else
        laser->Desactivate();
}

void TurretHalfMoon::Start() {
    if (states.size() < 2) {
        // A turret needs somewhere to turn from and to; without it stays as placed.
        engine::Log::Error(gameObject().path() + ": TurretHalfMoon needs at least two states, has " +
                           std::to_string(states.size()) + "; it stays inactive");
        broken_ = true;
        active = false;
        activeState = false;
        return;
    }
    index = 0;
    currentState = states[0];
    activeState = true;
    // The laser flag belongs to the leg the turret turns to next. The laser is switched once here,
    // either way, so a beam authored as shown goes out when that leg is dark.
    if (LaserController* laser = laserController.get()) {
        if (states[1].active)
            laser->Activate();
        else
            laser->Desactivate();
    }
    engine::Vec3 e = transform().eulerAngles();
    e.z = AngleTo(states[0]);
    transform().SetEulerAngles(e);
    // The turret already points at state 0, so the routine begins by moving on to state 1.
    reachedTarget = true;
    StartRoutine(TurretRoutine());
}

engine::Routine TurretHalfMoon::TurretRoutine() {
    if (!active) co_return;
    currentSpeed = 0;
    while (true) {
        if (reachedTarget) {
            // Holds Update still during the pause, while the laser already burns or is dark for
            // the coming leg.
            activeState = false;
            // Three states run 1, 2, 0, 1 and so on.
            index = index + 1 >= static_cast<int>(states.size()) ? 0 : index + 1;
            currentState = states[static_cast<std::size_t>(index)];
            SetLaser(currentState.active);
            co_await engine::Wait(currentState.delayDuration);
            activeState = true;
            // Cleared only after the pause, so that the last arrival is not taken for this one.
            reachedTarget = false;
            if (!active) co_return;
            currentSpeed = 0;
        }
        // Added per frame: 0.5 reaches a speed of 2 in four frames. It must be above 0, or this
        // loop does not end.
        while (currentSpeed < currentState.speed) {
            currentSpeed += currentState.aceleration;
            co_await engine::NextFrame();
        }
        while (!reachedTarget) co_await engine::NextFrame();
    }
}

void TurretHalfMoon::Update() {
    if (!activeState || broken_) return;
    const float target = AngleTo(currentState);
    engine::Vec3 e = transform().eulerAngles();
    // The speed is a share of the remaining angle per second, not degrees: with 90 degrees left,
    // speed 2 and a 0.02 s frame, it turns 4%, or 3.6 degrees. The turn therefore slows as it
    // closes in, which is why arrival is judged by kReachedAngle and not by equality.
    e.z = mechanisms::SlerpAngle(e.z, target, currentSpeed * world().time().deltaTime);
    transform().SetEulerAngles(e);
    if (std::fabs(mechanisms::DeltaAngle(e.z, target)) < kReachedAngle) reachedTarget = true;
}

void TurretHalfMoon::Fields(engine::FieldVisitor& f) {
    f("laserController", laserController);
    f("states", states);
    f("reachedTarget", reachedTarget);
    f("active", active);
    f("activeState", activeState);
    f("currentSpeed", currentSpeed);
    f("index", index);
}
