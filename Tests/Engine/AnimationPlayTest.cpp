// Playing animator states: the default state, frames over time, no restart of
// the playing state, speeds, loops and ends, errors, controller swaps, and
// animators read from documents.
#include <gtest/gtest.h>

#include "AnimationTestSupport.h"
#include "Engine/Resources/Instantiate.h"
#include "Engine/Serialization/Document.h"
#include "Engine/Serialization/DocumentBuilder.h"

using namespace animtest;

namespace {

// The clips and controllers are written to the assets folder before a test loads them. Idle and
// Run each last 0.4 s and loop; Die lasts 0.2 s and has no loop flag, so it ends.
class AnimationPlay : public AnimationTest {
protected:
    AnimationPlay() {
        Write("hero.anim.json", R"({ "sheet": "sheet.png", "clips": {
            "Idle": { "loop": true, "frames": [ { "sprite": "f0", "duration": 0.2 }, { "sprite": "f1", "duration": 0.2 } ] },
            "Run": { "loop": true, "frames": [ { "sprite": "f0", "duration": 0.1 }, { "sprite": "f1", "duration": 0.1 },
                                               { "sprite": "f2", "duration": 0.1 }, { "sprite": "f3", "duration": 0.1 } ] },
            "Die": { "frames": [ { "sprite": "f2", "duration": 0.1 }, { "sprite": "f3", "duration": 0.1 } ] } } })");
        // Run and Dash share one clip and differ only in speed, so a test can tell the state's own
        // speed from the clip's timing. A state given as a bare string names just its clip.
        Write("hero.controller.json", R"({ "default": "Idle", "states": {
            "Idle": { "clip": "hero.anim.json#Idle" },
            "Run": { "clip": "hero.anim.json#Run", "speed": 1 },
            "Dash": { "clip": "hero.anim.json#Run", "speed": 2 },
            "Die": "hero.anim.json#Die" } })");
        // This controller has no Run state, and its default opens on f2 where the hero's opens on
        // f0, so a swap shows in both the state names and the sprite.
        Write("door.controller.json", R"({ "default": "Closed", "states": {
            "Closed": "hero.anim.json#Die", "Open": "hero.anim.json#Run" } })");
    }
};

}  // namespace

TEST_F(AnimationPlay, DefaultStateShowsAtOnceAndFramesFollowTheClock) {
    Animator* a = Animated("hero.controller.json");
    EXPECT_EQ(a->currentStateName(), "Idle");
    EXPECT_EQ(SpriteOf(*a), "f0");  // before the first frame: the creation shows the default state
    ASSERT_TRUE(a->Play("Run"));
    struct Case {
        int frames;  // cumulative
        const char* sprite;
    };
    // Each count lands in the middle of a sprite's 0.1 s (6 frames), away from the edges where
    // rounding could pick either neighbour. 9 frames are 0.15 s, inside f1; 27 are 0.45 s, which
    // wraps to 0.05 s and shows f0 again.
    for (Case c : {Case{3, "f0"}, {9, "f1"}, {15, "f2"}, {21, "f3"}, {27, "f0"}, {33, "f1"}}) {
        // The counts are cumulative, so only the difference from the world's own frame count is
        // stepped: 3 first, then 6 each time.
        Steps(c.frames - static_cast<int>(world_.time().frameCount));
        EXPECT_EQ(SpriteOf(*a), c.sprite) << "after " << c.frames << " frames";
    }
    EXPECT_TRUE(errors_.empty());
}

TEST_F(AnimationPlay, PlayingThePlayingStateDoesNotRestartIt) {
    Animator* a = Animated("hero.controller.json");
    a->Play("Run");
    Steps(9);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(a->Play("Run"));  // as a game asks every frame tick while running
        Steps(1);
    }
    // 9 steps plus 3 in the loop make 12, about 0.2 s. Had each Play restarted the state, only the
    // last single step would be left here.
    EXPECT_NEAR(a->stateTime(), After(12), 1e-9);

    a->Play("Idle");  // another state starts from its beginning
    EXPECT_EQ(a->currentStateName(), "Idle");
    EXPECT_EQ(a->stateTime(), 0);
    Steps(3);
    // Run was left at about 0.2 s. Coming back starts it from zero, so a state keeps no memory of
    // where it was left.
    a->Play("Run");
    EXPECT_EQ(a->stateTime(), 0);
    EXPECT_EQ(SpriteOf(*a), "f0");
}

TEST_F(AnimationPlay, PlayAtANormalizedTimeAlwaysRestarts) {
    Animator* a = Animated("hero.controller.json");
    a->Play("Run");
    Steps(9);
    // Passing a time, even 0, forces a restart of the state already playing, unlike the call with
    // the name alone.
    ASSERT_TRUE(a->Play("Run", 0));
    EXPECT_EQ(a->stateTime(), 0);
    EXPECT_EQ(SpriteOf(*a), "f0");
    // The time is a fraction of the clip's length: 0.5 of Run's 0.4 s is 0.2 s, the moment f2
    // begins.
    ASSERT_TRUE(a->Play("Run", 0.5f));
    EXPECT_NEAR(a->stateTime(), 0.2, 1e-6);
    EXPECT_NEAR(a->normalizedTime(), 0.5f, 1e-6);
    EXPECT_EQ(SpriteOf(*a), "f2");  // the pose is shown at once, not a frame later
}

TEST_F(AnimationPlay, SpeedsMultiplyAndZeroPausesUntilResumed) {
    Animator* a = Animated("hero.controller.json");
    a->Play("Dash");  // the state's own speed is 2
    Steps(6);
    // 6 steps at the state's speed of 2 advance the clip as far as 12 steps at normal speed.
    EXPECT_NEAR(a->stateTime(), After(12), 1e-9);
    a->SetSpeed(0);
    Steps(30);
    EXPECT_NEAR(a->stateTime(), After(12), 1e-9);
    // Speed 0 holds the time but does not count as the end of the clip, so the state still reports
    // that it is playing.
    EXPECT_TRUE(a->isPlaying());
    // The animator's speed multiplies the state's: 0.5 times 2 is 1, so these 6 steps add 6 and
    // the total goes from 12 to 18.
    a->SetSpeed(0.5f);
    Steps(6);
    EXPECT_NEAR(a->stateTime(), After(18), 1e-9);
}

TEST_F(AnimationPlay, LoopsWrapAndAnEndedClipHoldsItsLastFrame) {
    Animator* a = Animated("hero.controller.json");
    a->Play("Run");  // 0.4 s, looping
    Steps(33);
    // 33 steps are 0.55 s. The state time wraps to 0.15 s, inside f1, while the normalized time
    // keeps counting passes and reads about 1.375.
    EXPECT_NEAR(a->stateTime(), After(33) - 0.4, 1e-6);
    EXPECT_NEAR(a->normalizedTime(), After(33) / 0.4, 1e-5);
    EXPECT_EQ(SpriteOf(*a), "f1");
    EXPECT_TRUE(a->isPlaying());

    a->Play("Die");  // 0.2 s, not looping
    // 9 steps are 0.15 s, in Die's second and last frame but short of its 0.2 s end. The 6 steps
    // that follow reach 0.25 s and pass it.
    Steps(9);
    EXPECT_EQ(SpriteOf(*a), "f3");
    EXPECT_TRUE(a->isPlaying());
    Steps(6);
    EXPECT_FALSE(a->isPlaying());
    // Time past the end is cut off: the state time stays at the clip's 0.2 s and the normalized
    // time at 1, however many steps follow.
    EXPECT_FLOAT_EQ(a->normalizedTime(), 1);
    EXPECT_DOUBLE_EQ(a->stateTime(), 0.2);
    Steps(20);
    EXPECT_EQ(SpriteOf(*a), "f3");
    EXPECT_EQ(a->currentStateName(), "Die");

    a->Play("Die");  // still the playing state: an ended clip stays ended
    EXPECT_FALSE(a->isPlaying());
    a->Play("Die", 0);
    EXPECT_TRUE(a->isPlaying());
    EXPECT_EQ(SpriteOf(*a), "f2");
}

TEST_F(AnimationPlay, UnknownStateLogsOneErrorAndChangesNothing) {
    Animator* a = Animated("hero.controller.json", "Hero");
    a->Play("Run");
    Steps(3);
    // Errors logged so far are dropped, so that the count below covers this one call to Play.
    errors_.clear();
    EXPECT_FALSE(a->Play("Jmp"));
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("'Hero'"), std::string::npos) << errors_[0];
    EXPECT_NE(errors_[0].find("'Jmp'"), std::string::npos) << errors_[0];
    EXPECT_EQ(a->currentStateName(), "Run");
    Steps(3);
    // 3 steps before the failed call and 3 after it give 6: the refused Play neither restarted nor
    // paused Run.
    EXPECT_NEAR(a->stateTime(), After(6), 1e-9);

    // An animator without a controller says so, and plays nothing.
    Object* bare = world_.CreateObject("Bare");
    auto* b = bare->AddComponent<Animator>();
    errors_.clear();
    EXPECT_FALSE(b->Play("Run"));
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("no controller"), std::string::npos) << errors_[0];
    EXPECT_EQ(b->currentStateName(), "");
    EXPECT_FALSE(b->isPlaying());
    // No expectation follows: the point is that a world can step an animator that has no state to
    // advance.
    Steps(2);
}

TEST_F(AnimationPlay, SwappingTheControllerStartsItsDefaultState) {
    Animator* a = Animated("hero.controller.json");
    a->Play("Run");
    Steps(5);
    ASSERT_TRUE(a->SetController("door.controller.json"));
    EXPECT_EQ(a->currentStateName(), "Closed");
    // The new controller's default starts from zero and shows its sprite before any step, as the
    // first controller did when it was set.
    EXPECT_EQ(a->stateTime(), 0);
    EXPECT_EQ(SpriteOf(*a), "f2");
    EXPECT_FALSE(a->HasState("Run"));
    EXPECT_TRUE(a->HasState("Open"));

    Steps(3);
    ASSERT_TRUE(a->SetController("door.controller.json"));  // the one it has: no restart
    EXPECT_NEAR(a->stateTime(), After(3), 1e-9);

    errors_.clear();
    // A failed load must leave the old controller and its state in place, which the checks on the
    // name and state below confirm.
    EXPECT_FALSE(a->SetController("missing.controller.json"));
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("missing.controller.json"), std::string::npos) << errors_[0];
    EXPECT_EQ(a->currentStateName(), "Closed");
    EXPECT_EQ(a->controller()->name(), "door.controller.json");

    // A clips file serves as a controller: one state per clip, "Idle" first.
    ASSERT_TRUE(a->SetController("hero.anim.json"));
    EXPECT_EQ(a->currentStateName(), "Idle");
    EXPECT_TRUE(a->Play("Die"));
}

TEST_F(AnimationPlay, InactiveObjectsAndDisabledAnimatorsDoNotAdvance) {
    Animator* a = Animated("hero.controller.json");
    a->Play("Run");
    Steps(3);
    a->gameObject().SetActive(false);
    Steps(10);
    a->gameObject().SetActive(true);
    Steps(3);
    // The 10 steps spent inactive add nothing and are not caught up later: 3 before and 3 after
    // make 6. The same holds for the disabled animator below, whose single extra step makes 7.
    EXPECT_NEAR(a->stateTime(), After(6), 1e-9);
    a->SetEnabled(false);
    Steps(10);
    a->SetEnabled(true);
    Steps(1);
    EXPECT_NEAR(a->stateTime(), After(7), 1e-9);
}

TEST_F(AnimationPlay, ReadFromADocumentAndCopied) {
    Document doc;
    std::string error;
    // Parsing only fills the document; the objects and the controller they name come into being in
    // LoadDocument.
    ASSERT_TRUE(ParseDocument(R"({ "objects": [ { "name": "Door", "components": [
        { "type": "SpriteRenderer" },
        { "type": "Animator", "fields": { "controller": "door.controller.json", "speed": 0.5 } } ] } ] })",
                              "door.json", doc, error))
        << error;
    ASSERT_TRUE(LoadDocument(world_, doc));
    Object* door = world_.Find("Door");
    ASSERT_NE(door, nullptr);
    auto* a = door->GetComponent<Animator>();
    ASSERT_NE(a, nullptr);
    // Loading the fields is enough to start the default state and show its sprite, with no Play
    // call and no step.
    EXPECT_EQ(a->currentStateName(), "Closed");
    EXPECT_EQ(SpriteOf(*a), "f2");
    EXPECT_FLOAT_EQ(a->speed(), 0.5f);
    // At the document's speed of 0.5, 6 steps move the state by 3.
    Steps(6);
    EXPECT_NEAR(a->stateTime(), After(3), 1e-9);

    // The source is already part way through Closed. The copy takes over its controller and speed
    // but starts the default state from zero.
    Object* copy = Instantiate(world_, *door);
    ASSERT_NE(copy, nullptr);
    auto* c = copy->GetComponent<Animator>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->controller(), a->controller());  // the loaded asset is shared, not read again
    EXPECT_EQ(c->currentStateName(), "Closed");
    EXPECT_EQ(c->stateTime(), 0);
    EXPECT_FLOAT_EQ(c->speed(), 0.5f);
}

TEST_F(AnimationPlay, ABrokenControllerInADocumentNamesTheFile) {
    // The clips file exists but has no clip called Nope, so the fault lies in the controller's
    // reference and not in a missing file.
    Write("broken.controller.json", R"({ "default": "Closed", "states": { "Closed": "hero.anim.json#Nope" } })");
    Document doc;
    std::string error;
    // This succeeds because the document itself is well formed; the controller's bad reference
    // comes to light on loading.
    ASSERT_TRUE(ParseDocument(R"({ "objects": [ { "name": "Door", "components": [
        { "type": "Animator", "fields": { "controller": "broken.controller.json" } } ] } ] })",
                              "door.json", doc, error));
    EXPECT_FALSE(LoadDocument(world_, doc));
    // The messages are joined because the four names may be spread over several log lines.
    // Together they must lead from the document to the controller, its state and the clip.
    std::string all;
    for (auto& e : errors_) all += e + "\n";
    EXPECT_NE(all.find("door.json"), std::string::npos) << all;
    EXPECT_NE(all.find("broken.controller.json"), std::string::npos) << all;
    EXPECT_NE(all.find("'Closed'"), std::string::npos) << all;
    EXPECT_NE(all.find("'Nope'"), std::string::npos) << all;
}
