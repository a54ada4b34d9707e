// The dialog box: what the chained builder shows and hides, and what each
// button (clicked, or Enter and Escape) does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/InputSource.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Text.h"
#include "Scripts/UI/DialogUI.h"
#include "Tests/Engine/InputTaps.h"
#include "Tests/Scripts/Game/GameFlowTestSupport.h"

using namespace flowtest;

namespace {

// Builds dialog boxes through the chained setters, answers them by a click or a tapped key, and
// looks at which handlers ran and whether a box is left. Where a box is shown, its message is set
// before its buttons and ShowDialog() ends the chain. The handlers from Note() only write to
// calls, so they never close a box themselves. Closing takes time, so tests let it pass before
// they ask AnyDialog().
class FlowDialog : public FlowTest {
protected:
    std::vector<std::string> calls;
    // The text is copied into the handler and outlives this call; the fixture is held by pointer,
    // so the handler must not run after the test.
    DialogUI::Handler Note(std::string what) {
        return [this, what] { calls.push_back(what); };
    }
    // Asks the whole hierarchy, so a part under a hidden container counts as hidden. Null counts
    // as hidden too.
    static bool Shown(const engine::Object* o) { return o && o->activeInHierarchy(); }
    template <class C>
    static bool Shown(const engine::Handle<C>& c) {
        return c && c->gameObject().activeInHierarchy();
    }
    // Built dialogs remove themselves; this reads whether one is left.
    bool AnyDialog() { return world->FindFirst<DialogUI>() != nullptr; }
};

}  // namespace

TEST_F(FlowDialog, TheExitQuestionShowsItsTextsAndBothAnswers) {
    DialogUI* box = DialogUI::Builder();
    ASSERT_TRUE(box && box->container);
    EXPECT_FALSE(Shown(box->container.get()));  // hidden until shown
    EXPECT_EQ(box->gameObject().transform().localScale(), (engine::Vec3{1, 1, 1}));

    box->SetMessage("Do you want to exit?")
        ->SetTitle("Exit Game")
        ->SetPositiveButton("Yes", Note("yes"))
        ->SetNegativeButton("No", Note("no"))
        ->ShowDialog();
    EXPECT_TRUE(Shown(box->container.get()));
    EXPECT_EQ(box->messageText->text(), "Do you want to exit?");
    EXPECT_EQ(box->titleText->text(), "Exit Game");
    EXPECT_TRUE(Shown(box->titleText));
    EXPECT_EQ(box->positiveButtonText->text(), "Yes");
    EXPECT_EQ(box->negativeButtonText->text(), "No");
    EXPECT_TRUE(Shown(box->positiveButton));
    EXPECT_TRUE(Shown(box->negativeButton));
    EXPECT_TRUE(Shown(box->cancelButton.get()));
    // Full size here, against the 0.7 that a simple message gets.
    EXPECT_EQ(box->dialogContainer->transform().localScale(), (engine::Vec3{1, 1, 1}));

    // The template's buttons reach the handlers by name.
    EXPECT_TRUE(box->positiveButton->Click());
    // The first answer has not closed the box, so the second can be clicked on it: hiding is left
    // to the handler.
    EXPECT_TRUE(box->negativeButton->Click());
    EXPECT_EQ(calls, (std::vector<std::string>{"yes", "no"}));
    // The container is active at once, but its opacity needs time to reach 1.
    StepSeconds(1);
    EXPECT_EQ(box->GetComponent<engine::CanvasGroup>()->alpha(), 1.0f);  // faded in
}

TEST_F(FlowDialog, AMessageSetAfterTheButtonsHidesThem) {
    DialogUI* box = DialogUI::Builder();
    ASSERT_TRUE(box);
    box->SetPositiveButton("Yes", Note("yes"))->SetNegativeButton("No", Note("no"))->SetMessage("late");
    EXPECT_FALSE(Shown(box->positiveButton));
    EXPECT_FALSE(Shown(box->negativeButton));
}

TEST_F(FlowDialog, ASimpleMessageHasNoTitleNorButtonsAndIsDrawnSmaller) {
    DialogUI* box = DialogUI::Builder();
    ASSERT_TRUE(box);
    box->SetDialogType(DialogType::SimpleMessage)->SetMessage("Creating Game")->ShowDialog();
    EXPECT_EQ(box->dialogType, DialogType::SimpleMessage);
    EXPECT_EQ(box->messageText->text(), "Creating Game");
    EXPECT_FALSE(Shown(box->titleText));
    EXPECT_FALSE(Shown(box->cancelButton.get()));
    EXPECT_FALSE(Shown(box->positiveButton));
    EXPECT_FALSE(Shown(box->negativeButton));
    // Only width and height shrink; z stays 1.
    EXPECT_EQ(box->dialogContainer->transform().localScale(), (engine::Vec3{0.7f, 0.7f, 1}));
    // Escape does not close a message that has no cancel button.
    auto& taps = world->GetSystem<engine::Input>().AddSource<testsupport::Taps>();
    taps.pending = {"Cancel"};
    StepSeconds(1);
    EXPECT_TRUE(AnyDialog());
}

TEST_F(FlowDialog, CancelClosesWithoutAHandlerAndOnlyCallsOne) {
    struct Case {
        const char* name;
        bool handler;
        bool useEscape;
    };
    // Both ways of cancelling are paired with both settings, since the handler alone should decide
    // whether the box closes.
    for (const Case c : {Case{"button, no handler", false, false}, Case{"button, handler", true, false},
                         Case{"escape, no handler", false, true}, Case{"escape, handler", true, true}}) {
        SCOPED_TRACE(c.name);
        // The list belongs to the fixture and would carry an earlier pass's "cancel" into this
        // comparison.
        calls.clear();
        DialogUI* box = DialogUI::Builder();
        ASSERT_TRUE(box);
        box->SetMessage("?");
        // Without this call the box still has a working cancel button, which then closes it.
        if (c.handler) box->SetCancelButton(Note("cancel"));
        box->ShowDialog();
        Step();
        if (c.useEscape) {
            auto& taps = world->GetSystem<engine::Input>().AddSource<testsupport::Taps>();
            taps.pending = {"Cancel"};
        } else {
            // cancelButton is the object and not the button on it, unlike positiveButton, so the
            // component is fetched first.
            engine::Button* cancel = box->cancelButton->GetComponent<engine::Button>();
            ASSERT_TRUE(cancel);
            EXPECT_TRUE(cancel->Click());
        }
        StepSeconds(1.5f);
        EXPECT_EQ(calls, c.handler ? std::vector<std::string>{"cancel"} : std::vector<std::string>{});
        EXPECT_EQ(AnyDialog(), c.handler);  // closed only without a handler
        // A box with a handler is still up here. It is destroyed at once, or the next pass would
        // find it and take it for its own.
        if (DialogUI* left = world->FindFirst<DialogUI>()) world->DestroyNow(&left->gameObject());
    }
}

TEST_F(FlowDialog, AnAnswerWithoutAHandlerDoesNothing) {
    DialogUI* box = DialogUI::Builder();
    ASSERT_TRUE(box);
    // A null handler still leaves a button that takes the click. The second answer calls the
    // method directly, so that path meets the null as well.
    box->SetMessage("?")->SetPositiveButton("Yes", nullptr)->SetNegativeButton("No", nullptr)->ShowDialog();
    EXPECT_TRUE(box->positiveButton->Click());
    box->OnNegativeButtonClick();
    StepSeconds(1);
    EXPECT_TRUE(AnyDialog());
    EXPECT_TRUE(Shown(box->container.get()));
}

TEST_F(FlowDialog, EnterAnswersWithTheFirstButtonAndAHiddenBoxIsGone) {
    DialogUI* box = DialogUI::Builder();
    ASSERT_TRUE(box);
    // Turns empty when the box is destroyed, while the raw pointer would dangle. The handler
    // captures it by reference, so it has to live as long as the box can be answered.
    engine::Handle<DialogUI> handle(box);
    box->SetMessage("Do you want to exit?")
        ->SetPositiveButton("Yes", [&] { calls.push_back("yes"), handle->HideDialog(); })
        ->SetNegativeButton("No", Note("no"))
        ->ShowDialog();
    auto& taps = world->GetSystem<engine::Input>().AddSource<testsupport::Taps>();
    taps.pending = {"Submit"};
    Step();
    EXPECT_EQ(calls, std::vector<std::string>{"yes"});
    // The raw pointer still holds here because a hidden box is not removed within the single frame
    // stepped so far.
    box->HideDialog();  // a second hide changes nothing
    StepSeconds(1.5f);
    // The handle speaks for this box, AnyDialog() for any other that might be left.
    EXPECT_FALSE(handle);
    EXPECT_FALSE(AnyDialog());
}
