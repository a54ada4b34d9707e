#include "Engine/Audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "Engine/Core/Log.h"

namespace engine {

namespace {

constexpr int kFirstChannels = 32, kMostChannels = 256;
bool g_open = false;  // the mixer is one per process

int MixerVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

class MixerAudioBackend final : public AudioBackend {
public:
    MixerAudioBackend() : channelVoice_(kFirstChannels, 0) {}
    ~MixerAudioBackend() override {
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

private:
    struct Entry {
        std::shared_ptr<const AudioClip> clip;  // keeps the key alive while the chunk is cached
        Mix_Chunk* chunk = nullptr;
    };

    int ChannelOf(int voice) const {
        auto it = voiceChannel_.find(voice);
        return it == voiceChannel_.end() ? -1 : it->second;
    }

    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
        if (!clip || clip->bytes().empty()) return nullptr;  // a silent clip has nothing to decode
        auto it = chunks_.find(clip.get());
        if (it != chunks_.end()) return it->second.chunk;
        auto bytes = clip->bytes();
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        // A clip that will not decode stays silent (its timing holds); said once.
        if (!chunk) Log::Error("audio: cannot decode clip '" + clip->name() + "': " + Mix_GetError());
        chunks_.emplace(clip.get(), Entry{clip, chunk});
        return chunk;
    }

    std::unordered_map<const AudioClip*, Entry> chunks_;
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
