/*
 * Plays one combat sound, silently doing nothing when no audio manager exists.
 */
#include "Scripts/CombatSystem2D/CombatSfx.h"

#include "Scripts/Presentation/Audio/AudioManager.h"

void PlayCombatSfx(const engine::AudioClipRef& clip) {
    if (!clip) return;
    if (AudioManager* audio = AudioManager::instance()) audio->PlaySfx(clip);
}
