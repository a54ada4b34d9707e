#pragma once
// The SDL_mixer backend: one mixer channel per playing voice. SDL stays inside
// the .cpp; this header is all the engine sees of it.
#include <memory>
#include <string>

#include "Engine/Audio/AudioBackend.h"

namespace engine {

// Opens the audio device; null with `error` set when there is none (or another
// world of this process holds it).
std::unique_ptr<AudioBackend> OpenMixerAudioBackend(std::string& error);

}  // namespace engine
