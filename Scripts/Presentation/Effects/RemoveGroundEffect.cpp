/*
 * Runs one remove-and-return cycle for a piece of floor. RemoveGround plays the sound, animation
 * and camera shake at once, then leaves the timing to Removing. The removed flag spans the whole
 * cycle and makes further calls do nothing until it clears.
 */
#include "Scripts/Presentation/Effects/RemoveGroundEffect.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/World.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/Presentation/Audio/AudioManager.h"
#include "Scripts/World/CameraController.h"

ENGINE_REGISTER_COMPONENT(RemoveGroundEffect, "RemoveGroundEffect")

void RemoveGroundEffect::Fields(engine::FieldVisitor& f) {
    f("animator", animator);
    f("delayDisable", delayDisable);
    f("removed", removed);
    f("removeSfx", removeSfx);
}

void RemoveGroundEffect::RemoveGround() {
    if (removed) return;
    removed = true;
    if (!animator) animator = GetComponent<engine::Animator>();
    if (removeSfx)
        if (AudioManager* audio = AudioManager::instance()) audio->PlaySfx(removeSfx);
    // Animator, sound and camera are each optional; the cycle still runs without them.
    if (engine::Animator* a = animator.get()) a->Play("Remove");
    if (auto* camera = world().FindFirst<CameraController>()) camera->ShakeVerticalCameraMedium();
    StartRoutine(Removing());
}

engine::Routine RemoveGroundEffect::Removing() {
    co_await engine::Wait(delayDisable);
    if (engine::Animator* a = animator.get()) a->Play("Hide");
    co_await engine::Wait(2);
    // With the default delay the floor can be removed again 5 + 2 = 7 seconds after the call.
    removed = false;
}
