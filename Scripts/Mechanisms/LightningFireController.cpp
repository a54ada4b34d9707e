/*
 * Each enabling starts a routine that drives the y scale frame by frame and ends by switching the
 * object off, so the next switching on plays it again from iniScaleY.
 */
#include "Scripts/Mechanisms/LightningFireController.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "Engine/Serialization/Fields.h"

ENGINE_REGISTER_COMPONENT(LightningFireController, "LightningFireController")

void LightningFireController::Awake() { iniScaleY = transform().localScale().y; }

void LightningFireController::OnEnable() { StartRoutine(RiseAndFall()); }

// x and z become 1 here, so a width set elsewhere is lost.
void LightningFireController::SetScaleY(float y) { transform().SetLocalScale({1, y, 1}); }

engine::Routine LightningFireController::RiseAndFall() {
    float s = iniScaleY;
    // The step is per frame, not per second: from 1 to 2 takes about ten frames at any frame rate.
    while (transform().localScale().y < maxScaleY) {
        SetScaleY(s);
        s += kStep;
        co_await engine::NextFrame();
    }
    // Pins the exact height, since the last step can miss it slightly.
    SetScaleY(maxScaleY);
    co_await engine::Wait(kHold);
    s = transform().localScale().y;
    // With minScaleY 0 it sinks to about 0.3, rests there, then drops to 0.
    while (transform().localScale().y > minScaleY + 0.3f) {
        SetScaleY(s);
        s -= kStep;
        co_await engine::NextFrame();
    }
    co_await engine::Wait(kHold);
    SetScaleY(minScaleY);
    gameObject().SetActive(false);
}

void LightningFireController::Fields(engine::FieldVisitor& f) {
    f("maxScaleY", maxScaleY);
    f("minScaleY", minScaleY);
    f("iniScaleY", iniScaleY);
}
