// Animation events: fired once per pass with their argument, in time order,
// across a loop's wrap, and safely when an event changes or removes its animator.
#include <gtest/gtest.h>

#include "AnimationTestSupport.h"
#include "Engine/Core/MethodRegistry.h"

using namespace animtest;

namespace {

// Takes the events; writes "what@frame" lines into a list the test owns, so
// the lines outlive an object that an event removes.
class EventProbe : public Component {
public:
    std::vector<std::string>* lines = nullptr;
    void Note(const std::string& what) { lines->push_back(what + "@" + std::to_string(world().time().frameCount)); }

    void Text(std::string s) { Note("Text " + s); }
    void Amount(float f) { Note("Amount " + std::to_string(f)); }
    void Count(int i) { Note("Count " + std::to_string(i)); }
    void Hit(std::string label) { Note(label); }
    void PlayOther() {
        Note("switched");
        GetComponent<Animator>()->Play("Swing");
    }
    void RemoveSelf() { world().DestroyNow(&gameObject()); }
};

ENGINE_REGISTER_METHOD(EventProbe, "AnimTest.Text", &EventProbe::Text)
ENGINE_REGISTER_METHOD(EventProbe, "AnimTest.Amount", &EventProbe::Amount)
ENGINE_REGISTER_METHOD(EventProbe, "AnimTest.Count", &EventProbe::Count)
ENGINE_REGISTER_METHOD(EventProbe, "AnimTest.Hit", &EventProbe::Hit)
ENGINE_REGISTER_METHOD(EventProbe, "AnimTest.PlayOther", &EventProbe::PlayOther)
ENGINE_REGISTER_METHOD(EventProbe, "AnimTest.RemoveSelf", &EventProbe::RemoveSelf)

class AnimationEvents : public AnimationTest {
protected:
    AnimationEvents() {
        // Used as the controller itself: every clip a state, the first ("Swing") the default.
        Write("events.anim.json", R"({ "sheet": "sheet.png", "clips": {
            "Swing": { "loop": true,
                "frames": [ { "sprite": "f0", "duration": 0.1 }, { "sprite": "f1", "duration": 0.1 },
                            { "sprite": "f2", "duration": 0.1 }, { "sprite": "f3", "duration": 0.1 } ],
                "events": [ { "frame": 1, "function": "AnimTest.Text", "string": "1.5,2" },
                            { "time": 0.25, "function": "AnimTest.Amount", "float": 0.5 },
                            { "frame": 3, "function": "AnimTest.Count", "int": 3 } ] },
            "Wrap": { "loop": true, "length": 0.4,
                "events": [ { "time": 0.395, "function": "AnimTest.Hit", "string": "end" },
                            { "time": 0, "function": "AnimTest.Hit", "string": "start" } ] },
            "Burst": { "length": 1,
                "events": [ { "time": 0.03, "function": "AnimTest.Hit", "string": "c" },
                            { "time": 0.01, "function": "AnimTest.Hit", "string": "a" },
                            { "time": 0.02, "function": "AnimTest.Hit", "string": "b" } ] },
            "Once": { "frames": [ { "sprite": "f0", "duration": 0.1 }, { "sprite": "f1", "duration": 0.1 } ],
                "events": [ { "time": 0.2, "function": "AnimTest.Hit", "string": "end" } ] },
            "Switch": { "loop": true, "length": 1,
                "events": [ { "time": 0.01, "function": "AnimTest.Hit", "string": "a" },
                            { "time": 0.02, "function": "AnimTest.PlayOther" },
                            { "time": 0.03, "function": "AnimTest.Hit", "string": "never" } ] },
            "Remove": { "loop": true, "length": 1,
                "events": [ { "time": 0.01, "function": "AnimTest.RemoveSelf" },
                            { "time": 0.02, "function": "AnimTest.Hit", "string": "never" } ] },
            "Deaf": { "loop": true, "length": 0.1, "events": [ { "time": 0.05, "function": "AnimTest.Nobody" } ] }
        } })");
        animator_ = Animated("events.anim.json", "Knight");
        animator_->gameObject().AddComponent<EventProbe>()->lines = &lines_;
    }
    // The lines without their frame numbers.
    std::vector<std::string> Calls() const {
        std::vector<std::string> out;
        for (auto& l : lines_) out.push_back(l.substr(0, l.find('@')));
        return out;
    }

    Animator* animator_ = nullptr;
    std::vector<std::string> lines_;
};

using Lines = std::vector<std::string>;

}  // namespace

TEST_F(AnimationEvents, FireOncePerPassWithTheirArguments) {
    ASSERT_EQ(animator_->currentStateName(), "Swing");
    Steps(5);  // 0.083 s: before the first event at frame 1 (0.1 s)
    EXPECT_TRUE(lines_.empty());
    Steps(2);
    EXPECT_EQ(Calls(), Lines{"Text 1.5,2"});
    Steps(43);  // 0.833 s: two whole passes and a bit
    const std::string half = std::to_string(0.5f);
    EXPECT_EQ(Calls(), (Lines{"Text 1.5,2", "Amount " + half, "Count 3", "Text 1.5,2", "Amount " + half, "Count 3"}));
    EXPECT_TRUE(errors_.empty());
}

TEST_F(AnimationEvents, AWrapFiresTheEventsBeforeTheEndThenThoseAfterTheStart) {
    animator_->Play("Wrap");
    Steps(1);
    EXPECT_EQ(lines_, Lines{"start@1"});  // an event at the very start fires when play begins
    Steps(22);
    EXPECT_EQ(lines_.size(), 1u);
    Steps(1);  // frame 24 crosses 0.4 s: the end of one pass and the start of the next
    EXPECT_EQ(lines_, (Lines{"start@1", "end@24", "start@24"}));
}

TEST_F(AnimationEvents, SeveralInOneFrameFireInTimeOrder) {
    animator_->Play("Burst");
    animator_->SetSpeed(4);  // the first frame covers 0 to 0.067 s
    Steps(1);
    EXPECT_EQ(lines_, (Lines{"a@1", "b@1", "c@1"}));
    Steps(60);
    EXPECT_EQ(lines_.size(), 3u);
}

TEST_F(AnimationEvents, AnEventAtTheEndOfANonLoopingClipFiresOnce) {
    animator_->Play("Once");
    Steps(30);
    EXPECT_EQ(Calls(), Lines{"end"});
    animator_->Play("Once", 0);
    Steps(30);
    EXPECT_EQ(Calls(), (Lines{"end", "end"}));
}

TEST_F(AnimationEvents, ARestartPartWaySkipsTheEarlierEvents) {
    animator_->Play("Swing", 0.5f);  // 0.2 s in: past the event at 0.1 s
    Steps(5);
    EXPECT_EQ(Calls(), Lines{"Amount " + std::to_string(0.5f)});
}

TEST_F(AnimationEvents, AnEventThatChangesTheStateEndsThatFramesEvents) {
    animator_->Play("Switch");
    animator_->SetSpeed(4);
    Steps(1);
    EXPECT_EQ(Calls(), (Lines{"a", "switched"}));
    EXPECT_EQ(animator_->currentStateName(), "Swing");
    EXPECT_EQ(animator_->stateTime(), 0);
}

TEST_F(AnimationEvents, AnEventThatRemovesItsObjectEndsSafely) {
    animator_->Play("Remove");
    animator_->SetSpeed(4);
    Steps(1);
    EXPECT_EQ(world_.Find("Knight"), nullptr);
    Steps(3);
    EXPECT_TRUE(lines_.empty());
}

TEST_F(AnimationEvents, AnEventNothingTakesIsReportedOnce) {
    animator_->Play("Deaf");
    Steps(30);  // five passes
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("'Knight'"), std::string::npos) << errors_[0];
    EXPECT_NE(errors_[0].find("AnimTest.Nobody"), std::string::npos) << errors_[0];
    EXPECT_NE(errors_[0].find("events.anim.json#Deaf"), std::string::npos) << errors_[0];
}
