// Buttons: clicks by pointer (press and release both over it), by keyboard
// navigation and Submit, the onClick list wired in a document, the state's
// look, and buttons that must not react.
#include <gtest/gtest.h>

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/MethodRegistry.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/ScriptedInputSource.h"
#include "Engine/Serialization/DocumentBuilder.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"
#include "Tests/Engine/UITestSupport.h"

using namespace uitest;

namespace uitest {

// Takes the operations a document's buttons call.
class Receiver : public Component {
public:
    // Each call is appended, so a test sees the order and number of calls as well as the
    // arguments; a call made twice shows up as two entries.
    void Hit(int n) { hits.push_back(n); }
    void Say(const std::string& s) { said.push_back(s); }
    std::vector<int> hits;
    std::vector<std::string> said;
};

}  // namespace uitest

// These strings are the names under which the component and its methods are registered, so
// changing one here breaks lookups that still use the old name.
ENGINE_REGISTER_COMPONENT(uitest::Receiver, "UITest.Receiver")
ENGINE_REGISTER_METHOD(uitest::Receiver, "Hit", &uitest::Receiver::Hit)
ENGINE_REGISTER_METHOD(uitest::Receiver, "Say", &uitest::Receiver::Say)

namespace {

// The canvas is made by a member initializer. That works because the Scene base, and the world it
// holds, is fully constructed before the members of the derived struct.
struct ButtonScene : Scene {
    Canvas* canvas = AddCanvas("Canvas");
    int clicks = 0;

    // Places an image with its lower-left corner at min, in canvas units with y up, and puts the
    // Button on the same object. With on left null, the button goes on the scene's own canvas. The
    // listener captures this, so the scene must stay where it is while its buttons can be clicked.
    Button* AddButton(const std::string& name, Vec2 min, Vec2 size = {200, 60}, Canvas* on = nullptr) {
        Image* img = AddImage(&(on ? on : canvas)->gameObject(), name, min, size);
        auto* b = img->gameObject().AddComponent<Button>();
        b->AddListener([this] { ++clicks; });
        return b;
    }
};

}  // namespace

TEST(UIButton, PointerClicksOnlyWhenPressAndReleaseAreBothOverIt) {
    // One pointer gesture and the number of clicks it must give. The path needs at least one
    // point, because front() and back() are both read.
    struct Case {
        const char* what;
        std::vector<Vec2> path;  // press at the first point, moves, release at the last
        int clicks;
    };
    // The button covers pixels x 100..300, y 560..620.
    const Case cases[] = {
        {"press and release inside", {{150, 600}, {150, 600}}, 1},
        {"release outside", {{150, 600}, {400, 600}}, 0},
        {"press outside, release inside", {{400, 600}, {150, 600}}, 0},
        {"out and back in while held", {{150, 600}, {500, 100}, {290, 570}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ButtonScene s;
        // Canvas y runs up and pixel y runs down: with min y 100 and height 60 on a 720-unit
        // canvas, the button spans pixels 720 - 160 = 560 to 720 - 100 = 620.
        Button* b = s.AddButton("B", {100, 100});
        s.ui.InjectPointerDown(UISystem::kMousePointer, c.path.front());
        s.world.Step();
        // Comparing x with 300 is enough for the starting points in this table, 150 and 400. A new
        // case that starts left of, above or below the button would need a full bounds check.
        EXPECT_EQ(b->pressed(), c.path.front().x < 300);
        // Only the points between first and last are sent as moves. Paths of two points skip the
        // loop, so there the release position alone must decide whether the click counts.
        for (std::size_t i = 1; i + 1 < c.path.size(); ++i) {
            s.ui.InjectPointerMove(UISystem::kMousePointer, c.path[i]);
            s.world.Step();
        }
        s.ui.InjectPointerUp(UISystem::kMousePointer, c.path.back());
        s.world.Step();
        EXPECT_EQ(s.clicks, c.clicks);
        // The pressed state has to end with the release wherever it happens, including outside the
        // button.
        EXPECT_FALSE(b->pressed());
    }
}

TEST(UIButton, ButtonsThatMustNotReactIgnorePointerAndClick) {
    // spoil changes a fresh scene in one way. clickable separates what blocks the button itself
    // from what only keeps the pointer away from it.
    struct Case {
        const char* what;
        std::function<void(ButtonScene&, Button&)> spoil;
        bool clickable;  // Click() from code still works
    };
    const Case cases[] = {
        {"not interactable", [](ButtonScene&, Button& b) { b.SetInteractable(false); }, false},
        {"group not interactable",
         [](ButtonScene& s, Button&) { s.canvas->gameObject().AddComponent<CanvasGroup>()->SetInteractable(false); },
         false},
        {"disabled", [](ButtonScene&, Button& b) { b.SetEnabled(false); }, false},
        {"inactive", [](ButtonScene&, Button& b) { b.gameObject().SetActive(false); }, false},
        {"covered by a panel",
         [](ButtonScene& s, Button&) {
             // Added after the button under the same parent, so it lies on top, and at 1280x720 it
             // covers the whole canvas. Only the pointer is stopped: Click() and keyboard
             // navigation still work.
             s.AddImage(&s.canvas->gameObject(), "Panel", {0, 0}, {1280, 720});
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ButtonScene s;
        Button* b = s.AddButton("B", {100, 100});
        c.spoil(s, *b);
        // The point lies inside the button, so a missing click can only come from what spoil did.
        s.ui.InjectClick({150, 600});
        s.world.Step();
        EXPECT_EQ(s.clicks, 0);
        EXPECT_FALSE(b->pressed());
        // No Step follows before the count is read again, so Click() must run the listeners before
        // it returns, and its result must agree with whether they ran.
        EXPECT_EQ(b->Click(), c.clickable);
        EXPECT_EQ(s.clicks, c.clickable ? 1 : 0);
        // The scene has a single button, so the list of navigable buttons is empty exactly when
        // that button cannot be clicked.
        EXPECT_EQ(s.ui.NavigableButtons().empty(), !c.clickable);
    }
}

TEST(UIButton, KeyboardMovesFocusOnTheTopCanvasAndSubmitClicks) {
    ButtonScene s;
    // Top, Middle, Off and Bottom form a column at x 100, from y 500 down to 100. Right stands
    // alone at x 600, level with Middle. The expected focus moves follow from these positions.
    Button* top = s.AddButton("Top", {100, 500});
    Button* middle = s.AddButton("Middle", {100, 300});
    Button* off = s.AddButton("Off", {100, 200});
    Button* bottom = s.AddButton("Bottom", {100, 100});
    Button* right = s.AddButton("Right", {600, 300});
    off->SetInteractable(false);
    std::vector<std::string> clicked;
    // A second listener beside the counting one records which button was clicked. It captures b by
    // value, since the loop variable changes on each pass.
    for (Button* b : {top, middle, off, bottom, right}) b->AddListener([&clicked, b] { clicked.push_back(b->name()); });

    // Frame by frame: a direction moves the focus once per press, Submit clicks.
    auto& source = s.world.GetSystem<Input>().AddSource<ScriptedInputSource>();
    std::vector<InputEvent> script;
    // Queues an axis value for frame f. The value holds until a later event changes it, so each
    // press needs a return to 0 before the next one can count as new.
    auto axis = [&](std::uint64_t f, const char* name, float v) {
        script.push_back({f, InputEvent::Kind::Axis, name, v});
    };
    axis(2, "Vertical", -1);  // nothing focused: the first button takes it
    axis(3, "Vertical", 0);
    axis(4, "Vertical", -1);  // down to Middle
    axis(6, "Vertical", 0);   // held for two frames: still one move
    script.push_back({7, InputEvent::Kind::Tap, "Submit", 0});
    axis(8, "Vertical", -1);  // down skips the non-interactable button
    axis(9, "Vertical", 0);
    axis(10, "Horizontal", 1);  // Bottom -> Right is up and to the right: nearest ahead
    axis(11, "Horizontal", 0);
    script.push_back({12, InputEvent::Kind::Tap, "Submit", 0});
    source.SetEvents(script);

    std::vector<std::string> focus;
    for (int f = 1; f <= 12; ++f) {
        s.world.Step();
        // Focus is sampled after each step, so entry f - 1 of the list belongs to frame f, and "-"
        // stands for no focus.
        focus.push_back(s.ui.focused() ? s.ui.focused()->name() : "-");
    }
    EXPECT_EQ(focus, (std::vector<std::string>{"-", "Top", "Top", "Middle", "Middle", "Middle", "Middle", "Bottom",
                                               "Bottom", "Right", "Right", "Right"}));
    // The Submit in frame 7 finds Middle focused and the one in frame 12 finds Right.
    EXPECT_EQ(clicked, (std::vector<std::string>{"Middle", "Right"}));
    EXPECT_EQ(right->state(), ButtonState::Focused);

    // A dialog above takes the navigation: Submit does not reach the button focused below it.
    Canvas* dialog = s.AddCanvas("Dialog", "DialogUI");
    Button* yes = s.AddButton("Yes", {500, 500}, {200, 60}, dialog);
    yes->AddListener([&clicked] { clicked.push_back("Yes"); });
    // The world has already run 12 frames and its count goes on, so the new events use frames 14
    // and 16. Together the two Submits add a single "Yes" and no second "Right".
    source.SetEvents({{14, InputEvent::Kind::Tap, "Submit", 0}, {16, InputEvent::Kind::Tap, "Submit", 0}});
    for (int f = 13; f <= 16; ++f) s.world.Step();
    EXPECT_EQ(s.ui.focused(), yes);
    EXPECT_EQ(clicked, (std::vector<std::string>{"Middle", "Right", "Yes"}));
}

TEST(UIButton, StateShowsAsTintOrSpriteOnTheTargetGraphic) {
    ButtonScene s;
    Button* b = s.AddButton("B", {100, 100});
    // The colours are for the normal, focused, pressed and disabled states, in that order. Each
    // differs from the others, so a drawn colour identifies the state.
    b->SetColors({1, 1, 1, 1}, {1, 1, 0, 1}, {0.5f, 0.5f, 0.5f, 1}, {1, 1, 1, 0.5f});
    Image* img = b->GetComponent<Image>();
    img->SetColor({0.5f, 1, 1, 1});
    // Reads the commands anew on each call, because the colour changes with each step. The
    // button's image is the only graphic, so it is command 0.
    auto drawnColour = [&] { return s.Commands().at(0).color; };

    s.world.Step();
    EXPECT_EQ(drawnColour(), (Color{0.5f, 1, 1, 1}));
    s.ui.SetFocus(b);
    s.world.Step();
    // The tint multiplies the image's own colour channel by channel: {0.5, 1, 1, 1} times {1, 1,
    // 0, 1} gives {0.5, 1, 0, 1}.
    EXPECT_EQ(drawnColour(), (Color{0.5f, 1, 0, 1}));
    s.ui.InjectPointerDown(UISystem::kMousePointer, {150, 600});
    s.world.Step();
    EXPECT_EQ(b->state(), ButtonState::Pressed);
    // The button still has the focus here, so this also shows that pressed wins over focused: 0.5
    // * 0.5 = 0.25 for red.
    EXPECT_EQ(drawnColour(), (Color{0.25f, 0.5f, 0.5f, 1}));
    s.ui.InjectPointerUp(UISystem::kMousePointer, {150, 600});
    // The order matters: the release is queued but not handled until Step, so the button is
    // already non-interactable when its click would run.
    b->SetInteractable(false);
    s.world.Step();
    EXPECT_EQ(drawnColour(), (Color{0.5f, 1, 1, 0.5f}));
    EXPECT_EQ(s.clicks, 0) << "made non-interactable before its click ran";

    // Sprite swap: the focused sprite replaces the image's own while focused.
    auto plain = Sprite::Whole(Texture::FromPixels(Pixels(2, 2, {255, 255, 255, 255})));
    auto lit = Sprite::Whole(Texture::FromPixels(Pixels(2, 2, {255, 255, 0, 255})));
    img->SetSprite(plain);
    b->SetInteractable(true);
    b->SetTransition(ButtonTransition::SpriteSwap);
    // The sprites are for focused, pressed and disabled. No focus call is made here, so the lit
    // sprite also shows that the button kept its focus while it was non-interactable.
    b->SetSprites(lit, nullptr, nullptr);
    s.world.Step();
    EXPECT_EQ(s.Commands().at(0).texture, lit->texture.get());
    s.ui.SetFocus(nullptr);
    s.world.Step();
    // Losing the focus brings back the plain sprite, so a swap must not overwrite the one set on
    // the image.
    EXPECT_EQ(s.Commands().at(0).texture, plain->texture.get());
}

TEST(UIButton, OnClickListFromADocumentCallsOperationsByName) {
    Scene s;
    Document doc;
    std::string error;
    // The assertions stop the test at once, since everything below looks up objects that exist
    // only if the document was read and loaded.
    ASSERT_TRUE(ReadDocumentFile(FLOORBOUND_FIXTURES "/UI/ButtonMenu.json", doc, error)) << error;
    ASSERT_TRUE(LoadDocument(s.world, doc));
    auto* receiver = s.world.Find("Receiver")->GetComponent<Receiver>();
    Button* play = s.world.Find("Menu/Play")->GetComponent<Button>();
    ASSERT_NE(play, nullptr);
    ASSERT_EQ(play->onClick().size(), 3u);
    EXPECT_EQ(s.world.Find("Menu")->GetComponent<Canvas>()->sortingLayerName(), "DialogUI");

    // Created before the click so that the error from the failing call is caught.
    ErrorLog log;
    s.ui.InjectClick({150, 600});
    s.world.Step();
    // Two of the three calls reach the receiver, Hit with 7 and Say with "play". The third fails
    // without keeping these from running.
    EXPECT_EQ(receiver->hits, (std::vector<int>{7}));
    EXPECT_EQ(receiver->said, (std::vector<std::string>{"play"}));
    ASSERT_EQ(log.lines.size(), 1u);
    // The message must name both the button, by its path, and the target that was not found, so
    // that the faulty entry can be located in the document.
    EXPECT_NE(log.lines[0].find("Menu/Play"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find("Nobody"), std::string::npos) << log.lines[0];

    // The receiver gone: the click is reported, not a crash.
    s.world.DestroyNow(&receiver->gameObject());
    log.lines.clear();
    // Click() reports that the button reacted, not that its calls succeeded. All three now fail:
    // the two that worked before and the one that already failed.
    EXPECT_TRUE(play->Click());
    EXPECT_EQ(log.lines.size(), 3u);
}

TEST(UIButton, ArgumentsReadTheSameEverywhere) {
    struct Case {
        ButtonArgumentType type;
        const char* text;
        MethodArgument want;
        bool ok;
    };
    // A failed parse still leaves a value of the requested type: "1,5" as Float stops at the comma
    // and keeps 1.0, "x" gives 0 and "yes" gives false. The literals are typed to match, as in
    // 1.5f, because the comparison covers the held type as well as the value.
    const Case cases[] = {
        {ButtonArgumentType::None, "ignored", std::monostate{}, true},
        {ButtonArgumentType::String, "1,5", std::string("1,5"), true},
        {ButtonArgumentType::Float, "1.5", 1.5f, true},
        {ButtonArgumentType::Float, "1,5", 1.0f, false},
        {ButtonArgumentType::Int, "-12", -12, true},
        {ButtonArgumentType::Int, "x", 0, false},
        {ButtonArgumentType::Bool, "true", true, true},
        {ButtonArgumentType::Bool, "yes", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ButtonCall call;
        call.argumentType = c.type;
        call.argument = c.text;
        MethodArgument got;
        EXPECT_EQ(call.ParseArgument(got), c.ok);
        EXPECT_EQ(got, c.want);
    }
}
