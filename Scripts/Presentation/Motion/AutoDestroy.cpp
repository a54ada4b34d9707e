/*
 * Does all its work in Awake: an optional sound, then a delayed destruction of the whole object.
 * Both fields must therefore be set before Awake runs.
 */
#include "Scripts/Presentation/Motion/AutoDestroy.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/World.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/Presentation/Audio/AudioManager.h"

ENGINE_REGISTER_COMPONENT(AutoDestroy, "AutoDestroy")

void AutoDestroy::Awake() {
    if (audioSfx)
        if (AudioManager* audio = AudioManager::instance()) audio->PlaySfx(audioSfx);
    world().Destroy(&gameObject(), destructionDelay);
}

void AutoDestroy::Fields(engine::FieldVisitor& f) {
    f("destructionDelay", destructionDelay);
    f("audioSfx", audioSfx);
}
