#pragma once
// Combat sounds go through the audio manager; a clip that is not set is skipped.
#include "Engine/Audio/AudioClipRef.h"

void PlayCombatSfx(const engine::AudioClipRef& clip);
