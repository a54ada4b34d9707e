// Audio sources on the world clock, with the silent backend (what headless runs
// get) and with a backend that writes down what it is asked to do.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Audio/AudioBackend.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Core/World.h"
#include "Engine/Resources/Instantiate.h"

using namespace engine;

namespace {

class AudioSourceTest : public ::testing::Test {
protected:
    World world;
    // Members are initialised in the order declared, and the object needs the world just as the
    // source needs the object, so this order must stay.
    Object* object = world.CreateObject("Speaker");
    AudioSource* source = object->AddComponent<AudioSource>();
    std::shared_ptr<const AudioClip> jump = AudioClip::Silent("jump", 0.5);   // 30 frames
    std::shared_ptr<const AudioClip> coin = AudioClip::Silent("coin", 0.25);  // 15 frames

    // One step is 1/60 s of world time, the unit in which the tests below count.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Step();
    }
};

}  // namespace

TEST_F(AudioSourceTest, PlaysUntilItsLengthHasPassedInWorldTime) {
    source->SetClip(jump);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    Steps(15);
    EXPECT_NEAR(source->time(), 0.25, 1e-9);
    Steps(14);
    EXPECT_TRUE(source->isPlaying()) << "29 frames into a 30-frame clip";
    // The 30th step ends the clip: time falls back to 0 and the clip stays set, so Play can start
    // it again without SetClip.
    Steps(1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0);
    EXPECT_EQ(source->clip(), jump) << "the clip stays on the source";

    source->Play();  // again, from the start
    Steps(29);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, LoopingKeepsPlayingAndEndsThePassWhenTurnedOff) {
    source->SetClip(jump);
    source->SetLoop(true);
    source->Play();
    Steps(100);
    EXPECT_TRUE(source->isPlaying());
    // 100 steps are 1.667 s; three full passes take 1.5 s, which leaves 0.167 s, or 10 steps, into
    // the fourth.
    EXPECT_NEAR(source->time(), 100.0 / 60 - 3 * 0.5, 1e-9);

    source->SetLoop(false);  // 10 frames into the fourth pass: 20 to go
    // Turning loop off lets the running pass finish instead of cutting it short.
    Steps(19);
    EXPECT_TRUE(source->isPlaying());
    Steps(1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, StopPauseAndClipChange) {
    source->SetClip(jump);
    source->SetLoop(true);
    source->Play();
    Steps(5);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0);

    source->SetLoop(false);
    source->Play();
    Steps(10);
    source->Pause();
    // Paused time does not count: 10 steps before and 20 after make up the clip's 30. A paused
    // source answers false to isPlaying, so isPaused is needed to tell it from a stopped one.
    Steps(100);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    EXPECT_NEAR(source->time(), 10.0 / 60, 1e-9) << "held where it was";
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    Steps(19);
    EXPECT_TRUE(source->isPlaying());
    Steps(1);
    EXPECT_FALSE(source->isPlaying()) << "30 frames of play in all";
    EXPECT_FALSE(source->isPaused());

    source->Play();
    source->SetClip(coin);  // a different clip stops the one playing
    EXPECT_FALSE(source->isPlaying());
    source->SetClip(coin);
    source->Play();
    source->SetClip(coin);  // the same clip changes nothing
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClip) {
    source->SetClip(jump);
    source->SetLoop(true);
    source->Play();
    source->PlayOneShot(coin, 0.5f);
    Steps(5);
    source->PlayOneShot(coin);
    EXPECT_EQ(source->oneShotCount(), 2);
    EXPECT_EQ(source->clip(), jump) << "a one-shot leaves the clip alone";
    // The one-shots began at steps 0 and 5, so they end at 15 and 20; each keeps its own clock
    // even with the same clip.
    Steps(10);
    EXPECT_EQ(source->oneShotCount(), 1) << "the first ended at 15 frames";
    Steps(5);
    EXPECT_EQ(source->oneShotCount(), 0);
    EXPECT_TRUE(source->isPlaying());

    // Without a clip of its own, a source plays while its one-shots do.
    AudioSource* sfx = world.CreateObject("Sfx")->AddComponent<AudioSource>();
    sfx->PlayOneShot(coin);
    // A null clip is ignored, so the count below stays at 1.
    sfx->PlayOneShot(nullptr);
    EXPECT_TRUE(sfx->isPlaying());
    EXPECT_EQ(sfx->oneShotCount(), 1);
    Steps(15);
    EXPECT_FALSE(sfx->isPlaying());
    sfx->PlayOneShot(coin);
    sfx->Stop();
    EXPECT_FALSE(sfx->isPlaying()) << "Stop ends one-shots too";
}

TEST_F(AudioSourceTest, PlayOnAwakeAndDeactivation) {
    // Creation calls are held back until EndConstruction. Without that, the source would come to
    // playOnAwake while it has no clip, and nothing would play.
    world.BeginConstruction();
    Object* music = world.CreateObject("Music");
    AudioSource* s = music->AddComponent<AudioSource>();
    s->SetClip(jump);  // as a document would set it before the creation calls
    s->SetLoop(true);
    world.EndConstruction();
    EXPECT_TRUE(s->isPlaying()) << "playOnAwake is on by default";

    // Moves the time off 0, so that the 0 found after reactivation proves a restart.
    Steps(10);
    music->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    // Play has no effect here; with playOnAwake still on, reactivation starts the clip anyway.
    s->Play();
    EXPECT_FALSE(s->isPlaying()) << "an inactive source does not play";
    music->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->time(), 0) << "enabling again starts from the beginning";

    s->SetEnabled(false);
    EXPECT_FALSE(s->isPlaying());
    s->SetPlayOnAwake(false);
    s->SetEnabled(true);
    EXPECT_FALSE(s->isPlaying());

    source->Play();  // no clip: nothing
    EXPECT_FALSE(source->isPlaying());
}

namespace {

// Writes down every call; voices are numbered from 1.
class JournalBackend final : public AudioBackend {
public:
    // Holds a reference, so the test can read and clear the same vector after the audio system has
    // taken over the backend.
    explicit JournalBackend(std::vector<std::string>& journal) : journal_(journal) {}
    const char* name() const override { return "journal"; }
    int Start(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override {
        // to_string gives six decimals and the cut leaves four characters, so 0.8 reads "0.80" and
        // tiny float errors stay out of the comparison.
        Note("Start " + clip->name() + " " + std::to_string(volume).substr(0, 4) + (loop ? " loop" : ""));
        // Counts up before returning, so the first voice is 1 and not 0, which the device backend
        // returns for no sound.
        return ++last_;
    }
    void Stop(int voice) override { Note("Stop " + std::to_string(voice)); }
    void Pause(int voice) override { Note("Pause " + std::to_string(voice)); }
    void Resume(int voice) override { Note("Resume " + std::to_string(voice)); }
    void SetVolume(int voice, float volume) override {
        Note("Volume " + std::to_string(voice) + " " + std::to_string(volume).substr(0, 4));
    }

private:
    void Note(std::string line) { journal_.push_back(std::move(line)); }
    std::vector<std::string>& journal_;
    int last_ = 0;
};

}  // namespace

TEST_F(AudioSourceTest, BackendHearsPlaybackAndIsStoppedAtTheWorldClocksEnd) {
    std::vector<std::string> journal;
    world.GetSystem<AudioSystem>().SetBackend(std::make_unique<JournalBackend>(journal));
    source->SetClip(jump);
    source->SetVolume(0.8f);
    source->Play();
    source->PlayOneShot(coin, 0.5f);
    source->SetVolume(0.5f);
    source->Pause();
    Steps(3);
    source->UnPause();
    // The volumes are products: 0.8 x 0.5 = 0.40 for the one-shot, then 0.5 x 0.5 = 0.25 once the
    // source is turned down, so a one-shot must keep its own scale. Pause and Resume reach both
    // voices.
    EXPECT_EQ(journal, (std::vector<std::string>{"Start jump 0.80", "Start coin 0.40", "Volume 1 0.50", "Volume 2 0.25",
                                                 "Pause 1", "Pause 2", "Resume 1", "Resume 2"}));

    // The device may run a little behind; the world clock decides when a sound ends.
    journal.clear();
    // The 3 steps taken while paused do not count, so the one-shot ends on the 15th step from here
    // and the clip on the 30th.
    Steps(14);
    EXPECT_TRUE(journal.empty());
    Steps(1);
    EXPECT_EQ(journal, std::vector<std::string>{"Stop 2"}) << "the one-shot's 15 frames are up";
    journal.clear();
    Steps(15);
    EXPECT_EQ(journal, std::vector<std::string>{"Stop 1"});

    // Voices started on a backend that has since been replaced are left alone.
    journal.clear();
    source->Play();
    std::vector<std::string> second;
    world.GetSystem<AudioSystem>().SetBackend(std::make_unique<JournalBackend>(second));
    // The voice was number 3 on the old backend; on the new one that number could belong to
    // another sound, so Stop must send it nothing.
    source->Stop();
    EXPECT_EQ(journal, std::vector<std::string>{"Start jump 0.50"});
    EXPECT_TRUE(second.empty());
}

TEST_F(AudioSourceTest, CopyOfAnObjectKeepsAClipMadeInCode) {
    source->SetClip(jump);
    Object* copy = Instantiate(world, *object);
    ASSERT_NE(copy, nullptr);
    AudioSource* copied = copy->GetComponent<AudioSource>();
    ASSERT_NE(copied, nullptr);
    // A clip from Silent has no file to load again, so the copy has to share the handle itself;
    // the comparison is by pointer.
    EXPECT_EQ(copied->clip(), jump);
}
