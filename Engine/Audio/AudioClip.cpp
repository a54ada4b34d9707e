#include "Engine/Audio/AudioClip.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {

std::shared_ptr<const AudioClip> AudioClip::Load(const std::string& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read sound file '" + file + "'";
        return nullptr;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto clip = FromBytes(std::move(bytes), std::filesystem::path(file).stem().string(), error);
    if (!clip) error = "sound file '" + file + "': " + error;
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::FromBytes(std::vector<std::uint8_t> bytes, std::string name,
                                                      std::string& error) {
    auto clip = std::make_shared<AudioClip>();
    const bool riff = bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0;
    const bool ogg = bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
    if (riff) {
        if (!ReadWavHeader(bytes, clip->format_, error)) return nullptr;
        clip->encoding_ = Encoding::Wav;
    } else if (ogg) {
        if (!ReadOggVorbisHeader(bytes, clip->format_, error)) return nullptr;
        clip->encoding_ = Encoding::OggVorbis;
    } else {
        error = "not a WAV or Ogg Vorbis file";
        return nullptr;
    }
    clip->name_ = std::move(name);
    clip->length_ = clip->format_.seconds();
    clip->bytes_ = std::move(bytes);
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::Silent(std::string name, double seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name_ = std::move(name);
    clip->length_ = seconds > 0 ? seconds : 0;
    return clip;
}

}  // namespace engine
