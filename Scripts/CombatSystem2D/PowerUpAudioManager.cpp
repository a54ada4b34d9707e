/*
 * Adds a choice of looping to the shared music player. Both PlayMusic forms record the choice in
 * loopMusic before they call the base, which can read it through MusicLoops.
 */
#include "Scripts/CombatSystem2D/PowerUpAudioManager.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/Game/PersistentSingleton.h"

ENGINE_REGISTER_COMPONENT(CombatSystem2D::PowerUpAudioManager, "CombatSystem2D.PowerUpAudioManager")

namespace CombatSystem2D {

engine::Handle<PowerUpAudioManager> PowerUpAudioManager::_instance;

PowerUpAudioManager* PowerUpAudioManager::instance() {
    return game::FindOrCreateSingleton(_instance, "Audio/AudioManager");
}

void PowerUpAudioManager::Awake() { AwakeAsSingleton(_instance.get()); }

void PowerUpAudioManager::Fields(engine::FieldVisitor& f) {
    AudioManagerCore::Fields(f);
    f("loopMusic", loopMusic);
}

void PowerUpAudioManager::PlayMusic(const engine::AudioClipRef& clip) {
    loopMusic = true;
    AudioManagerCore::PlayMusic(clip);
}

void PowerUpAudioManager::PlayMusic(const engine::AudioClipRef& clip, bool loop) {
    loopMusic = loop;
    // A source that is already there is switched before the clip is handed to the base; without
    // one, the choice is still kept in loopMusic.
    if (engine::AudioSource* music = audioSourceMusic.get()) music->SetLoop(loop);
    AudioManagerCore::PlayMusic(clip);
}

void PowerUpAudioManager::ChangePitchMusic(float x) { pitchMusic = x; }

}  // namespace CombatSystem2D
