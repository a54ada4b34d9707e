#pragma once
// The backend with no device: headless runs, tests, and any machine where no
// audio device opens. Nothing sounds; the sources' timing is unchanged.
#include "Engine/Audio/AudioBackend.h"

namespace engine {

class SilentAudioBackend final : public AudioBackend {
public:
    const char* name() const override { return "silent"; }
    int Start(const std::shared_ptr<const AudioClip>&, float, bool) override { return 0; }
    void Stop(int) override {}
    void Pause(int) override {}
    void Resume(int) override {}
    void SetVolume(int, float) override {}
};

}  // namespace engine
