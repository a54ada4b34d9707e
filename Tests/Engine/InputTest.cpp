/*
 * Checks how sources become named buttons and axes, how script text becomes events, and how a
 * recording plays back. The playback tests add sources to a World's Input, call Step once per
 * frame and read the result afterwards, so the first Step is frame 1 of a script. Sources are
 * polled during Step and their frames merged, and pressed and released come from comparing one
 * merged frame with the one before. The parsing tests need no World; those that expect errors put
 * a collecting sink into the shared log for as long as they run.
 */
#include <gtest/gtest.h>

#include "Tests/TempPath.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/InputScript.h"
#include "Engine/Input/ScriptedInputSource.h"

using namespace engine;

namespace {

// Collects error lines while alive.
class ErrorLog {
public:
    // The sink keeps `this`, so the object must not be copied or moved while it is installed.
    ErrorLog() {
        previous_ = Log::SetSink([this](LogLevel level, std::string_view m) {
            if (level == LogLevel::Error) lines.emplace_back(m);
        });
    }
    // Puts back whatever sink was there before, so later tests log as usual.
    ~ErrorLog() { Log::SetSink(previous_); }
    std::vector<std::string> lines;

private:
    Log::Sink previous_;
};

// For scripts that are meant to be valid. A parse error marks the test as failed but does not stop
// it, so the caller then goes on with whatever events it got.
std::vector<InputEvent> Script(std::string_view text) {
    std::vector<InputEvent> events;
    EXPECT_TRUE(InputScript::Parse(text, "test.txt", events));
    return events;
}

// A source driven by a function of the frame: stands in for the touch layer or a device.
class FunctionSource final : public InputSource {
public:
    // Lambdas passed in often hold references to locals of the test, which must live as long as
    // the world is stepped.
    explicit FunctionSource(std::function<void(std::uint64_t, InputFrame&)> f) : f_(std::move(f)) {}
    void Poll(std::uint64_t frame, InputFrame& out) override { f_(frame, out); }

private:
    std::function<void(std::uint64_t, InputFrame&)> f_;
};

// What a component sees of a button in its frame tick and its late tick.
class ButtonWatcher : public Component {
public:
    // Filled in after the component is added but before the first Step, so no tick runs with an
    // empty name.
    std::string button;
    // Frame numbers rather than flags, so a press seen in two frames would show up as a second
    // entry.
    std::vector<std::uint64_t> downInUpdate, downInLateUpdate;
    void Update() override {
        if (world().GetSystem<Input>().GetButtonDown(button)) downInUpdate.push_back(world().time().frameCount);
    }
    void LateUpdate() override {
        if (world().GetSystem<Input>().GetButtonDown(button)) downInLateUpdate.push_back(world().time().frameCount);
    }
};

// The three answers Input gives about one button. The defaulted comparison lets a test check them
// together in a single EXPECT_EQ.
struct ButtonRead {
    bool held, down, up;
    bool operator==(const ButtonRead&) const = default;
};

ButtonRead Read(const Input& in, std::string_view name) {
    return {in.GetButton(name), in.GetButtonDown(name), in.GetButtonUp(name)};
}

}  // namespace

// Jump covers the plain press and release. Attack covers a tap followed at once by a press, where
// the button never comes up in between.
TEST(InputButtons, HeldPressedAndReleasedAcrossFrames) {
    World w;
    auto& in = w.GetSystem<Input>();
    // On frame 7 Attack gets both a press and a tap. It was already down from the tap on frame 6,
    // so it is held but not newly pressed, and the release on frame 8 ends it in spite of the tap.
    in.AddSource<ScriptedInputSource>(Script("2 press Jump\n4 release Jump\n6 tap Attack\n7 press Attack\n"
                                             "7 tap Attack\n8 release Attack\n"));
    // frame -> Jump, Attack
    const std::vector<std::pair<ButtonRead, ButtonRead>> expected = {
        {{false, false, false}, {false, false, false}},  // 1
        {{true, true, false}, {false, false, false}},    // 2 press
        {{true, false, false}, {false, false, false}},   // 3 still held
        {{false, false, true}, {false, false, false}},   // 4 release
        {{false, false, false}, {false, false, false}},  // 5
        {{false, false, false}, {true, true, false}},    // 6 tap: down for this frame only
        {{false, false, false}, {true, false, false}},   // 7 pressed again at once: held, not new
        {{false, false, false}, {false, false, true}},   // 8 released: the tap did not outlive the press
        {{false, false, false}, {false, false, false}},  // 9
    };
    // The table starts at index 0 and frames at 1, hence i + 1 in the messages.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        w.Step();
        EXPECT_EQ(Read(in, "Jump"), expected[i].first) << "frame " << i + 1;
        EXPECT_EQ(Read(in, "Attack"), expected[i].second) << "frame " << i + 1;
    }
}

// A tap on frame 3 must be visible to Update and LateUpdate alike, and in that frame alone out of
// five.
TEST(InputButtons, PressedHoldsForTheWholeFrame) {
    World w;
    w.GetSystem<Input>().AddSource<ScriptedInputSource>(Script("3 tap Jump\n"));
    auto* watcher = w.CreateObject("Watcher")->AddComponent<ButtonWatcher>();
    watcher->button = "Jump";
    for (int i = 0; i < 5; ++i) w.Step();
    EXPECT_EQ(watcher->downInUpdate, std::vector<std::uint64_t>{3});
    EXPECT_EQ(watcher->downInLateUpdate, std::vector<std::uint64_t>{3});
}

// An axis event sets a value that stays until the next event for the same name: -0.5 from frame 1
// holds through frame 3 and ends with the explicit 0 on frame 4.
TEST(InputAxes, ValuesHoldUntilChangedAndPairsReadTogether) {
    World w;
    auto& in = w.GetSystem<Input>();
    in.AddSource<ScriptedInputSource>(Script("1 axis Horizontal -0.5\n2 axis DPad.x 1\n2 axis DPad.y -0.25\n"
                                             "4 axis Horizontal 0\n"));
    w.Step();
    EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), -0.5f);
    // Still frame 1; both halves of the pair arrive with frame 2.
    EXPECT_EQ(in.GetAxisPair("DPad"), Vec2(0, 0));
    w.Step();
    w.Step();
    EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), -0.5f);
    // The pair is asked for as "DPad" and read from "DPad.x" and "DPad.y". This is frame 3, so
    // both have also held over from frame 2.
    EXPECT_EQ(in.GetAxisPair("DPad"), Vec2(1, -0.25f));
    w.Step();
    EXPECT_EQ(in.GetAxis("Horizontal"), 0.0f);
}

TEST(InputAxes, UnknownNamesReadAsNothing) {
    World w;
    auto& in = w.GetSystem<Input>();
    in.AddSource<ScriptedInputSource>(Script("1 press Jump\n1 axis Horizontal 1\n"));
    w.Step();
    EXPECT_EQ(in.GetAxis("Sideways"), 0.0f);
    EXPECT_EQ(in.GetAxis("jump"), 0.0f);
    // Horizontal is a set axis, but there is no "Horizontal.x" or "Horizontal.y", so the pair
    // reads zero.
    EXPECT_EQ(in.GetAxisPair("Horizontal"), Vec2(0, 0));
    EXPECT_EQ(Read(in, "jump"), (ButtonRead{false, false, false}));  // names are exact
    EXPECT_EQ(Read(in, ""), (ButtonRead{false, false, false}));
}

// Two sources disagree on purpose. For Horizontal, 0.3 meets -0.8, and the value further from zero
// wins with its sign kept.
TEST(InputSources, MergeKeepsTheLargerAxisAndOrsButtons) {
    World w;
    auto& in = w.GetSystem<Input>();
    in.AddSource<FunctionSource>([](std::uint64_t f, InputFrame& out) {
        out.SetAxis("Horizontal", 0.3f);
        out.SetAxis("Vertical", 5.0f);  // out of range: clamped
        // Jump comes from this source on frame 1 and from the other on frame 2. The merged button
        // never goes up, so frame 2 must not count as a new press.
        out.SetButton("Jump", f == 1);
    });
    auto& second = in.AddSource<FunctionSource>([](std::uint64_t f, InputFrame& out) {
        out.SetAxis("Horizontal", -0.8f);
        out.SetButton("Jump", f == 2);
        out.SetButton("Attack", true);
    });
    w.Step();
    EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), -0.8f);
    EXPECT_FLOAT_EQ(in.GetAxis("Vertical"), 1.0f);
    EXPECT_EQ(Read(in, "Jump"), (ButtonRead{true, true, false}));
    w.Step();
    EXPECT_EQ(Read(in, "Jump"), (ButtonRead{true, false, false}));  // one source let go, the other took over
    EXPECT_TRUE(in.RemoveSource(second));
    EXPECT_FALSE(in.RemoveSource(second));
    // With the second source gone, Horizontal falls back to the first one's 0.3, and Attack, which
    // nothing holds any more, reads as released in this frame.
    w.Step();
    EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), 0.3f);
    EXPECT_EQ(Read(in, "Attack"), (ButtonRead{false, false, true}));
}

TEST(InputScriptParse, CommentsBlankLinesAndEveryKind) {
    // Also covers leading spaces, a carriage return before the newline and a last line without a
    // newline.
    auto events = Script("# header\n\n  3 press Jump  # trailing\r\n3 axis Horizontal -1\n2 tap Attack\n"
                         "9 release Jump\n10 axis Vertical 0.125");
    ASSERT_EQ(events.size(), 5u);
    // Events keep the order of the file and are not sorted by frame: the tap on frame 2 stays
    // third, behind two events for frame 3.
    EXPECT_EQ(events[0], (InputEvent{3, InputEvent::Kind::Press, "Jump", 0}));
    EXPECT_EQ(events[1], (InputEvent{3, InputEvent::Kind::Axis, "Horizontal", -1}));
    EXPECT_EQ(events[2], (InputEvent{2, InputEvent::Kind::Tap, "Attack", 0}));
    EXPECT_EQ(events[3], (InputEvent{9, InputEvent::Kind::Release, "Jump", 0}));
    EXPECT_EQ(events[4], (InputEvent{10, InputEvent::Kind::Axis, "Vertical", 0.125f}));
}

// Pairs of a faulty line and a piece of the message it must cause. Only a piece is compared, so
// the rest of the wording can change freely.
TEST(InputScriptParse, BadLinesAreReportedWithFileAndLine) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"x press Jump", "frame 'x' is not a whole number"},
        {"-3 press Jump", "frame '-3' is not a whole number"},
        {"0 press Jump", "frame numbers start at 1"},
        {"3 hold Jump", "unknown event 'hold'"},
        {"3 press", "expected"},
        {"3 press Jump now", "unexpected text"},
        {"3 axis Horizontal", "needs a name and a value"},
        {"3 axis Horizontal 1.5", "outside [-1, 1]"},
        {"3 axis Horizontal left", "'left' is not a number"},
        {"3 axis Horizontal nan", "is not a number"},
        {"150 tap Sumbit", "unknown button 'Sumbit' (Jump, Attack, PowerUp, Submit"},
        {"3 press jump", "unknown button 'jump'"},
        {"3 axis Horizonal 1", "unknown axis 'Horizonal' (Horizontal, Vertical, DPad.x, DPad.y)"},
        {"3 axis Jump 1", "unknown axis 'Jump'"},
        {"3 tap Horizontal", "unknown button 'Horizontal'"},
    };
    for (const auto& [line, message] : cases) {
        ErrorLog log;
        // Starts with one placeholder event. The script's first line is valid, so a parser that
        // appended as it went would leave two.
        std::vector<InputEvent> events{InputEvent{}};
        // The faulty line comes third, after a good line and a comment, so the reported number
        // must count comment lines too.
        EXPECT_FALSE(InputScript::Parse("1 press Jump\n# fine so far\n" + line + "\n", "moves.txt", events)) << line;
        EXPECT_EQ(events.size(), 1u) << "a bad script leaves the output alone";
        ASSERT_EQ(log.lines.size(), 1u) << line;
        // `rfind` with position 0 can match only at the start, so this tests for a prefix.
        EXPECT_EQ(log.lines[0].rfind("moves.txt:3: ", 0), 0u) << log.lines[0];
        EXPECT_NE(log.lines[0].find(message), std::string::npos) << log.lines[0];
    }
}

TEST(InputScriptParse, EveryBadLineIsReportedAndMissingFilesNamed) {
    ErrorLog log;
    std::vector<InputEvent> events;
    EXPECT_FALSE(InputScript::Parse("1 jump\n2 press Jump\n3 axis\n", "a.txt", events));
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0].rfind("a.txt:1:", 0), 0u);
    EXPECT_EQ(log.lines[1].rfind("a.txt:3:", 0), 0u);

    ScriptedInputSource source;
    EXPECT_FALSE(source.Load("/nonexistent/moves.txt"));
    ASSERT_EQ(log.lines.size(), 3u);
    EXPECT_NE(log.lines[2].find("/nonexistent/moves.txt"), std::string::npos);
}

// Plays eight frames of a script from disk. Jump is held on frames 3 and 4, Attack is newly
// pressed on frame 6, and Horizontal is 1 through frame 7 and 0 on frame 8.
TEST(InputScriptParse, FixtureFilePlaysBack) {
    World w;
    auto& in = w.GetSystem<Input>();
    auto& source = in.AddSource<ScriptedInputSource>();
    ASSERT_TRUE(source.Load(FLOORBOUND_FIXTURES "/Input/run_and_jump.txt"));
    std::string jumps, attacks;
    for (int i = 0; i < 8; ++i) {
        w.Step();
        jumps += in.GetButton("Jump") ? 'J' : '.';
        attacks += in.GetButtonDown("Attack") ? 'A' : '.';
        EXPECT_EQ(in.GetAxis("Horizontal"), i + 1 < 8 ? 1.0f : 0.0f) << "frame " << i + 1;
    }
    EXPECT_EQ(jumps, "..JJ....");
    EXPECT_EQ(attacks, ".....A..");
    EXPECT_TRUE(source.finished());
}

// Records 400 frames of random input, then plays the file into a new world and compares what a
// reader of Input sees in each frame.
TEST(InputRecording, PlaybackGivesTheSameInputEveryFrame) {
    const std::string path = TestTempPath("floorbound_input_roundtrip.txt").string();
    const std::vector<std::string> buttons = {"Jump", "Attack", "PowerUp"};
    const std::vector<std::string> axes = {"Horizontal", "Vertical", "DPad.x"};
    // What one frame looked like through Input, with entries in the order of the two name lists
    // above.
    struct Seen {
        std::vector<float> axes;
        std::vector<ButtonRead> buttons;
        bool operator==(const Seen&) const = default;
    };
    auto snapshot = [&](const Input& in) {
        Seen s;
        for (auto& a : axes) s.axes.push_back(in.GetAxis(a));
        for (auto& b : buttons) s.buttons.push_back(Read(in, b));
        return s;
    };
    constexpr int kFrames = 400;

    std::vector<Seen> live;
    {
        World w;
        auto& in = w.GetSystem<Input>();
        // A fixed seed, so a failure comes back on the same frame in the next run.
        Random random(99);
        // Lives outside the lambda, so a button or axis keeps its value over the frames in which
        // no draw touches it.
        InputFrame state;
        // Jittery live input: odd float values, buttons flickering, some frames unchanged.
        in.AddSource<FunctionSource>([&](std::uint64_t, InputFrame& out) {
            // The integer Range must leave out its upper bound: Range(0, 3) indexes lists of
            // three. The float call draws values with long fractions, which the file has to carry
            // without loss.
            if (random.Range(0, 3) == 0) state.SetAxis(axes[random.Range(0, 3)], random.Range(-1.0f, 1.0f));
            if (random.Range(0, 4) == 0) state.SetButton(buttons[random.Range(0, 3)], random.Range(0, 2) == 1);
            // Erasing is not the same as setting 0: the name vanishes from the frame, and playback
            // must still read as the live input did.
            if (random.Range(0, 50) == 0) state.axes.erase("Vertical");  // a device went away
            out = state;
        });
        in.AddSource<ScriptedInputSource>(Script("5 tap StoreButton\n6 tap StoreButton\n"));
        // Started before the first Step, so recorded frame 1 is also frame 1 of the playback.
        ASSERT_TRUE(in.StartRecording(path));
        for (int i = 0; i < kFrames; ++i) {
            w.Step();
            live.push_back(snapshot(in));
        }
        // Ends the recording before the file is loaded below.
        in.StopRecording();
    }
    World w;
    auto& in = w.GetSystem<Input>();
    auto& playback = in.AddSource<ScriptedInputSource>();
    ASSERT_TRUE(playback.Load(path));
    for (int i = 0; i < kFrames; ++i) {
        w.Step();
        // Floats are compared exactly, with no tolerance. The assert stops at the first frame that
        // differs, since those after it would mostly repeat the same fault.
        ASSERT_EQ(snapshot(in), live[i]) << "frame " << i + 1;
    }
    // After the last frame no event may be left over.
    EXPECT_TRUE(playback.finished());
    std::filesystem::remove(path);
}
