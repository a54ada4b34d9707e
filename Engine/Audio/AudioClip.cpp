/*
 * Makes sound clips from files or from bytes in memory, telling the format by the first four bytes
 * and taking the length from the header. Load does the file work and passes the bytes to
 * FromBytes; on failure both return null with `error` set.
 */
#include "Engine/Audio/AudioClip.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace engine {

std::shared_ptr<const AudioClip> AudioClip::Load(const std::string& file, std::string& error) {
    // Read in one go: a floor's theme is most of a megabyte, and reading it a character at a time
    // took a tenth of the frame the floor loads on.
    std::error_code ec;
    // The error_code overloads do not throw. A directory or missing file is never opened and ends
    // in the same error as an unreadable one.
    const bool regular = std::filesystem::is_regular_file(file, ec);
    const std::uintmax_t size = regular ? std::filesystem::file_size(file, ec) : 0;
    std::ifstream in;
    if (regular && !ec) in.open(file, std::ios::binary);
    std::vector<std::uint8_t> bytes(in.is_open() ? static_cast<std::size_t>(size) : 0);
    // A file that has become shorter than its measured size also fails here.
    if (!in.is_open() || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        error = "cannot read sound file '" + file + "'";
        return nullptr;
    }
    auto clip = FromBytes(std::move(bytes), std::filesystem::path(file).stem().string(), error);
    if (!clip) error = "sound file '" + file + "': " + error;
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::FromBytes(std::vector<std::uint8_t> bytes, std::string name,
                                                      std::string& error) {
    auto clip = std::make_shared<AudioClip>();
    // The size test comes first, so memcmp cannot read past a short buffer.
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
    // Moved only after the header readers have used the bytes.
    clip->bytes_ = std::move(bytes);
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::Silent(std::string name, double seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name_ = std::move(name);
    // Negative and NaN lengths become 0.
    clip->length_ = seconds > 0 ? seconds : 0;
    return clip;
}

}  // namespace engine
