#pragma once
// What AudioManager and CombatSystem2D::PowerUpAudioManager share: the music
// source with its frame-tick fades, the one-shot effects source, and the
// looping effects keyed by their owner's object id.
#include <string>
#include <vector>

#include "Engine/Audio/AudioClipRef.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"

namespace engine {
class AudioSource;
class Object;
}  // namespace engine

class AudioManagerCore : public engine::Component {
public:
    struct AudioLoopData {
        engine::Handle<engine::AudioSource> audioSource;
        std::string instanceId;  // the owner's object id, in decimal
        void Fields(engine::FieldVisitor& f);
    };

    float _musicVolume = -1;  // last applied to the music source
    float musicVolume = 1;
    float sfxVolume = 1;
    float _sfxVolume = -1;  // last applied to the effects source
    engine::Handle<engine::AudioSource> audioSourceMusic;
    engine::Handle<engine::AudioSource> audioSourceSfx;
    std::vector<AudioLoopData> audioLoops;
    engine::AudioClipRef currentMusic;

    float GetSfxVolume() const { return sfxVolume; }
    void PlaySfx(const engine::AudioClipRef& clip);
    void PlaySfx(engine::Object& owner, const engine::AudioClipRef& clip, bool loop);
    // Ends the owner's first loop; `clip` is not looked at (one loop per owner).
    void StopSfx(engine::Object& owner, const engine::AudioClipRef& clip);
    void PurgeSfx();
    void RemoveAllLoopSfx();
    void PlayMusic(const engine::AudioClipRef& clip);
    // Fades the music to silence; the clip stays on the source.
    void StopMusic();
    void CheckVolume();

    engine::Routine ChangeMusicEffect();
    engine::Routine VolumeFadeDown();
    engine::Routine VolumeFadeUp();

    void LateUpdate() override;
    void Fields(engine::FieldVisitor& f) override;

protected:
    // Whether the music source loops a newly put clip.
    virtual bool MusicLoops() const { return true; }
    // Creation work common to both: apply the volumes, or remove this object when
    // `registered` already names another live manager.
    void AwakeAsSingleton(const engine::Component* registered);

private:
    void RemoveLoopObject(AudioLoopData& loop);
};
