#pragma once
// Where sound goes. The audio sources keep every playback on the world clock
// themselves; a backend only makes it heard, so it can never change what the
// game sees (isPlaying, time) and the silent one can stand in for any other.
#include <memory>

#include "Engine/Audio/AudioClip.h"

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;
    // Starts a clip from its beginning; returns a voice id, or 0 when nothing will sound.
    virtual int Start(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) = 0;
    // Calls for a voice that has already ended, or for 0, do nothing.
    virtual void Stop(int voice) = 0;
    virtual void Pause(int voice) = 0;
    virtual void Resume(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    // Whether `clip` would start without being decoded first. A device that decodes readies every
    // clip the assets load while it is open, off the frame thread; Start decodes any other on the spot.
    virtual bool Ready(const std::shared_ptr<const AudioClip>&) const { return true; }
};

}  // namespace engine
