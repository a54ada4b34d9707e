#pragma once
// The combat scripts' variant of the audio manager: music may be played
// without looping and its pitch changed; no list forms; its scene hooks have
// their own names and no loader calls them. Nothing in the game uses it.
#include "Engine/Core/Handle.h"
#include "Scripts/Presentation/Audio/AudioManagerCore.h"

namespace CombatSystem2D {

class PowerUpAudioManager : public AudioManagerCore {
public:
    bool loopMusic = true;
    float pitchMusic = 1;  // wanted pitch; see ChangePitchMusic

    // Looks for a PowerUpAudioManager and else copies "Audio/AudioManager", which carries an
    // AudioManager only: without one in the scenes it finds none (logged) and returns null.
    static PowerUpAudioManager* instance();

    // Looping, like the plain manager.
    void PlayMusic(const engine::AudioClipRef& clip);
    void PlayMusic(const engine::AudioClipRef& clip, bool loop);
    // The engine's audio source has no pitch control yet: the value is kept for when it has.
    void ChangePitchMusic(float x);

    void OnLoadNewLevel() {}
    void OnStartLoadNewLevel() { RemoveAllLoopSfx(); }

    void Awake() override;
    void Fields(engine::FieldVisitor& f) override;

    static engine::Handle<PowerUpAudioManager> _instance;

protected:
    bool MusicLoops() const override { return loopMusic; }
};

}  // namespace CombatSystem2D
