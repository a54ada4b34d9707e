#pragma once
// Plays sound clips from a scene object. Every playback is kept on the world
// clock: a clip that does not loop stops playing once its length has passed in
// world time, whatever the backend (or the lack of one) is doing.
#include <memory>
#include <optional>
#include <vector>

#include "Engine/Audio/AudioClipRef.h"
#include "Engine/Core/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    const std::shared_ptr<const AudioClip>& clip() const { return clip_.clip(); }
    // A different clip stops the one playing (one-shots carry on).
    void SetClip(std::shared_ptr<const AudioClip> clip);
    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to 0..1
    bool loop() const { return loop_; }
    // Turning looping off lets the current pass finish; the clip then stops. (Turning it on
    // mid-play keeps the source playing, but a device plays that pass out unlooped.)
    void SetLoop(bool loop);
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

    // Starts the clip from its beginning (again, if it was playing or paused). Nothing
    // without a clip or on a source that is not active and enabled.
    void Play();
    // Ends the clip and every one-shot.
    void Stop();
    // Holds the clip and the one-shots where they are; UnPause carries on from there.
    void Pause();
    void UnPause();
    // Plays `clip` once over whatever the source plays, at volume × volumeScale.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);

    // The clip or a one-shot is sounding (paused ones are not).
    bool isPlaying() const;
    bool isPaused() const;
    // Seconds into the clip (within the current pass when looping); 0 when it is not playing or paused.
    double time() const;
    // One-shots still sounding.
    int oneShotCount() const;

    void Fields(FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The audio system's sweep: ends backend voices that have run out by `now`.
    void EndFinishedVoices(double now);
    // The clock this source plays on: the game's, or the unscaled one when it runs while paused.
    double now() const;

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        double start = 0;      // world time at which the clip's beginning played (moved on resume)
        double pausedAt = -1;  // seconds into the clip while paused, else negative
        float volumeScale = 1;
        bool loop = false;
        int id = 0;          // backend voice, 0 for none
        int generation = 0;  // the backend it was started on

        bool paused() const { return pausedAt >= 0; }
        double elapsed(double now) const { return paused() ? pausedAt : now - start; }
        bool ended(double now) const;
    };

    Voice StartVoice(std::shared_ptr<const AudioClip> clip, bool loop, float volumeScale);
    void EndVoice(Voice& v);
    bool Current(const Voice& v);

    AudioClipRef clip_;
    float volume_ = 1;
    bool loop_ = false;
    bool playOnAwake_ = true;
    std::optional<Voice> main_;
    std::vector<Voice> oneShots_;
};

}  // namespace engine
