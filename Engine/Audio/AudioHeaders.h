#pragma once
// Reads the length of a sound file from its own headers, with no audio device
// and no decoder: the silent backend keeps sounds on the world clock by it, and
// the SDL_mixer backend uses the same numbers so both agree to the frame.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace engine {

struct AudioFormat {
    int sampleRate = 0;
    int channels = 0;
    std::uint64_t frames = 0;  // samples per channel

    double seconds() const { return sampleRate > 0 ? static_cast<double>(frames) / sampleRate : 0.0; }
};

// RIFF/WAVE: the "fmt " and "data" chunks (and "fact" for compressed data).
// A data chunk that claims more than the file holds counts what is there.
bool ReadWavHeader(std::span<const std::uint8_t> bytes, AudioFormat& out, std::string& error);

// Ogg Vorbis: rate and channels from the identification header, length from
// the granule position of the stream's last page. Page checksums are not checked.
bool ReadOggVorbisHeader(std::span<const std::uint8_t> bytes, AudioFormat& out, std::string& error);

}  // namespace engine
