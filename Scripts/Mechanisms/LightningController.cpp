/*
 * The attack event starts a routine that walks both flame lists with one index, switching on one
 * flame from each per step.
 */
#include "Scripts/Mechanisms/LightningController.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/MethodRegistry.h"
#include "Engine/Core/Object.h"
#include "Engine/Serialization/Fields.h"

ENGINE_REGISTER_COMPONENT(LightningController, "LightningController")
ENGINE_REGISTER_METHOD(LightningController, "OnAnimationAttack", &LightningController::OnAnimationAttack)

void LightningController::OnAnimationAttack() { StartRoutine(FireRow()); }

engine::Routine LightningController::FireRow() {
    // The right list sets the length: with five left flames and three right ones, three pairs
    // light.
    for (std::size_t i = 0; i < rightFires.size(); ++i) {
        // The wait comes first, so the first pair lights at 0.1 s and the fourth at 0.4 s.
        co_await engine::Wait(kPairDelay);
        if (engine::Object* fire = rightFires[i].get()) fire->SetActive(true);
        // A row with fewer left flames lights the pairs it has, and the right ones alone after.
        if (i < leftFires.size())
            if (engine::Object* fire = leftFires[i].get()) fire->SetActive(true);
    }
}

void LightningController::Fields(engine::FieldVisitor& f) {
    f("rightFires", rightFires);
    f("leftFires", leftFires);
    f("sfxEffect", sfxEffect);
}
