#include "Engine/Audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "Engine/Audio/AudioClipAssets.h"
#include "Engine/Core/Log.h"

namespace engine {

namespace {

constexpr int kFirstChannels = 32, kMostChannels = 256;
bool g_open = false;  // the mixer is one per process

int MixerVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

class MixerAudioBackend final : public AudioBackend {
public:
    MixerAudioBackend() : channelVoice_(kFirstChannels, 0) {
        decoder_ = std::thread([this] { Decode(); });
        listener_ = AudioClipAssets::AddListener([this](const std::shared_ptr<const AudioClip>& clip) { Queue(clip); });
        for (const auto& clip : AudioClipAssets::Cached()) Queue(clip);
    }
    ~MixerAudioBackend() override {
        AudioClipAssets::RemoveListener(listener_);
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        decoded_.notify_all();
        decoder_.join();  // a clip being decoded is finished; the queued ones are left
        Mix_HaltChannel(-1);
        for (auto& [clip, entry] : chunks_)
            if (entry.chunk) Mix_FreeChunk(entry.chunk);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        g_open = false;
    }

    const char* name() const override { return "SDL_mixer"; }

    int Start(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override {
        Mix_Chunk* chunk = ChunkFor(clip);
        if (!chunk) return 0;
        int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0 && channelVoice_.size() < kMostChannels) {
            // Every channel busy: many one-shots at once. Grow rather than drop the sound.
            const int grown = static_cast<int>(std::min<std::size_t>(channelVoice_.size() * 2, kMostChannels));
            Mix_AllocateChannels(grown);
            channelVoice_.resize(static_cast<std::size_t>(grown), 0);
            channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        }
        if (channel < 0) return 0;
        Mix_Volume(channel, MixerVolume(volume));
        const int voice = ++lastVoice_;
        // A channel whose sound ended by itself is reused; its old voice id goes stale here.
        if (int old = channelVoice_[static_cast<std::size_t>(channel)]) voiceChannel_.erase(old);
        channelVoice_[static_cast<std::size_t>(channel)] = voice;
        voiceChannel_[voice] = channel;
        return voice;
    }
    void Stop(int voice) override {
        const int channel = ChannelOf(voice);
        if (channel < 0) return;
        Mix_HaltChannel(channel);
        channelVoice_[static_cast<std::size_t>(channel)] = 0;
        voiceChannel_.erase(voice);
    }
    void Pause(int voice) override {
        if (int channel = ChannelOf(voice); channel >= 0) Mix_Pause(channel);
    }
    void Resume(int voice) override {
        if (int channel = ChannelOf(voice); channel >= 0) Mix_Resume(channel);
    }
    void SetVolume(int voice, float volume) override {
        if (int channel = ChannelOf(voice); channel >= 0) Mix_Volume(channel, MixerVolume(volume));
    }

    bool Ready(const std::shared_ptr<const AudioClip>& clip) const override {
        if (!clip || clip->bytes().empty()) return true;
        std::lock_guard lock(mutex_);
        auto it = chunks_.find(clip.get());
        return it != chunks_.end() && it->second.state == State::Done;
    }

private:
    // Decoding a clip into the device's format takes its time: resampling a floor's theme took 32 ms.
    // Every clip the assets load is queued for the decoder's thread, so it is ready long before a
    // scene first plays it (a floor's music starts seconds after the floor is built).
    enum class State { Queued, Decoding, Done };
    struct Entry {
        explicit Entry(std::shared_ptr<const AudioClip> c) : clip(std::move(c)) {}
        std::shared_ptr<const AudioClip> clip;  // keeps the key alive while the chunk is cached
        State state = State::Queued;
        Mix_Chunk* chunk = nullptr;
        std::string error;      // why it would not decode
        bool reported = false;  // the error has been logged
    };

    int ChannelOf(int voice) const {
        auto it = voiceChannel_.find(voice);
        return it == voiceChannel_.end() ? -1 : it->second;
    }

    // Any thread (the one that loads the clip).
    void Queue(const std::shared_ptr<const AudioClip>& clip) {
        if (!clip || clip->bytes().empty()) return;
        {
            std::lock_guard lock(mutex_);
            if (!chunks_.try_emplace(clip.get(), clip).second) return;
            queue_.push_back(clip.get());
        }
        decoded_.notify_all();
    }

    // Only reads the clip's bytes and the mixer's format: safe beside the device's own thread.
    static void DecodeInto(Entry& e, const AudioClip& clip) {
        const auto& bytes = clip.bytes();
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        e.chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (!e.chunk) e.error = Mix_GetError();  // SDL keeps its error per thread
    }

    // Decodes a queued or new entry with the lock let go meanwhile; whoever waits for it is woken.
    void DecodeUnlocked(std::unique_lock<std::mutex>& lock, Entry& e) {
        e.state = State::Decoding;
        lock.unlock();
        DecodeInto(e, *e.clip);
        lock.lock();
        e.state = State::Done;
        decoded_.notify_all();
    }

    // The decoder's thread: one queued clip after another.
    void Decode() {
        std::unique_lock lock(mutex_);
        while (true) {
            decoded_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            Entry& e = chunks_.at(queue_.front());  // entries are never removed while the backend lives
            queue_.pop_front();
            DecodeUnlocked(lock, e);
        }
    }

    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
        if (!clip || clip->bytes().empty()) return nullptr;  // a silent clip has nothing to decode
        std::unique_lock lock(mutex_);
        auto [it, added] = chunks_.try_emplace(clip.get(), clip);
        Entry& e = it->second;
        if (added || e.state == State::Queued) {
            // Not reached yet by the decoder (or never queued): decode it here rather than wait.
            std::erase(queue_, clip.get());
            DecodeUnlocked(lock, e);
        } else {
            decoded_.wait(lock, [&e] { return e.state == State::Done; });
        }
        // A clip that will not decode stays silent (its timing holds); said once.
        std::string report;
        if (!e.chunk && !e.reported) {
            e.reported = true;
            report = "audio: cannot decode clip '" + clip->name() + "': " + e.error;
        }
        Mix_Chunk* chunk = e.chunk;
        lock.unlock();
        if (!report.empty()) Log::Error(report);
        return chunk;
    }

    mutable std::mutex mutex_;  // guards chunks_ (each entry's state and result) and queue_
    std::condition_variable decoded_;
    std::unordered_map<const AudioClip*, Entry> chunks_;
    std::deque<const AudioClip*> queue_;
    bool stopping_ = false;
    std::thread decoder_;
    int listener_ = 0;
    std::vector<int> channelVoice_;  // voice on each channel, 0 for none
    std::unordered_map<int, int> voiceChannel_;
    int lastVoice_ = 0;
};

}  // namespace

std::unique_ptr<AudioBackend> OpenMixerAudioBackend(std::string& error) {
    if (g_open) {
        error = "the audio device is already open";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("cannot start SDL audio: ") + SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);  // without it WAV still plays; an Ogg clip then fails to decode, once
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = std::string("cannot open an audio device: ") + Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kFirstChannels);
    g_open = true;
    return std::make_unique<MixerAudioBackend>();
}

}  // namespace engine
