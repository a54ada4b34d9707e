#pragma once
// The world's sound output. It starts silent, which is what headless runs and
// tests get; the windowed runner calls OpenDevice(), and when no device opens
// the game carries on silently with the same timing.
#include <memory>
#include <vector>

#include "Engine/Audio/AudioBackend.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/World.h"

namespace engine {

class AudioSource;

class AudioSystem final : public System {
public:
    explicit AudioSystem(World& world);
    ~AudioSystem() override;

    // Tries SDL_mixer; false (logged, not an error) when there is no device.
    bool OpenDevice();
    bool deviceOpen() const { return deviceOpen_; }

    AudioBackend& backend() { return *backend_; }
    // Changes whenever the backend does, so voices started on an old one are left alone.
    int generation() const { return generation_; }
    // Replaces the backend (null: silent). Sounds already playing stay on the world clock but go quiet.
    void SetBackend(std::unique_ptr<AudioBackend> backend);

    // Ends the backend's voices whose clips have run out on the world clock, so
    // a device never plays on past what the game believes. While the world is
    // paused the sources it holds are paused too, and carry on when it resumes.
    void Render(World& world) override;

private:
    void HoldSources(World& world, bool hold);

    std::vector<Handle<AudioSource>> held_;  // paused by a pause of the world
    bool holding_ = false;
    std::unique_ptr<AudioBackend> backend_;
    bool deviceOpen_ = false;
    bool silent_ = true;
    int generation_ = 0;
};

}  // namespace engine
