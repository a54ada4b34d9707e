// Clips files and controller files: what they read into, the errors an author
// gets for a broken one, the cache, and the clips the game ships.
#include <gtest/gtest.h>

#include <filesystem>

#include "AnimationTestSupport.h"
#include "Engine/Animation/AnimationClipRef.h"

using namespace animtest;

namespace {

// Adds nothing to AnimationTest; the name of its own gives these tests their own suite.
class AnimationAssetsTest : public AnimationTest {};

}  // namespace

// Loads one file with two clips and checks its frames, events and position track. Attack's frames
// last 0.1, 0.15 and 0.05 s, so they start at 0, 0.1 and 0.25 and the clip ends at 0.3; the
// expected times below follow from these.
TEST_F(AnimationAssetsTest, AClipsFileReadsFramesEventsAndTracks) {
    Write("sheet.anim.json", R"({ "clips": {
        "Idle": { "loop": true, "frames": [ { "sprite": "f0", "duration": 0.2 }, { "sprite": "f1" } ] },
        "Attack": { "frames": [ { "sprite": "f1", "duration": 0.1 }, { "sprite": "f2", "duration": 0.15 },
                                { "sprite": "sheet.png#f3", "duration": 0.05 } ],
            "events": [ { "frame": 2, "function": "Attack" }, { "time": 0.05, "function": "Nudge", "string": "1.5,2" },
                        { "time": 0.1, "function": "Kick", "float": 2 }, { "frame": 1, "function": "Count", "int": 3 } ],
            "tracks": { "position": [ { "frame": 1, "value": [0, 1] } ] } } } })");
    std::string error;
    auto set = AnimationAssets::LoadClips("sheet.anim.json", error);
    ASSERT_NE(set, nullptr) << error;
    EXPECT_EQ(set->defaultClip(), "Idle");

    auto idle = set->Find("Idle");
    ASSERT_NE(idle, nullptr);
    EXPECT_TRUE(idle->loop());
    ASSERT_EQ(idle->frames().size(), 2u);
    EXPECT_DOUBLE_EQ(idle->frames()[1].duration, 0.1);  // the default frame duration
    EXPECT_DOUBLE_EQ(idle->length(), 0.3);
    EXPECT_EQ(idle->path(), "sheet.anim.json#Idle");

    // The part after '#' picks one clip out of the file.
    auto attack = AnimationAssets::LoadClip("sheet.anim.json#Attack", error);
    ASSERT_NE(attack, nullptr) << error;
    EXPECT_FALSE(attack->loop());
    // The sum of three rounded durations may miss 0.3 by a hair, hence the tolerance.
    EXPECT_NEAR(attack->length(), 0.3, 1e-12);
    EXPECT_EQ(attack->frames()[2].sprite->name, "f3");
    // 0.12 lies between frame 1's start at 0.1 and frame 2's at 0.25.
    EXPECT_EQ(attack->FrameAt(0.12), 1);
    EXPECT_EQ(attack->FrameAt(0.3), 2);  // the end shows the last frame
    // Events in time order; frame indexes become the frame's start.
    ASSERT_EQ(attack->events().size(), 4u);
    struct Want {
        const char* function;
        double time;
        MethodArgument argument;
    };
    // Kick and Count both fall on 0.1, one by time and one by being on frame 1, and keep their
    // order in the file. The argument's type follows the key used: string, float or int, and
    // monostate when there is none.
    const Want want[] = {{"Nudge", 0.05, std::string("1.5,2")},
                         {"Kick", 0.1, 2.0f},
                         {"Count", 0.1, 3},
                         {"Attack", 0.25, std::monostate{}}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(attack->events()[i].function, want[i].function) << i;
        EXPECT_NEAR(attack->events()[i].time, want[i].time, 1e-12) << i;
        EXPECT_EQ(attack->events()[i].argument, want[i].argument) << i;
    }
    EXPECT_EQ(attack->position().keyCount(), 1u);
    // The key is placed by frame, and frame 1 starts at 0.1.
    EXPECT_DOUBLE_EQ(attack->position().keyTime(0), 0.1);

    // A clip field in a component, as game code holds one.
    AnimationClipRef ref("sheet.anim.json#Attack");
    ASSERT_TRUE(ref.Load(error)) << error;
    EXPECT_EQ(ref->name(), "Attack");
    EXPECT_EQ(ref.clip(), attack);  // cached by path
}

// Gives the loader one broken file after another and looks for the words that lead an author to
// the mistake, such as the clip, the entry and the offending key or value.
TEST_F(AnimationAssetsTest, BrokenClipsFilesNameTheFileTheClipAndTheEntry) {
    struct Case {
        const char* text;
        std::vector<const char*> wanted;
    };
    // Two cases rest on numbers: a single frame without a duration lasts 0.1 s, so an event at 0.5
    // is past the end, and its only index is 0, so 'frame' 1 is out of range.
    const Case cases[] = {
        {R"({ "clips": )", {"sheet.anim.json", "not valid JSON"}},
        {R"({ "frames": [] })", {"sheet.anim.json", "\"clips\""}},
        {R"({ "clips": {} })", {"sheet.anim.json", "no clips"}},
        {R"({ "clips": { "Run": { "frames": [ { "sprite": "nope" } ] } } })", {"clip 'Run'", "frame 0", "nope"}},
        {R"({ "clips": { "Run": { "frames": [ { "sprite": "f0", "duration": 0 } ] } } })", {"clip 'Run'", "duration"}},
        {R"({ "clips": { "Run": { "frames": [ { "sprite": "f0", "durtion": 1 } ] } } })", {"frame 0", "'durtion'"}},
        {R"({ "clips": { "Run": { "loop": "yes", "frames": [ { "sprite": "f0" } ] } } })", {"clip 'Run'", "'loop'"}},
        {R"({ "clips": { "Run": { "loop": true } } })", {"clip 'Run'", "no frames"}},
        {R"({ "clips": { "Run": { "frames": [ { "sprite": "f0" } ],
             "events": [ { "time": 0, "frame": 0, "function": "A" } ] } } })",
         {"event 0", "either 'time' or 'frame'"}},
        {R"({ "clips": { "Run": { "frames": [ { "sprite": "f0" } ],
             "events": [ { "frame": 1, "function": "A" } ] } } })",
         {"event 0", "'frame' 1"}},
        {R"({ "clips": { "Run": { "frames": [ { "sprite": "f0" } ],
             "events": [ { "time": 0, "function": "A", "string": "x", "int": 1 } ] } } })",
         {"event 0", "at most one"}},
        {R"({ "clips": { "Run": { "frames": [ { "sprite": "f0" } ],
             "events": [ { "time": 0.5, "function": "Late" } ] } } })",
         {"event 0 ('Late')", "past the clip's end"}},
        {R"({ "clips": { "Run": { "frames": [ { "sprite": "f0" } ], "events": [ { "time": 0 } ] } } })",
         {"event 0", "'function'"}},
        {R"({ "clips": { "Run": { "length": 1, "tracks": { "position": [ { "time": 0, "value": [1] } ] } } } })",
         {"track 'position', key 0", "2 numbers"}},
        {R"({ "clips": { "Run": { "length": 1, "tracks": { "rotation": [] } } } })", {"tracks", "'rotation'"}},
    };
    for (const Case& c : cases) {
        // Each case rewrites the same path, so the cache is emptied to make sure the new text is
        // read.
        AnimationAssets::Clear();
        Write("sheet.anim.json", c.text);
        std::string error;
        EXPECT_EQ(AnimationAssets::LoadClips("sheet.anim.json", error), nullptr) << c.text;
        // Only fragments are compared, which leaves the rest of the wording free to change.
        for (const char* w : c.wanted) EXPECT_NE(error.find(w), std::string::npos) << "'" << w << "' in: " << error;
        EXPECT_EQ(error.rfind("sheet.anim.json", 0), 0u) << error;  // every message starts with the file
    }
    std::string error;
    EXPECT_EQ(AnimationAssets::LoadClips("absent.anim.json", error), nullptr);
    EXPECT_NE(error.find("absent.anim.json"), std::string::npos) << error;
}

// Builds a controller from states in several files, then one from a clips file alone, then tries
// broken ones. The files written first matter to the later cases: a.anim.json holds two clips and
// one.anim.json a single one.
TEST_F(AnimationAssetsTest, ControllerFilesAndTheirErrors) {
    Write("a.anim.json",
          R"({ "sheet": "sheet.png", "clips": { "Run": { "loop": true, "frames": [ { "sprite": "f0" } ] },
                                           "Jump": { "frames": [ { "sprite": "f1" } ] } } })");
    Write("one.anim.json",
          R"({ "sheet": "sheet.png", "clips": { "Spin": { "loop": true, "frames": [ { "sprite": "f2" } ] } } })");
    // A state is either an object with a clip and a speed or just the clip's path. The default is
    // not the first state, so the check below can't pass by order alone.
    Write("a.controller.json", R"({ "default": "Jump", "states": {
        "Run": { "clip": "a.anim.json#Run", "speed": 1.5 }, "Jump": "a.anim.json#Jump", "Spin": "one.anim.json" } })");
    std::string error;
    auto controller = AnimationAssets::LoadController("a.controller.json", error);
    ASSERT_NE(controller, nullptr) << error;
    EXPECT_EQ(controller->defaultState(), "Jump");
    ASSERT_EQ(controller->states().size(), 3u);
    EXPECT_EQ(controller->states()[0].name, "Run");  // authored order
    EXPECT_FLOAT_EQ(controller->FindState("Run")->speed, 1.5f);
    EXPECT_FLOAT_EQ(controller->FindState("Jump")->speed, 1);
    EXPECT_EQ(controller->FindState("Spin")->clip->name(), "Spin");  // a file of one clip needs no '#'
    EXPECT_EQ(AnimationAssets::LoadController("a.controller.json", error), controller);

    // A clips file as a controller: without "Idle" the first clip starts, unless "default" says otherwise.
    auto shorthand = AnimationAssets::LoadController("a.anim.json", error);
    ASSERT_NE(shorthand, nullptr) << error;
    EXPECT_EQ(shorthand->defaultState(), "Run");
    // Run comes first here, so only the "default" entry can make Jump the start.
    Write("b.anim.json",
          R"({ "sheet": "sheet.png", "default": "Jump", "clips": { "Run": { "frames": [ { "sprite": "f0" } ] },
                                                           "Jump": { "frames": [ { "sprite": "f1" } ] } } })");
    auto chosen = AnimationAssets::LoadController("b.anim.json", error);
    ASSERT_NE(chosen, nullptr) << error;
    EXPECT_EQ(chosen->defaultState(), "Jump");

    struct Case {
        const char* text;
        std::vector<const char*> wanted;
    };
    // "a.anim.json" without '#' fails because it has two clips and nothing says which; "clips" in
    // place of "clip" is named in the error, not ignored.
    const Case cases[] = {
        {R"({ "states": )", {"not valid JSON"}},
        {R"({ "default": "Run" })", {"\"states\""}},
        {R"({ "states": { "Run": "a.anim.json#Run", "Jump": "a.anim.json#Jump" } })", {"'default' is missing"}},
        {R"({ "default": "Walk", "states": { "Run": "a.anim.json#Run" } })", {"'Walk'", "not one of the states"}},
        {R"({ "default": "Run", "states": { "Run": "a.anim.json#Sprint" } })",
         {"state 'Run'", "a.anim.json", "'Sprint'"}},
        {R"({ "default": "Run", "states": { "Run": "gone.anim.json#Run" } })", {"state 'Run'", "gone.anim.json"}},
        {R"({ "default": "Run", "states": { "Run": "a.anim.json" } })", {"state 'Run'", "2 clips"}},
        {R"({ "default": "Run", "states": { "Run": { "clip": "a.anim.json#Run", "speed": "fast" } } })",
         {"state 'Run'", "'speed'"}},
        {R"({ "default": "Run", "states": { "Run": { "clips": "a.anim.json#Run" } } })", {"state 'Run'", "'clips'"}},
    };
    for (const Case& c : cases) {
        Write("bad.controller.json", c.text);
        AnimationAssets::Clear();
        EXPECT_EQ(AnimationAssets::LoadController("bad.controller.json", error), nullptr) << c.text;
        // The controller file comes first in the message even when the fault is in a clips file it
        // refers to, as with gone.anim.json.
        EXPECT_EQ(error.rfind("bad.controller.json: ", 0), 0u) << error;
        for (const char* w : c.wanted) EXPECT_NE(error.find(w), std::string::npos) << "'" << w << "' in: " << error;
    }
}

// The file is missing at the first load and written before the second, with no Clear between them,
// so a remembered failure would make the second load fail.
TEST_F(AnimationAssetsTest, FailuresAreNotCachedButLoadedAssetsAre) {
    std::string error;
    EXPECT_EQ(AnimationAssets::LoadController("late.anim.json", error), nullptr);
    Write("late.anim.json", R"({ "sheet": "sheet.png", "clips": { "Idle": { "frames": [ { "sprite": "f0" } ] } } })");
    auto first = AnimationAssets::LoadController("late.anim.json", error);
    ASSERT_NE(first, nullptr) << error;
    EXPECT_EQ(AnimationAssets::LoadController("late.anim.json", error), first);
    AnimationAssets::Clear();
    // After Clear the same path gives a different object, so it was the cache that made the two
    // loads before it equal.
    EXPECT_NE(AnimationAssets::LoadController("late.anim.json", error), first);
}

// Reads the real files under Assets/Art instead of written samples, and without the fixture, so it
// sets and resets the sprite root itself.
TEST(AnimationShippedAssets, EveryClipsFileOfTheGameLoads) {
    const std::filesystem::path art = FLOORBOUND_SOURCE_DIR "/Assets/Art";
    if (!std::filesystem::exists(art)) GTEST_SKIP() << "no art yet";
    SpriteAssets::SetAssetsRoot(FLOORBOUND_SOURCE_DIR "/Assets");
    int files = 0;
    for (auto& entry : std::filesystem::directory_iterator(art)) {
        const std::string name = entry.path().filename().string();
        if (!name.ends_with(".anim.json")) continue;
        ++files;
        std::string error;
        // Loading a clips file as a controller makes its clips into states, so one call reaches
        // the frames of them all.
        auto controller = AnimationAssets::LoadController("Art/" + name, error);
        EXPECT_NE(controller, nullptr) << error;
        // EXPECT_NE records a failure and goes on, so a null controller has to be passed over
        // here.
        if (!controller) continue;
        for (auto& state : controller->states())
            for (auto& frame : state.clip->frames()) EXPECT_NE(frame.sprite, nullptr) << name << " " << state.name;
    }
    // Root and cache are static and outlive this test; they are reset before the skip below, which
    // returns at once.
    SpriteAssets::SetAssetsRoot("");
    AnimationAssets::Clear();
    if (files == 0) GTEST_SKIP() << "no clips files yet";
}
