/*
 * Works out the sample rate, channel count and length of WAV and Ogg Vorbis data held in memory,
 * without decoding any samples. Both readers walk the container block by block, RIFF chunks or Ogg
 * pages, and check that the bytes they need are there before reading them. They judge what they
 * gathered once the walk ends. On failure they return false with a message in error, and out may
 * be partly filled by then, so its values count only after true.
 */
#include "Engine/Audio/AudioHeaders.h"

#include <cstring>

namespace engine {

namespace {

// Built byte by byte, so the result is little-endian on any host and p need not be aligned: 0x44
// 0xAC gives 0xAC44, which is 44100.
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint64_t U64(const std::uint8_t* p) { return U32(p) | (static_cast<std::uint64_t>(U32(p + 4)) << 32); }
bool Tag(const std::uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

constexpr std::uint16_t kWavePcm = 1, kWaveFloat = 3, kWaveExtensible = 0xFFFE;

}  // namespace

bool ReadWavHeader(std::span<const std::uint8_t> bytes, AudioFormat& out, std::string& error) {
    const std::uint8_t* b = bytes.data();
    const std::size_t n = bytes.size();
    if (n < 12 || !Tag(b, "RIFF") || !Tag(b + 8, "WAVE")) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    bool haveFormat = false, haveData = false, haveFact = false;
    std::uint16_t formatTag = 0, channels = 0, blockAlign = 0;
    std::uint32_t rate = 0, byteRate = 0, factFrames = 0;
    std::uint64_t dataBytes = 0;
    std::size_t at = 12;
    while (at + 8 <= n) {
        const std::uint8_t* chunk = b + at;
        const std::uint64_t size = U32(chunk + 4);
        const std::size_t body = at + 8;
        const std::uint64_t available = n - body;
        if (Tag(chunk, "fmt ")) {
            // Both the claimed size and the bytes really present must cover the 16 bytes read
            // below.
            if (size < 16 || available < 16) {
                error = "the fmt chunk is too short";
                return false;
            }
            formatTag = U16(chunk + 8);
            channels = U16(chunk + 10);
            rate = U32(chunk + 12);
            byteRate = U32(chunk + 16);
            blockAlign = U16(chunk + 20);
            haveFormat = true;
        } else if (Tag(chunk, "fact") && size >= 4 && available >= 4) {
            factFrames = U32(chunk + 8);
            haveFact = true;
        } else if (Tag(chunk, "data")) {
            // Recorders that stream to disk often leave the size unset or too large.
            dataBytes = size < available ? size : available;
            haveData = true;
        }
        if (size > available) break;  // the file ends inside this chunk
        // A 5-byte chunk whose body is at 20 puts the next header at 26. If the pad byte is
        // missing at the end, at passes n by one and the loop stops.
        at = body + static_cast<std::size_t>(size) + static_cast<std::size_t>(size & 1);  // chunks are word aligned
    }
    if (!haveFormat) {
        error = "no fmt chunk";
        return false;
    }
    // A flag rather than dataBytes, so that an empty data chunk still counts as a sound of 0
    // frames.
    if (!haveData) {
        error = "no data chunk";
        return false;
    }
    if (channels == 0 || rate == 0 || blockAlign == 0) {
        error = "the fmt chunk has no channels, sample rate or block size";
        return false;
    }
    out.sampleRate = static_cast<int>(rate);
    out.channels = channels;
    const bool linear = formatTag == kWavePcm || formatTag == kWaveFloat || formatTag == kWaveExtensible;
    // Linear data has a fixed block per frame: 176400 bytes in 4-byte blocks are 44100 frames, and
    // a partial last block is dropped. Otherwise the fact count is preferred to an estimate from
    // the byte rate, where 8000 bytes at 4000 bytes per second and 8000 Hz give 16000 frames.
    if (linear)
        out.frames = dataBytes / blockAlign;
    else if (haveFact)
        out.frames = factFrames;
    else if (byteRate > 0)
        out.frames = dataBytes * rate / byteRate;
    else {
        error = "a compressed format without a sample count";
        return false;
    }
    return true;
}

bool ReadOggVorbisHeader(std::span<const std::uint8_t> bytes, AudioFormat& out, std::string& error) {
    const std::uint8_t* b = bytes.data();
    const std::size_t n = bytes.size();
    if (n < 27 || !Tag(b, "OggS")) {
        error = "not an Ogg file";
        return false;
    }
    bool found = false;
    std::uint32_t serial = 0;
    std::uint64_t lastGranule = 0;
    std::size_t at = 0;
    while (at + 27 <= n && Tag(b + at, "OggS")) {
        const std::uint8_t* page = b + at;
        const std::uint8_t segments = page[26];
        if (at + 27 + segments > n) break;
        std::size_t bodySize = 0;
        // The segment table holds the length of each piece of the body: entries 255, 255 and 10
        // make a body of 520 bytes.
        for (int i = 0; i < segments; ++i) bodySize += page[27 + i];
        const std::size_t body = at + 27 + segments;
        const bool complete = body + bodySize <= n;
        const std::uint64_t granule = U64(page + 6);
        const std::uint32_t pageSerial = U32(page + 14);
        if (!found) {
            // The first page of each stream starts with its identification header.
            const bool firstOfStream = (page[5] & 0x02) != 0;
            // The 16 bytes asked for cover the type byte, the "vorbis" mark, the channel count at
            // 11 and the four rate bytes at 12. Only the first stream that matches is taken; its
            // serial then filters out pages of other streams.
            if (firstOfStream && complete && bodySize >= 16 && page[27 + segments] == 1 &&
                std::memcmp(b + body + 1, "vorbis", 6) == 0) {
                out.channels = b[body + 11];
                out.sampleRate = static_cast<int>(U32(b + body + 12));
                serial = pageSerial;
                found = true;
            }
        } else if (complete && pageSerial == serial && granule != ~std::uint64_t{0}) {
            // A page where no packet ends carries -1; the last whole one gives the length.
            lastGranule = granule;
        }
        // A file cut off inside a page keeps the length given by the last whole page before it.
        if (!complete) break;
        at = body + bodySize;
    }
    if (!found) {
        error = "no Vorbis stream in the Ogg file";
        return false;
    }
    // A rate too large for int turns negative in the cast above and is refused here as well.
    if (out.channels == 0 || out.sampleRate <= 0) {
        error = "the Vorbis header has no channels or sample rate";
        return false;
    }
    out.frames = lastGranule;
    return true;
}

}  // namespace engine
