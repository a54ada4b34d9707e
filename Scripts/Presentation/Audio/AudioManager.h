#pragma once
// The one place that plays sound: one source for music, one for one-shot
// effects, and a temporary source per looping effect kept by a scene object.
// Music changes fade down and up one volume step per frame tick. A persistent
// singleton copied from "Audio/AudioManager".
#include <vector>

#include "Scripts/Game/ISceneStateReporter.h"
#include "Scripts/Presentation/Audio/AudioManagerCore.h"

class AudioManager : public AudioManagerCore, public ISceneStateReporter {
public:
    static AudioManager* instance();  // "Audio/AudioManager"

    using AudioManagerCore::PlayMusic;
    using AudioManagerCore::PlaySfx;
    // One clip drawn uniformly from the list; an empty list does nothing.
    void PlaySfx(const std::vector<engine::AudioClipRef>& clips);
    void PlayMusic(const std::vector<engine::AudioClipRef>& clips);

    void OnLoadSceneStart() override;
    void OnNewSceneLoaded() override;

    void Awake() override;

    static engine::Handle<AudioManager> _instance;
};
