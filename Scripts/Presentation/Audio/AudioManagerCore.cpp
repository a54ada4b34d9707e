#include "Scripts/Presentation/Audio/AudioManagerCore.h"

#include <algorithm>

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/World.h"
#include "Engine/Serialization/Fields.h"

namespace {
constexpr float kFadeStep = 0.01f;  // volume per frame tick: a full fade takes 100 ticks
}

void AudioManagerCore::AudioLoopData::Fields(engine::FieldVisitor& f) {
    f("audioSource", audioSource);
    f("instanceId", instanceId);
}

void AudioManagerCore::Fields(engine::FieldVisitor& f) {
    f("_musicVolume", _musicVolume);
    f("musicVolume", musicVolume);
    f("sfxVolume", sfxVolume);
    f("_sfxVolume", _sfxVolume);
    f("audioSourceMusic", audioSourceMusic);
    f("audioSourceSfx", audioSourceSfx);
    f("audioLoops", audioLoops);
    f("currentMusic", currentMusic);
}

void AudioManagerCore::AwakeAsSingleton(const engine::Component* registered) {
    if (registered && registered != this) {
        world().Destroy(&gameObject());  // the registered one carries on across loads
        return;
    }
    // The music plays on under the pause screen and its clicks are heard; the loops of the
    // paused floor (a saw, a laser) hold with it.
    gameObject().SetPauseMode(engine::PauseMode::RunsWhilePaused);
    CheckVolume();
}

// After every frame tick, so a volume changed anywhere this frame is heard this frame.
void AudioManagerCore::LateUpdate() { CheckVolume(); }

void AudioManagerCore::CheckVolume() {
    if (musicVolume != _musicVolume)
        if (engine::AudioSource* music = audioSourceMusic.get()) {
            music->SetVolume(musicVolume);
            _musicVolume = musicVolume;
        }
    if (sfxVolume != _sfxVolume)
        if (engine::AudioSource* sfx = audioSourceSfx.get()) {
            sfx->SetVolume(sfxVolume);
            _sfxVolume = sfxVolume;
        }
}

void AudioManagerCore::PlaySfx(const engine::AudioClipRef& clip) {
    if (!clip) return;
    if (engine::AudioSource* sfx = audioSourceSfx.get()) sfx->PlayOneShot(clip.clip());
}

void AudioManagerCore::PlaySfx(engine::Object& owner, const engine::AudioClipRef& clip, bool loop) {
    if (!clip) return;
    if (!loop) {
        PlaySfx(clip);
        return;
    }
    const std::string id = std::to_string(owner.id());
    const bool running =
        std::any_of(audioLoops.begin(), audioLoops.end(), [&](const AudioLoopData& l) { return l.instanceId == id; });
    if (!running) {
        engine::Object* holder = world().CreateObject("Sfx" + clip->name() + "_" + id);
        holder->SetPauseMode(engine::PauseMode::Pausable);
        auto* source = holder->AddComponent<engine::AudioSource>();
        source->SetPlayOnAwake(false);
        source->SetVolume(sfxVolume);
        source->SetClip(clip.clip());
        source->SetLoop(true);
        holder->SetParent(&gameObject());  // kept with the manager, so it outlives a scene swap until cleared
        source->Play();
        audioLoops.push_back({source, id});
    }
    PurgeSfx();
}

void AudioManagerCore::RemoveLoopObject(AudioLoopData& loop) {
    if (engine::AudioSource* source = loop.audioSource.get()) {
        source->Stop();  // silent now, not at the end of the frame
        world().Destroy(&source->gameObject());
    }
}

void AudioManagerCore::StopSfx(engine::Object& owner, const engine::AudioClipRef&) {
    const std::string id = std::to_string(owner.id());
    auto it =
        std::find_if(audioLoops.begin(), audioLoops.end(), [&](const AudioLoopData& l) { return l.instanceId == id; });
    if (it == audioLoops.end()) return;
    RemoveLoopObject(*it);
    audioLoops.erase(it);
}

void AudioManagerCore::PurgeSfx() {
    std::erase_if(audioLoops, [this](AudioLoopData& loop) {
        engine::AudioSource* source = loop.audioSource.get();
        if (!source || source->isPlaying()) return false;
        RemoveLoopObject(loop);
        return true;
    });
}

void AudioManagerCore::RemoveAllLoopSfx() {
    for (AudioLoopData& loop : audioLoops) RemoveLoopObject(loop);
    audioLoops.clear();
}

void AudioManagerCore::PlayMusic(const engine::AudioClipRef& clip) {
    engine::AudioSource* music = audioSourceMusic.get();
    // Asking for the clip already on the source does nothing, even after StopMusic silenced it.
    if (clip && music && clip.clip() != music->clip()) {
        StopAllRoutines();  // only fades run on the manager
        // Set before the change starts: at volume 0 its fade-down ends at once and it puts this clip on.
        currentMusic = clip;
        if (music->clip()) {
            StartRoutine(ChangeMusicEffect());
        } else {
            StartRoutine(VolumeFadeUp());
            music->SetClip(clip.clip());
            music->SetLoop(MusicLoops());
            music->Play();
        }
        engine::Log::Info("currentMusic " + clip->name());
    }
    CheckVolume();
}

void AudioManagerCore::StopMusic() { StartRoutine(VolumeFadeDown()); }

// The new clip starts only after the fade-up, at full volume: a silence as long as the fade sits between clips.
engine::Routine AudioManagerCore::ChangeMusicEffect() {
    engine::Log::Info("ChangeMusicEffect");
    co_await VolumeFadeDown();
    engine::AudioSource* music = audioSourceMusic.get();
    if (!music) co_return;
    music->Stop();
    music->SetClip(currentMusic.clip());
    music->SetLoop(MusicLoops());
    co_await VolumeFadeUp();
    if ((music = audioSourceMusic.get())) music->Play();
}

engine::Routine AudioManagerCore::VolumeFadeDown() {
    for (engine::AudioSource* music = audioSourceMusic.get(); music && music->volume() > 0;
         music = audioSourceMusic.get()) {
        music->SetVolume(music->volume() - kFadeStep);
        co_await engine::NextFrame();
    }
}

engine::Routine AudioManagerCore::VolumeFadeUp() {
    engine::AudioSource* music = audioSourceMusic.get();
    if (!music) co_return;
    music->SetVolume(0);
    const float target = engine::Clamp01(musicVolume);  // a source's volume never passes 1
    while (music->volume() < target) {
        music->SetVolume(music->volume() + kFadeStep);
        co_await engine::NextFrame();
        if (!(music = audioSourceMusic.get())) co_return;
    }
    music->SetVolume(musicVolume);
}
