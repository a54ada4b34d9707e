/*
 * Owns the backend that sources play through and carries the world's pause over to them. Each swap
 * of the backend raises the generation, by which sources recognise voice ids that are out of date.
 * Render settles pausing first, then ends finished voices.
 */
#include "Engine/Audio/AudioSystem.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/MixerAudioBackend.h"
#include "Engine/Audio/SilentAudioBackend.h"
#include "Engine/Core/Log.h"

namespace engine {

AudioSystem::AudioSystem(World&) : backend_(std::make_unique<SilentAudioBackend>()) {}

AudioSystem::~AudioSystem() = default;

bool AudioSystem::OpenDevice() {
    if (deviceOpen_) return true;
    std::string error;
    auto mixer = OpenMixerAudioBackend(error);
    if (!mixer) {
        Log::Info("audio: " + error + "; playing silently");
        return false;
    }
    SetBackend(std::move(mixer));
    // Set after SetBackend, which clears it.
    deviceOpen_ = true;
    Log::Info("audio: SDL_mixer output open");
    return true;
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    silent_ = backend == nullptr;
    backend_ = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
    deviceOpen_ = false;
    ++generation_;
}

void AudioSystem::HoldSources(World& world, bool hold) {
    holding_ = hold;
    if (hold) {
        for (AudioSource* source : world.FindAll<AudioSource>())
            if (world.Holds(*source) && source->isPlaying()) {
                source->Pause();
                held_.emplace_back(source);
            }
        return;
    }
    auto held = std::move(held_);
    held_.clear();
    // The handle gives null for a source that has gone in the meantime.
    for (Handle<AudioSource>& h : held)
        if (AudioSource* source = h.get()) source->UnPause();
}

void AudioSystem::Render(World& world) {
    if (world.pausedThisFrame() != holding_) HoldSources(world, world.pausedThisFrame());
    if (silent_) return;  // nothing to end
    for (AudioSource* source : world.FindAll<AudioSource>()) source->EndFinishedVoices(source->now());
}

}  // namespace engine
