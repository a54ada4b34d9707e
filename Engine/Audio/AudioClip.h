#pragma once
// A sound asset: its name, its length in seconds and the encoded file, which
// the SDL_mixer backend decodes when it first plays it. The length is read
// from the file's headers, so it is known without an audio device.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "Engine/Audio/AudioHeaders.h"

namespace engine {

class AudioClip {
public:
    enum class Encoding { None, Wav, OggVorbis };

    // A WAV or Ogg Vorbis file, told apart by its first bytes. Null with `error` set on failure.
    static std::shared_ptr<const AudioClip> Load(const std::string& file, std::string& error);
    static std::shared_ptr<const AudioClip> FromBytes(std::vector<std::uint8_t> bytes, std::string name,
                                                      std::string& error);
    // A clip with a length and nothing to hear (tests, placeholders).
    static std::shared_ptr<const AudioClip> Silent(std::string name, double seconds);

    const std::string& name() const { return name_; }
    double length() const { return length_; }
    const AudioFormat& format() const { return format_; }
    Encoding encoding() const { return encoding_; }
    // The encoded file; empty for a silent clip.
    std::span<const std::uint8_t> bytes() const { return bytes_; }

private:
    std::string name_;
    double length_ = 0;
    AudioFormat format_;
    Encoding encoding_ = Encoding::None;
    std::vector<std::uint8_t> bytes_;
};

}  // namespace engine
