/*
 * One entry by the player plays the sound, shows the optional object and launches the trap, with
 * active blocking every later entry.
 */
#include "Scripts/Mechanisms/TrapActivator.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Object.h"
#include "Engine/Physics/Collision2D.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/Mechanisms/MoveTrap.h"
#include "Scripts/Presentation/Audio/AudioManager.h"

ENGINE_REGISTER_COMPONENT(TrapActivator, "TrapActivator")

void TrapActivator::OnTriggerEnter2D(const engine::Collision2D& c) {
    if (active || c.tag != "Player") return;
    if (activationSfx)
        if (AudioManager* audio = AudioManager::instance()) audio->PlaySfx(activationSfx);
    if (engine::Object* shown = activateObject.get()) shown->SetActive(true);
    // Set before the trap is looked up, so an activator without one is used up as well.
    active = true;
    MoveTrap* trap = moveTrap.get();
    if (!trap) return;
    trap->StartMove(moveTrapDirection, speed);
    // Both delays count from the launch, and 0 means off just like -1. With stopAfter 1 and
    // returnDelay 2 the trap stays where it stopped.
    if (returnDelay > 0) trap->ReturnMove(returnDelay, returnSpeed);
    if (stopAfter > 0) trap->StopAfter(stopAfter);
}

void TrapActivator::Fields(engine::FieldVisitor& f) {
    f("returnDelay", returnDelay);
    f("stopAfter", stopAfter);
    f("moveTrapDirection", moveTrapDirection);
    f("speed", speed);
    f("returnSpeed", returnSpeed);
    f("activateObject", activateObject);
    f("moveTrap", moveTrap);
    f("active", active);
    f("activationSfx", activationSfx);
}
