// The SDL_mixer backend, through SDL's "dummy" audio driver (this machine has
// no sound card), and the fall-back to silence when no device opens.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <iterator>
#include <string>
#include <vector>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioClipAssets.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Tests/TempPath.h"

using namespace engine;

namespace {

// Sets SDL's audio driver for one test.
class AudioDriver {
public:
    // SDL reads the variable when audio starts, so each test builds this before it opens the
    // device. Being declared first, it is also destroyed last, after the world.
    explicit AudioDriver(const char* driver) {
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old;
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~AudioDriver() {
        // An empty old_ stands for nothing to put back, so the variable is removed.
        if (old_.empty())
            unsetenv("SDL_AUDIODRIVER");
        else
            setenv("SDL_AUDIODRIVER", old_.c_str(), 1);
    }

private:
    std::string old_;
};

struct ErrorLines {
    std::vector<std::string> lines;
    // The sink captures this, so the object must stay where it was built. lines has to be declared
    // first, since the sink may be called as soon as it is installed. Nothing is passed on to the
    // previous sink, so other levels are dropped meanwhile.
    Log::Sink previous = Log::SetSink([this](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) lines.emplace_back(text);
    });
    ~ErrorLines() { Log::SetSink(previous); }
};

std::shared_ptr<const AudioClip> FixtureClip(std::vector<std::uint8_t> bytes) {
    std::string error;
    auto clip = AudioClip::FromBytes(std::move(bytes), "clip", error);
    // EXPECT rather than ASSERT, which cannot be used in a function that returns a value; on
    // failure the caller gets a null clip to check.
    EXPECT_TRUE(clip) << error;
    return clip;
}

std::vector<std::uint8_t> Tone() {
    std::ifstream in(FLOORBOUND_FIXTURES "/Audio/tone.ogg", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// 0.1 s of 16-bit mono silence at 8 kHz.
std::vector<std::uint8_t> ShortWav() {
    std::vector<std::uint8_t> b = {'R', 'I', 'F', 'F', 0,  0, 0,   0,   'W', 'A',  'V',  'E',  'f', 'm',  't',
                                   ' ', 16,  0,   0,   0,  1, 0,   1,   0,   0x40, 0x1F, 0,    0,   0x80, 0x3E,
                                   0,   0,   2,   0,   16, 0, 'd', 'a', 't', 'a',  0x40, 0x06, 0,   0};
    // 800 frames of 2 bytes follow the 44-byte header, so the RIFF size patched in below is 1644 -
    // 8 = 1636.
    b.resize(b.size() + 1600, 0);
    const auto riff = static_cast<std::uint32_t>(b.size() - 8);
    for (int i = 0; i < 4; ++i) b[4 + i] = static_cast<std::uint8_t>(riff >> (8 * i));
    return b;
}

}  // namespace

TEST(AudioMixer, NoDeviceMeansSilenceNotAnError) {
    AudioDriver driver("no-such-driver");
    ErrorLines errors;
    World world;
    auto& audio = world.GetSystem<AudioSystem>();
    // A failed open returns false and leaves the silent backend in place without an error line, so
    // sources need no special path for it.
    EXPECT_FALSE(audio.OpenDevice());
    EXPECT_FALSE(audio.deviceOpen());
    EXPECT_STREQ(audio.backend().name(), "silent");
    EXPECT_TRUE(errors.lines.empty());

    // And the game carries on with the same timing.
    auto* source = world.CreateObject("Music")->AddComponent<AudioSource>();
    source->SetClip(AudioClip::Silent("theme", 0.1));
    source->Play();
    for (int i = 0; i < 6; ++i) world.Step();
    EXPECT_FALSE(source->isPlaying());
}

TEST(AudioMixer, PlaysWavAndOggOnTheDevice) {
    AudioDriver driver("dummy");
    ErrorLines errors;
    World world;
    auto& audio = world.GetSystem<AudioSystem>();
    if (!audio.OpenDevice()) GTEST_SKIP() << "SDL has no dummy audio driver here";
    EXPECT_STREQ(audio.backend().name(), "SDL_mixer");

    auto wav = FixtureClip(ShortWav());
    auto ogg = FixtureClip(Tone());
    ASSERT_TRUE(wav && ogg);
    EXPECT_DOUBLE_EQ(wav->length(), 0.1);
    // Start hands back a voice number above 0, or 0 when nothing will sound.
    const int a = audio.backend().Start(wav, 1.0f, false);
    const int b = audio.backend().Start(ogg, 0.5f, true);
    EXPECT_GT(a, 0);
    EXPECT_GT(b, 0);
    EXPECT_NE(a, b);
    audio.backend().Stop(b);
    audio.backend().Stop(b);  // twice is harmless
    EXPECT_EQ(audio.backend().Start(AudioClip::Silent("quiet", 1), 1.0f, false), 0) << "nothing to decode";

    // More sounds at once than the first 32 channels: the mixer grows rather than drop them.
    std::vector<int> loops;
    // Looping keeps the 0.1 s voices from ending by themselves, so all 40 are held at once.
    for (int i = 0; i < 40; ++i) loops.push_back(audio.backend().Start(wav, 1.0f, true));
    for (int v : loops) EXPECT_GT(v, 0);
    for (int v : loops) audio.backend().Stop(v);

    // Sources over the device keep the world clock's timing.
    auto* source = world.CreateObject("Sfx")->AddComponent<AudioSource>();
    source->PlayOneShot(wav);
    source->PlayOneShot(ogg);
    EXPECT_EQ(source->oneShotCount(), 2);
    for (int i = 0; i < 6; ++i) world.Step();
    // The wav's 6 steps are up, while the Ogg clip's 0.5 s needs 30, which the 24 steps below
    // complete.
    EXPECT_EQ(source->oneShotCount(), 1);
    for (int i = 0; i < 24; ++i) world.Step();
    EXPECT_FALSE(source->isPlaying());

    // One device per process: a second world plays silently meanwhile.
    World other;
    // The first world still holds the device here, so the second open returns false, and that
    // counts as ordinary: no error is logged.
    EXPECT_FALSE(other.GetSystem<AudioSystem>().OpenDevice());
    EXPECT_TRUE(errors.lines.empty());
}

TEST(AudioMixer, AClipThatWillNotDecodeStaysSilentAndIsReportedOnce) {
    AudioDriver driver("dummy");
    World world;
    auto& audio = world.GetSystem<AudioSystem>();
    if (!audio.OpenDevice()) GTEST_SKIP() << "SDL has no dummy audio driver here";
    // A header that promises Vorbis over pages of noise.
    auto bytes = Tone();
    // The first 200 bytes stay as they are, so the header still parses and FromBytes accepts the
    // clip; the failure waits for the decoder. The cast wraps, so byte 200 becomes 1400 mod 256 =
    // 120.
    for (std::size_t i = 200; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7);
    auto broken = FixtureClip(bytes);
    ASSERT_TRUE(broken);
    ErrorLines errors;
    EXPECT_EQ(audio.backend().Start(broken, 1.0f, false), 0);
    EXPECT_EQ(audio.backend().Start(broken, 1.0f, false), 0);
    // Both calls return 0, but the second adds no line, so a game that keeps playing a bad clip
    // does not flood the log.
    EXPECT_EQ(errors.lines.size(), 1u);
}

TEST(AudioMixer, ClipsTheAssetsLoadAreDecodedAheadAndAFailureIsSaidWhenPlayed) {
    AudioDriver driver("dummy");
    World world;
    auto& audio = world.GetSystem<AudioSystem>();
    if (!audio.OpenDevice()) GTEST_SKIP() << "SDL has no dummy audio driver here";
    const std::filesystem::path dir = TestTempPath("floorbound_mixer_ahead");
    std::filesystem::create_directories(dir);
    auto write = [&](const std::string& name, const std::vector<std::uint8_t>& bytes) {
        // The temporary stream closes before the path is returned, so Load sees a complete file.
        std::ofstream(dir / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                          static_cast<std::streamsize>(bytes.size()));
        return (dir / name).string();
    };
    auto noise = Tone();  // a header that promises Vorbis over pages of noise
    for (std::size_t i = 200; i < noise.size(); ++i) noise[i] = static_cast<std::uint8_t>(i * 7);
    AudioClipAssets::Clear();
    ErrorLines errors;
    std::string error;
    auto ahead = AudioClipAssets::Load(write("ahead.wav", ShortWav()), error);
    auto broken = AudioClipAssets::Load(write("broken.ogg", noise), error);
    ASSERT_TRUE(ahead && broken) << error;

    // Loading queued both for the decoder's thread; neither has been played.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!(audio.backend().Ready(ahead) && audio.backend().Ready(broken)) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(audio.backend().Ready(ahead));
    // Ready means the decoder is through with a clip, not that it succeeded: the broken one is
    // ready too.
    EXPECT_TRUE(audio.backend().Ready(broken));
    EXPECT_TRUE(errors.lines.empty()) << "a clip that will not decode is said when it is played";
    EXPECT_GT(audio.backend().Start(ahead, 1.0f, false), 0);
    EXPECT_EQ(audio.backend().Start(broken, 1.0f, false), 0);
    EXPECT_EQ(audio.backend().Start(broken, 1.0f, false), 0);
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines[0].find("cannot decode clip 'broken'"), std::string::npos) << errors.lines[0];

    // A clip from elsewhere than the assets is decoded when it first starts.
    auto own = FixtureClip(ShortWav());
    // FromBytes queues nothing, so Start has to decode on the spot, and the clip is ready as soon
    // as it returns.
    EXPECT_FALSE(audio.backend().Ready(own));
    EXPECT_GT(audio.backend().Start(own, 1.0f, false), 0);
    EXPECT_TRUE(audio.backend().Ready(own));

    // Clips still queued when the device closes are left undecoded.
    for (int i = 0; i < 8; ++i) AudioClipAssets::Load(write("late" + std::to_string(i) + ".wav", ShortWav()), error);
    audio.SetBackend(nullptr);
    AudioClipAssets::Clear();
}
