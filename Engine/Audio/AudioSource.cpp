/*
 * Plays one main clip and any number of overlapping one-shots, each kept as a Voice timed on the
 * world clock. A voice's start and pausedAt alone decide its position and whether it has ended;
 * calls to the backend only mirror that, so timing holds even when no backend voice exists.
 * StartVoice and EndVoice open and close the backend side, and Current guards the use of a stored
 * voice id.
 */
#include "Engine/Audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "Engine/Audio/AudioSystem.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/World.h"

ENGINE_REGISTER_COMPONENT(engine::AudioSource, "AudioSource")

namespace engine {

namespace {
// World times are sums of frame steps: allow for their rounding at a clip's end.
constexpr double kEndSlack = 1e-6;
}  // namespace

// A looping voice never ends, and one without a clip ends at once. A 2 s clip started at 10 has
// ended at 11.9999995, since the slack absorbs the rounding.
bool AudioSource::Voice::ended(double now) const {
    return !loop && elapsed(now) + kEndSlack >= (clip ? clip->length() : 0.0);
}

// What runs while the world is paused plays on the clock that keeps going then.
double AudioSource::now() const {
    return gameObject().runsWhilePaused() ? world().time().unscaledTime : world().time().time;
}

// Ids belong to the backend that gave them out. After a swap the same number could name another
// sound, so a voice of an older generation must not reach the new backend.
bool AudioSource::Current(const Voice& v) {
    return v.id != 0 && v.generation == world().GetSystem<AudioSystem>().generation();
}

AudioSource::Voice AudioSource::StartVoice(std::shared_ptr<const AudioClip> clip, bool loop, float volumeScale) {
    auto& audio = world().GetSystem<AudioSystem>();
    Voice v;
    v.start = now();
    v.loop = loop;
    v.volumeScale = volumeScale;
    v.generation = audio.generation();
    // Must come before the move below, which leaves clip null.
    v.id = audio.backend().Start(clip, volume_ * volumeScale, loop);
    v.clip = std::move(clip);
    return v;
}

// Only the id is cleared: a second call does nothing, and the timing fields still answer questions
// about the voice.
void AudioSource::EndVoice(Voice& v) {
    if (Current(v)) world().GetSystem<AudioSystem>().backend().Stop(v.id);
    v.id = 0;
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    // Returning early keeps both the playback and the stored path, which Set would clear.
    if (clip == clip_.clip()) return;
    if (main_) {
        EndVoice(*main_);
        main_.reset();
    }
    clip_.Set(std::move(clip));
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    auto& backend = world().GetSystem<AudioSystem>().backend();
    if (main_ && Current(*main_)) backend.SetVolume(main_->id, volume_);
    // One-shots keep their own scale: volume 0.5 with scale 0.8 plays at 0.4.
    for (Voice& v : oneShots_)
        if (Current(v)) backend.SetVolume(v.id, volume_ * v.volumeScale);
}

void AudioSource::SetLoop(bool loop) {
    if (main_ && main_->loop && !loop) {
        // Keep the position within the current pass, so the clip ends at the end of it.
        const double length = main_->clip ? main_->clip->length() : 0.0;
        // A 3 s loop started at 10 is 7 s in at 17, so into is 1, start moves to 16 and the clip
        // ends at 19. Without this, 7 s elapsed would count as ended as soon as loop is cleared.
        const double into = length > 0 ? std::fmod(main_->elapsed(now()), length) : 0.0;
        if (main_->paused())
            main_->pausedAt = into;
        else
            main_->start = now() - into;
    }
    loop_ = loop;
    if (main_) main_->loop = loop;
}

void AudioSource::Play() {
    if (!clip_ || !isActiveAndEnabled()) return;
    // Overwriting main_ first would lose the id, and the old sound could no longer be stopped.
    if (main_) EndVoice(*main_);
    main_ = StartVoice(clip_.clip(), loop_, 1.0f);
}

void AudioSource::Stop() {
    if (main_) EndVoice(*main_);
    main_.reset();
    for (Voice& v : oneShots_) EndVoice(v);
    oneShots_.clear();
}

void AudioSource::Pause() {
    const double t = now();
    auto& backend = world().GetSystem<AudioSystem>().backend();
    auto hold = [&](Voice& v) {
        if (v.paused() || v.ended(t)) return;
        v.pausedAt = v.elapsed(t);
        if (Current(v)) backend.Pause(v.id);
    };
    if (main_) hold(*main_);
    for (Voice& v : oneShots_) hold(v);
}

void AudioSource::UnPause() {
    const double t = now();
    auto& backend = world().GetSystem<AudioSystem>().backend();
    auto resume = [&](Voice& v) {
        if (!v.paused()) return;
        // Shifts start so that elapsed goes on from the held position: paused 1.5 s in and resumed
        // at 20, start becomes 18.5. This needs pausedAt before it is reset.
        v.start = t - v.pausedAt;
        v.pausedAt = -1;
        if (Current(v)) backend.Resume(v.id);
    };
    if (main_) resume(*main_);
    for (Voice& v : oneShots_) resume(v);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!clip || !isActiveAndEnabled()) return;
    // The audio system skips its sweep while silent, so finished one-shots are also dropped here
    // to keep the list from growing.
    EndFinishedVoices(now());
    oneShots_.push_back(StartVoice(std::move(clip), false, std::max(volumeScale, 0.0f)));
}

bool AudioSource::isPlaying() const {
    const double t = now();
    auto sounding = [t](const Voice& v) { return !v.paused() && !v.ended(t); };
    return (main_ && sounding(*main_)) || std::any_of(oneShots_.begin(), oneShots_.end(), sounding);
}

bool AudioSource::isPaused() const { return main_ && main_->paused() && !main_->ended(now()); }

double AudioSource::time() const {
    if (!main_) return 0;
    const double t = now();
    // main_ stays set after its clip runs out, so ended is what tells a finished clip from a
    // playing one.
    if (main_->ended(t)) return 0;
    const double into = main_->elapsed(t);
    const double length = main_->clip ? main_->clip->length() : 0.0;
    return main_->loop ? (length > 0 ? std::fmod(into, length) : 0.0) : into;
}

int AudioSource::oneShotCount() const {
    const double t = now();
    return static_cast<int>(
        std::count_if(oneShots_.begin(), oneShots_.end(), [t](const Voice& v) { return !v.ended(t); }));
}

void AudioSource::EndFinishedVoices(double t) {
    if (main_ && main_->id != 0 && main_->ended(t)) EndVoice(*main_);
    std::erase_if(oneShots_, [&](Voice& v) {
        if (!v.ended(t)) return false;
        EndVoice(v);
        return true;
    });
}

void AudioSource::Fields(FieldVisitor& f) {
    f("clip", clip_);
    f("volume", volume_);
    f("loop", loop_);
    f("playOnAwake", playOnAwake_);
}

void AudioSource::OnEnable() {
    volume_ = std::clamp(volume_, 0.0f, 1.0f);  // a document may say anything
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

// Finds nothing left to stop if OnDisable has already run.
void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
