/*
 * Plays an optional sound and starts a timer on every enable; when the timer runs out, the object
 * is deactivated rather than destroyed, so it can be used again.
 */
#include "Scripts/Presentation/Motion/AutoDesactivate.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Object.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/Presentation/Audio/AudioManager.h"

ENGINE_REGISTER_COMPONENT(AutoDesactivate, "AutoDesactivate")

void AutoDesactivate::OnEnable() {
    // Silent when no clip is set or no audio manager exists.
    if (iniSfx)
        if (AudioManager* audio = AudioManager::instance()) audio->PlaySfx(iniSfx);
    StartRoutine(Desactivate());
}

void AutoDesactivate::Fields(engine::FieldVisitor& f) {
    f("activeDuration", activeDuration);
    f("iniSfx", iniSfx);
}

engine::Routine AutoDesactivate::Desactivate() {
    co_await engine::Wait(activeDuration);
    gameObject().SetActive(false);
}
