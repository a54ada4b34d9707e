// The audio manager copied from its real template, with silent clips on the world clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Scripts/CombatSystem2D/PowerUpAudioManager.h"
#include "Scripts/Game/ISceneStateReporter.h"
#include "Scripts/Presentation/Audio/AudioManager.h"
#include "Tests/Engine/LogCapture.h"

using namespace engine;

namespace {

// Exercises music changes, looping and one-shot effects and volume updates on the audio managers,
// using silent clips so that only state and timing matter. The fixture captures log output, and
// some tests count its lines to see whether a music request was accepted. Music fades by 0.01 a
// tick, so a full fade takes 100 steps and a switch between two playing themes takes about 200.
// Looping effects are tracked per owner and live on child objects of the manager, whereas
// one-shots share a single source.
class AudioManagerTest : public ::testing::Test {
protected:
    AudioManagerTest() {
        // The sink captures this fixture, so it may not outlive it. The destructor body puts the
        // old sink back before any member, the world included, is destroyed.
        previous_ = Log::SetSink([this](LogLevel level, std::string_view m) {
            (level == LogLevel::Error ? errors : lines).emplace_back(m);
        });
    }
    ~AudioManagerTest() override { Log::SetSink(std::move(previous_)); }

    World world;
    std::vector<std::string> lines, errors;
    // Thirty seconds is longer than any of these tests plays music, so a theme never reaches its
    // end while its state is being checked.
    AudioClipRef themeA{AudioClip::Silent("ThemeA", 30)};
    AudioClipRef themeB{AudioClip::Silent("ThemeB", 30)};
    AudioClipRef saw{AudioClip::Silent("Saw", 1)};

    // The first call makes the instance. If that fails, the last logged error becomes the failure
    // text and the caller receives null.
    AudioManager* Manager() {
        AudioManager* m = AudioManager::instance();
        EXPECT_NE(m, nullptr) << (errors.empty() ? "" : errors.back());
        return m;
    }
    AudioSource& Music() { return *AudioManager::instance()->audioSourceMusic; }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Step();
    }
    // Matches whole log lines, not parts of them.
    int Count(const std::string& line) const { return static_cast<int>(std::count(lines.begin(), lines.end(), line)); }

private:
    Log::Sink previous_;
};

}  // namespace

TEST_F(AudioManagerTest, InstanceIsCopiedOnceFromItsTemplateAndADuplicateRemovesItself) {
    AudioManager* m = Manager();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(AudioManager::instance(), m);
    ASSERT_TRUE(m->audioSourceMusic);
    ASSERT_TRUE(m->audioSourceSfx);
    EXPECT_NE(m->audioSourceMusic.get(), m->audioSourceSfx.get());
    EXPECT_TRUE(m->gameObject().persistent());
    EXPECT_EQ(m->_musicVolume, 1.0f) << "volumes applied at creation";

    Object* duplicate = world.CreateObject("AudioManager (scene)");
    duplicate->AddComponent<AudioManager>();
    // The duplicate is marked while it is being added, and FindAll leaves it out at once, with no
    // step in between.
    EXPECT_TRUE(duplicate->markedForRemoval());
    EXPECT_EQ(world.FindAll<AudioManager>().size(), 1u);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(AudioManagerTest, SwitchingMusicFadesDownThenFadesUpInSilenceThenPlays) {
    AudioManager* m = Manager();
    m->PlayMusic(themeA);
    EXPECT_EQ(Music().clip(), themeA.clip());
    EXPECT_TRUE(Music().isPlaying()) << "the first music starts at once";
    EXPECT_TRUE(Music().loop());
    EXPECT_EQ(Count("currentMusic ThemeA"), 1);
    // The first theme plays from the start but fades up from silence: 50 ticks of 0.01 give 0.5,
    // and 105 ticks would pass 1, so the volume stops there.
    Steps(50);
    EXPECT_NEAR(Music().volume(), 0.5f, 0.02f) << "0.01 per frame tick";
    Steps(55);
    EXPECT_EQ(Music().volume(), 1.0f);

    m->PlayMusic(themeB);
    EXPECT_EQ(Count("ChangeMusicEffect"), 1);
    EXPECT_EQ(Count("currentMusic ThemeB"), 1);
    // currentMusic names the requested theme straight away, while the source keeps the old clip
    // until the fade-down is over.
    EXPECT_EQ(m->currentMusic.clip(), themeB.clip());
    // From full volume, 60 ticks take away 0.6 and leave 0.4.
    Steps(60);
    EXPECT_EQ(Music().clip(), themeA.clip()) << "the old music fades down first";
    EXPECT_NEAR(Music().volume(), 0.4f, 0.02f);
    // Step 105 of the switch: the 100-tick fade-down is done, the clip has been swapped and the
    // fade-up has only begun.
    Steps(45);
    EXPECT_EQ(Music().clip(), themeB.clip());
    EXPECT_FALSE(Music().isPlaying()) << "the fade-up runs in silence";
    Steps(50);
    EXPECT_FALSE(Music().isPlaying());
    EXPECT_NEAR(Music().volume(), 0.5f, 0.05f);
    // By step 215 both fades are complete, so playback starts and no routine is left running.
    Steps(60);
    EXPECT_TRUE(Music().isPlaying());
    EXPECT_EQ(Music().volume(), 1.0f);
    EXPECT_EQ(world.routines().runningCount(), 0u);
}

TEST_F(AudioManagerTest, TheSameClipChangesNothingEvenAfterStopMusicSilencedIt) {
    AudioManager* m = Manager();
    m->PlayMusic(themeA);
    Steps(120);
    const double playedFor = Music().time();
    m->PlayMusic(themeA);
    EXPECT_EQ(Count("currentMusic ThemeA"), 1);
    EXPECT_EQ(Music().time(), playedFor) << "not restarted";

    m->StopMusic();
    // StopMusic() fades out instead of cutting off, so 110 steps cover its 100 ticks.
    Steps(110);
    EXPECT_EQ(Music().volume(), 0.0f);
    EXPECT_EQ(Music().clip(), themeA.clip()) << "the clip stays on the source";
    // The request is compared with the current clip, not with what can be heard, so asking for the
    // silenced theme does nothing.
    m->PlayMusic(themeA);
    Steps(60);
    EXPECT_EQ(Music().volume(), 0.0f) << "still silent";

    m->PlayMusic(themeB);  // a different clip brings the music back
    // 110 steps are enough here, against about 200 for a normal switch, because the volume is
    // already 0 and only the fade-up takes time.
    Steps(110);
    EXPECT_EQ(Music().clip(), themeB.clip());
    EXPECT_TRUE(Music().isPlaying());
    EXPECT_EQ(Music().volume(), 1.0f);
}

TEST_F(AudioManagerTest, OneLoopPerOwnerUntilStoppedOrASceneLoadStarts) {
    AudioManager* m = Manager();
    Object* chainsaw = world.CreateObject("Chainsaw");
    Object* laser = world.CreateObject("Laser");
    m->sfxVolume = 0.5f;
    m->PlaySfx(*chainsaw, saw, true);
    // A repeated request from the same owner adds no second loop. The laser below gets its own for
    // the same clip, since loops are kept by owner id.
    m->PlaySfx(*chainsaw, saw, true);
    ASSERT_EQ(m->audioLoops.size(), 1u);
    AudioSource* loop = m->audioLoops[0].audioSource.get();
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(m->audioLoops[0].instanceId, std::to_string(chainsaw->id()));
    EXPECT_EQ(loop->gameObject().name(), "SfxSaw_" + std::to_string(chainsaw->id()));
    EXPECT_EQ(loop->gameObject().parent(), &m->gameObject());
    EXPECT_TRUE(loop->loop());
    EXPECT_EQ(loop->volume(), 0.5f);
    m->PlaySfx(*laser, saw, true);
    EXPECT_EQ(m->audioLoops.size(), 2u);
    // Two seconds against a one-second clip.
    Steps(120);  // past the clip's length: loops keep going and PurgeSfx keeps them
    m->PurgeSfx();
    EXPECT_EQ(m->audioLoops.size(), 2u);

    // A handle is taken because the loop's object is gone after the next step, when the raw
    // pointer may no longer be used.
    Handle<Object> chainsawLoop(&loop->gameObject());
    // An empty clip still stops this owner's loop, and the laser's entry is left alone.
    m->StopSfx(*chainsaw, AudioClipRef());
    EXPECT_EQ(m->audioLoops.size(), 1u);
    EXPECT_FALSE(loop->isPlaying());
    m->StopSfx(*chainsaw, saw);  // none left for it: nothing
    Steps(1);
    EXPECT_FALSE(chainsawLoop);

    m->PlaySfx(*chainsaw, saw, true);
    // The notice goes through the interface, as it would to any reporter in the scene. It clears
    // the loops of both owners, and their objects disappear on the following step.
    for (ISceneStateReporter* r : world.FindAll<ISceneStateReporter>()) r->OnLoadSceneStart();
    EXPECT_TRUE(m->audioLoops.empty());
    Steps(1);
    EXPECT_EQ(m->gameObject().transform().childCount(), 2u) << "only the two template sources remain";
}

TEST_F(AudioManagerTest, OneShotsShareTheEffectsSourceAndMissingClipsAreIgnored) {
    AudioManager* m = Manager();
    AudioSource& sfx = *m->audioSourceSfx;
    m->PlaySfx(saw);
    // A list plays one of its clips, not all of them, so the three calls add up to 1 + 1 + 1 = 3
    // one-shots.
    m->PlaySfx(std::vector<AudioClipRef>{saw, saw});
    Object* owner = world.CreateObject("Owner");
    m->PlaySfx(*owner, saw, false);
    EXPECT_EQ(sfx.oneShotCount(), 3);
    EXPECT_TRUE(m->audioLoops.empty());
    m->PlaySfx(AudioClipRef());
    m->PlaySfx(std::vector<AudioClipRef>{});
    // Even with looping requested, a missing clip must not leave an entry in audioLoops.
    m->PlaySfx(*owner, AudioClipRef(), true);
    m->PlayMusic(std::vector<AudioClipRef>{});
    m->PlayMusic(AudioClipRef());
    EXPECT_EQ(sfx.oneShotCount(), 3);
    EXPECT_TRUE(m->audioLoops.empty());
    EXPECT_FALSE(Music().clip());
}

// Set by a frame tick, heard by the sources in that same frame.
TEST_F(AudioManagerTest, VolumeChangesReachTheSourcesWithinTheFrame) {
    struct Slider : Component {
        void Update() override {
            if (AudioManager* m = AudioManager::instance()) {
                m->musicVolume = 0.3f;
                m->sfxVolume = 0.6f;
            }
        }
    };
    AudioManager* m = Manager();
    world.CreateObject("Options")->AddComponent<Slider>();
    world.Step();
    EXPECT_EQ(m->audioSourceMusic->volume(), 0.3f);
    EXPECT_EQ(m->audioSourceSfx->volume(), 0.6f);
    EXPECT_EQ(m->_musicVolume, 0.3f);
    EXPECT_EQ(m->_sfxVolume, 0.6f);
}

TEST_F(AudioManagerTest, PowerUpVariantChoosesMusicLoopingAndHasNoTemplateOfItsOwn) {
    EXPECT_EQ(CombatSystem2D::PowerUpAudioManager::instance(), nullptr);
    EXPECT_FALSE(errors.empty()) << "the template it copies carries only an AudioManager";
    errors.clear();

    Object* o = world.CreateObject("PowerUpAudio");
    auto* music = world.CreateObject("Music", o)->AddComponent<AudioSource>();
    // The music source is assigned inside the construction bracket, so it is in place by the time
    // EndConstruction() runs.
    world.BeginConstruction();
    auto* m = o->AddComponent<CombatSystem2D::PowerUpAudioManager>();
    m->audioSourceMusic = music;
    world.EndConstruction();
    m->PlayMusic(themeA, false);
    EXPECT_FALSE(music->loop());
    EXPECT_FALSE(m->loopMusic);
    // Leaving out the second argument turns looping back on. The flag changes at once, the source
    // only when the clip is swapped.
    m->PlayMusic(themeB);
    EXPECT_TRUE(m->loopMusic);
    // Leaves room for 200 ticks of fading, down and up again.
    Steps(220);
    EXPECT_EQ(music->clip(), themeB.clip());
    EXPECT_TRUE(music->loop()) << "the change applies loopMusic";
    EXPECT_TRUE(music->isPlaying());
    Object* owner = world.CreateObject("Saw");
    m->PlaySfx(*owner, saw, true);
    m->OnStartLoadNewLevel();
    EXPECT_TRUE(m->audioLoops.empty());
    EXPECT_EQ(CombatSystem2D::PowerUpAudioManager::instance(), m) << "found in the scene";
}
