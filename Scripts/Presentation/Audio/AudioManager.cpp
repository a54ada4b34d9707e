/*
 * Adds the shared instance, random choice from clip lists and scene-change cleanup to the playback
 * in AudioManagerCore. Awake hands the registered instance to the core, which keeps that one and
 * destroys a second manager's object.
 */
#include "Scripts/Presentation/Audio/AudioManager.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/World.h"
#include "Scripts/Game/PersistentSingleton.h"

ENGINE_REGISTER_COMPONENT(AudioManager, "AudioManager")

engine::Handle<AudioManager> AudioManager::_instance;

AudioManager* AudioManager::instance() { return game::FindOrCreateSingleton(_instance, "Audio/AudioManager"); }

void AudioManager::Awake() { AwakeAsSingleton(_instance.get()); }

void AudioManager::PlaySfx(const std::vector<engine::AudioClipRef>& clips) {
    // Must come before the draw: an empty list has no valid index. The upper bound passed to Range
    // is the list size, so it has to be exclusive.
    if (clips.empty()) return;
    PlaySfx(clips[static_cast<std::size_t>(world().random().Range(0, static_cast<int>(clips.size())))]);
}

void AudioManager::PlayMusic(const std::vector<engine::AudioClipRef>& clips) {
    if (clips.empty()) return;
    PlayMusic(clips[static_cast<std::size_t>(world().random().Range(0, static_cast<int>(clips.size())))]);
}

// Looping effects belong to the scene that started them.
void AudioManager::OnLoadSceneStart() { RemoveAllLoopSfx(); }

void AudioManager::OnNewSceneLoaded() {}
