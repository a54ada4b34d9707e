// Sound clip lengths from their headers: WAV written here byte by byte, Ogg
// Vorbis from a fixture; loading by path and through a document field.
#include <gtest/gtest.h>

#include "Tests/TempPath.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioClipAssets.h"
#include "Engine/Audio/AudioClipRef.h"
#include "Engine/Audio/AudioHeaders.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes the low byte first, as RIFF expects; the casts drop the higher bits, so a wider value can
// be passed in.
void Put16(Bytes& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
// Low half first, so 8000 (0x1F40) comes out as 40 1F 00 00.
void Put32(Bytes& b, std::uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
void PutTag(Bytes& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(tag[i]));
}

// The defaults give 4000 frames of 2 bytes at 8000 Hz, half a second. Tests override fields with
// designated initializers, which C++ wants in declaration order, so moving a field can break them.
struct WavSpec {
    std::uint32_t rate = 8000;
    std::uint16_t channels = 1;
    std::uint16_t bits = 16;
    std::uint32_t frames = 4000;
    std::uint16_t formatTag = 1;
    std::uint32_t extraChunkSize = 0;     // a "LIST" chunk before the data, when not 0
    std::int64_t declaredData = -1;       // the data chunk's claimed size; -1: the real one
    std::int64_t factFrames = -1;         // a "fact" chunk, when not negative
    std::uint32_t dataBytesOverride = 0;  // for compressed data: bytes actually written
};

// A RIFF/WAVE file as a recorder would write it.
Bytes Wav(const WavSpec& s) {
    // Bytes in one frame over all channels: 2 channels of 32 bits give 8. With no channels it is
    // 0, and the data chunk comes out empty.
    const std::uint16_t blockAlign = static_cast<std::uint16_t>(s.channels * s.bits / 8);
    const std::uint32_t dataBytes = s.dataBytesOverride ? s.dataBytesOverride : s.frames * blockAlign;
    Bytes b;
    PutTag(b, "RIFF");
    Put32(b, 0);  // patched below
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    // The body size covers the six fields that follow: 2 + 2 + 4 + 4 + 2 + 2.
    Put32(b, 16);
    Put16(b, s.formatTag);
    Put16(b, s.channels);
    Put32(b, s.rate);
    Put32(b, s.rate * blockAlign);
    Put16(b, blockAlign);
    Put16(b, s.bits);
    if (s.factFrames >= 0) {
        PutTag(b, "fact");
        Put32(b, 4);
        Put32(b, static_cast<std::uint32_t>(s.factFrames));
    }
    if (s.extraChunkSize) {
        PutTag(b, "LIST");
        Put32(b, s.extraChunkSize);
        // RIFF chunks start on even offsets, so an odd body gets a pad byte that its size field
        // does not count: size 7 writes 8 bytes. A reader that skips just 7 would miss the data
        // tag.
        b.insert(b.end(), s.extraChunkSize + (s.extraChunkSize & 1), 'x');
    }
    PutTag(b, "data");
    // The claimed size can differ from the bytes written next. The field is signed and 64 bits
    // wide, so 0xFFFFFFFF stays apart from the -1 that asks for the real size.
    Put32(b, s.declaredData >= 0 ? static_cast<std::uint32_t>(s.declaredData) : dataBytes);
    b.insert(b.end(), dataBytes, 0);
    // The RIFF size leaves out its own tag and size field, 8 bytes, and is known once the last
    // chunk is in. The default file has 8044 bytes and stores 8036 at offset 4.
    const std::uint32_t riff = static_cast<std::uint32_t>(b.size() - 8);
    for (int i = 0; i < 4; ++i) b[4 + i] = static_cast<std::uint8_t>(riff >> (8 * i));
    return b;
}

// A file that cannot be opened gives an empty vector, not a failure, so callers have to check what
// they got.
Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, const Bytes& b) {
    fs::create_directories(path.parent_path());
    // The stream is a temporary that closes at the end of the statement, so the bytes have left
    // its buffer before a test loads the file.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

const std::string kTone = FLOORBOUND_FIXTURES "/Audio/tone.ogg";

}  // namespace

TEST(AudioClipWav, LengthFromTheHeaders) {
    struct Case {
        const char* what;
        WavSpec spec;
        int rate, channels;
        std::uint64_t frames;
        double seconds;
    };
    // The unset data size leaves the 8000 bytes really present to go by, 4000 frames of 2 bytes.
    // The compressed case would make 8100 frames by its bytes, but its fact chunk says 16000, one
    // second at 16000 Hz.
    const Case cases[] = {
        {"mono 16-bit", {}, 8000, 1, 4000, 0.5},
        {"stereo 16-bit", {.rate = 44100, .channels = 2, .frames = 22050}, 44100, 2, 22050, 0.5},
        {"8-bit after an odd-sized chunk",
         {.rate = 22050, .bits = 8, .frames = 11025, .extraChunkSize = 7},
         22050,
         1,
         11025,
         0.5},
        {"32-bit float",
         {.rate = 48000, .channels = 2, .bits = 32, .frames = 12000, .formatTag = 3},
         48000,
         2,
         12000,
         0.25},
        {"data size left unset by a streaming recorder", {.declaredData = 0xFFFFFFFF}, 8000, 1, 4000, 0.5},
        {"compressed, counted by its fact chunk",
         {.rate = 16000, .bits = 8, .formatTag = 6, .factFrames = 16000, .dataBytesOverride = 8100},
         16000,
         1,
         16000,
         1.0},
    };
    for (const Case& c : cases) {
        AudioFormat f;
        std::string error;
        ASSERT_TRUE(ReadWavHeader(Wav(c.spec), f, error)) << c.what << ": " << error;
        EXPECT_EQ(f.sampleRate, c.rate) << c.what;
        EXPECT_EQ(f.channels, c.channels) << c.what;
        EXPECT_EQ(f.frames, c.frames) << c.what;
        EXPECT_DOUBLE_EQ(f.seconds(), c.seconds) << c.what;
    }
}

TEST(AudioClipWav, BrokenFilesAreRefusedWithAReason) {
    Bytes noData = Wav({});
    noData.resize(12 + 8 + 16);  // RIFF header and the fmt chunk only
    Bytes noChannels = Wav({.channels = 0});
    Bytes shortFmt = Wav({});
    // Offset 16 is the low byte of the fmt size, after the 12-byte RIFF header and the 4-byte tag.
    shortFmt[16] = 8;  // the fmt chunk claims 8 bytes
    Bytes notWave = Wav({});
    notWave[8] = 'A';
    const std::pair<const char*, Bytes> cases[] = {
        {"no data chunk", noData},    {"no channels", noChannels},  {"fmt chunk is too short", shortFmt},
        {"not a RIFF/WAVE", notWave}, {"not a RIFF/WAVE", Bytes{}},
    };
    for (const auto& [reason, bytes] : cases) {
        AudioFormat f;
        std::string error;
        EXPECT_FALSE(ReadWavHeader(bytes, f, error)) << reason;
        EXPECT_NE(error.find(reason), std::string::npos) << reason << " -> " << error;
    }
}

TEST(AudioClipOgg, LengthFromTheLastGranule) {
    const Bytes tone = ReadFile(kTone);
    ASSERT_FALSE(tone.empty()) << kTone;
    AudioFormat f;
    std::string error;
    ASSERT_TRUE(ReadOggVorbisHeader(tone, f, error)) << error;
    EXPECT_EQ(f.sampleRate, 22050);
    EXPECT_EQ(f.channels, 1);
    EXPECT_EQ(f.frames, 11025u);

    // A file cut short counts the pages it still has in full.
    AudioFormat cut;
    // The exact count depends on where the page borders fall, so the test asks just for fewer
    // frames than the whole file has.
    ASSERT_TRUE(ReadOggVorbisHeader(Bytes(tone.begin(), tone.begin() + tone.size() / 2), cut, error)) << error;
    EXPECT_EQ(cut.sampleRate, 22050);
    EXPECT_LT(cut.frames, f.frames);
}

TEST(AudioClipOgg, OtherStreamsAreRefused) {
    Bytes notVorbis = ReadFile(kTone);
    // Guards the write to offset 29 below and also catches a missing fixture, which reads as
    // empty.
    ASSERT_GT(notVorbis.size(), 40u);
    // An Ogg page header is 27 bytes plus one per segment, so the packet begins at 28 with its
    // type byte and the name follows at 29.
    notVorbis[28 + 1] = 'X';  // "vorbis" in the first packet of the first page (one segment)
    const std::pair<const char*, Bytes> cases[] = {
        {"no Vorbis stream", notVorbis}, {"not an Ogg file", Bytes{'R', 'I', 'F', 'F'}}, {"not an Ogg file", Bytes{}}};
    for (const auto& [reason, bytes] : cases) {
        AudioFormat f;
        std::string error;
        EXPECT_FALSE(ReadOggVorbisHeader(bytes, f, error)) << reason;
        EXPECT_NE(error.find(reason), std::string::npos) << reason << " -> " << error;
    }
}

TEST(AudioClipLoad, FilesByContentAndPath) {
    const fs::path dir = TestTempPath("floorbound_audio_clips");
    fs::remove_all(dir);
    WriteFile(dir / "Audio/jump.wav", Wav({.frames = 2000}));
    WriteFile(dir / "Audio/theme.wav", ReadFile(kTone));  // an Ogg file by any other name
    WriteFile(dir / "Audio/notes.wav", Bytes{'h', 'e', 'l', 'l', 'o'});
    // The asset cache outlives a test, so it is emptied before and after; a clip left over could
    // otherwise answer for these files.
    AudioClipAssets::Clear();

    std::string error;
    auto jump = AudioClipAssets::Load((dir / "Audio/jump.wav").string(), error);
    ASSERT_TRUE(jump) << error;
    EXPECT_EQ(jump->name(), "jump");
    EXPECT_DOUBLE_EQ(jump->length(), 0.25);
    EXPECT_EQ(jump->encoding(), AudioClip::Encoding::Wav);
    // Compares the handles, so the second load has to return the same clip object, not an equal
    // one.
    EXPECT_EQ(AudioClipAssets::Load((dir / "Audio/jump.wav").string(), error), jump) << "cached";

    auto theme = AudioClip::Load((dir / "Audio/theme.wav").string(), error);
    ASSERT_TRUE(theme) << error;
    EXPECT_EQ(theme->encoding(), AudioClip::Encoding::OggVorbis);
    EXPECT_DOUBLE_EQ(theme->length(), 0.5);

    // Cleared before each failing load so that the text found below comes from that load.
    error.clear();
    EXPECT_FALSE(AudioClipAssets::Load((dir / "Audio/notes.wav").string(), error));
    EXPECT_NE(error.find("notes.wav"), std::string::npos) << error;
    EXPECT_NE(error.find("not a WAV or Ogg Vorbis file"), std::string::npos) << error;
    error.clear();
    EXPECT_FALSE(AudioClipAssets::Load((dir / "Audio/missing.wav").string(), error));
    EXPECT_NE(error.find("missing.wav"), std::string::npos) << error;
    // A folder by a sound's name: nothing to read, and its size is no file's.
    fs::create_directories(dir / "Audio/folder.wav");
    error.clear();
    EXPECT_FALSE(AudioClipAssets::Load((dir / "Audio/folder.wav").string(), error));
    EXPECT_NE(error.find("cannot read sound file"), std::string::npos) << error;
    // An empty file can be read, so the refusal is about its format, unlike the folder above.
    const Bytes empty;
    WriteFile(dir / "Audio/empty.wav", empty);
    error.clear();
    EXPECT_FALSE(AudioClipAssets::Load((dir / "Audio/empty.wav").string(), error));
    EXPECT_NE(error.find("not a WAV or Ogg Vorbis file"), std::string::npos) << error;
    AudioClipAssets::Clear();
}

TEST(AudioClipLoad, DocumentFieldLoadsItsPath) {
    const fs::path dir = TestTempPath("floorbound_audio_ref");
    fs::remove_all(dir);
    WriteFile(dir / "hit.wav", Wav({.frames = 800}));
    AudioClipAssets::Clear();

    std::string error;
    AudioClipRef ref((dir / "hit.wav").string());
    ASSERT_TRUE(ref.Load(error)) << error;
    ASSERT_TRUE(ref);
    EXPECT_DOUBLE_EQ(ref->length(), 0.1);

    AudioClipRef none;
    // Load reports success for an empty path although the ref stays false, so callers must test
    // the ref itself before using the clip.
    EXPECT_TRUE(none.Load(error)) << "an empty path is no clip";
    EXPECT_FALSE(none);

    AudioClipRef missing("Audio/none-such.wav");
    EXPECT_FALSE(missing.Load(error));
    EXPECT_NE(error.find("Audio/none-such.wav"), std::string::npos) << error;
    AudioClipAssets::Clear();
}
