// The main menu and the slot screen: what the menu offers for the saves on
// disk, the roads from it to a floor, the slot summaries, and the back button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/InputSource.h"
#include "Engine/Resources/SceneManager.h"
#include "Engine/Services/Application.h"
#include "Engine/Services/GamesService.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UISystem.h"
#include "Scripts/Game/GameManager.h"
#include "Scripts/Game/SettingsManager.h"
#include "Scripts/Services/PlayServicesController.h"
#include "Scripts/UI/DialogUI.h"
#include "Scripts/UI/LoadingScreenController.h"
#include "Scripts/UI/MainScreen.h"
#include "Scripts/UI/MainScreenController.h"
#include "Scripts/UI/SlotItemUI.h"
#include "Scripts/UI/SettingsScreen.h"
#include "Scripts/UI/SlotsScreen.h"
#include "Tests/Engine/InputTaps.h"
#include "Tests/Scripts/Game/GameFlowTestSupport.h"

using namespace flowtest;

namespace {

// Gives each test three small floors and a menu scene, with helpers to write saves, open the
// screens and wait for their fades. Saves have to be written before the screen that shows them is
// opened, because the screens are checked against what was on disk at that point.
class FlowMenu : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        // These floors are the ones the saved games below lead to. Floor57 is deliberately absent,
        // and the test of a floor that cannot be loaded relies on that.
        for (const char* floor : {"Floor1", "Floor2", "Floor3"}) WriteScene(floor, Floor());
        json menu = Menu();
        // The menu screen's template is added to the scene, so loading "MainScreen" is enough to
        // bring the menu up.
        menu.push_back({{"template", "UI/Screens/MainScreenUI"}});
        WriteScene("MainScreen", menu);
    }

    // Writes a slot directly, without going through any screen. The death count is stored by a
    // separate call and is not part of GameData.
    void SaveGame(SlotId slot, SceneId scene, float seconds = 0, int deaths = 0) {
        GameData data;
        data.currentSceneId = scene;
        data.timePlaying = seconds;
        save().SaveGameData(slot, data);
        save().SaveDeathsNumber(slot, deaths);
    }
    // The menu scene, stepped until the menu has faded in.
    MainScreen* OpenMenu() {
        EXPECT_TRUE(world->GetSystem<engine::SceneManager>().LoadScene("MainScreen"));
        MainScreen* menu = MainScreen::_instance.get();
        EXPECT_TRUE(menu);
        // ASSERT macros cannot be used in a function that returns a value, so a missing menu is
        // recorded as a failure and returned as null. Callers assert on the result before using
        // it.
        if (menu) {
            EXPECT_TRUE(StepUntil([&] { return Shown(menu); }, 3));
            Step();  // the fade's routine ends on the frame after the alpha reaches 1
        }
        return menu;
    }
    // A screen counts as shown once its canvas group is fully opaque. One without a canvas group
    // never counts, so a wait on it times out. The "template" keyword is needed because the type
    // of screen depends on C.
    template <class C>
    static bool Shown(C* screen) {
        const engine::CanvasGroup* group = screen->template GetComponent<engine::CanvasGroup>();
        return group && group->alpha() >= 1;
    }
    // The slot screen once it has faded in.
    SlotsScreen* WaitForSlots() {
        // Looks at _instance, which may still be null while the menu fades out. Calling instance()
        // here would bring a slot screen up by itself, as the summaries test does, and would hide
        // a menu that never opened one.
        EXPECT_TRUE(StepUntil([&] { return SlotsScreen::_instance && Shown(SlotsScreen::_instance.get()); }, 3));
        Step();
        return SlotsScreen::_instance.get();
    }
    // The index is the slot's number, counted from zero. at() throws for a slot that the screen
    // does not have.
    SlotItemUI& Item(SlotsScreen& screen, int slot) { return *screen.slotsUI.at(slot).get(); }
    std::string Header(SlotsScreen& screen) { return screen.slotHeaderText->text(); }
    engine::Button* Focused() { return world->GetSystem<engine::UISystem>().focused(); }
    bool InGameOn(const std::string& scene) {
        // Both the state and the scene name are checked, so being in a game on another floor is
        // not enough. The manager is fetched anew at each step because it can be null or replaced
        // during a load.
        return StepUntil([&] {
            const GameManager* manager = GameManager::_instance.get();
            return manager && manager->InGame() && world->activeSceneName() == scene;
        });
    }
    // An empty handle gives null instead of being dereferenced, so the comparison with the focused
    // button fails in the ordinary way.
    engine::Button* ButtonOf(const engine::Handle<engine::Object>& object) {
        return object ? object->GetComponent<engine::Button>() : nullptr;
    }
};

}  // namespace

TEST_F(FlowMenu, WithoutASavedGameContinueIsHiddenAndNewGameHasTheFocus) {
    MainScreen* menu = OpenMenu();
    ASSERT_TRUE(menu);
    EXPECT_FALSE(menu->continueButton->activeInHierarchy());
    // With nothing saved, the level to start is the first floor.
    EXPECT_EQ(menu->currentLevel, SceneId::Floor1);
    EXPECT_TRUE(menu->active);
    EXPECT_EQ(Focused(), ButtonOf(menu->newGameButton));
}

TEST_F(FlowMenu, ContinueWithOneGameGoesStraightToItsFloor) {
    SaveGame(SlotId::Slot1, SceneId::Floor3);
    MainScreen* menu = OpenMenu();
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->continueButton->activeInHierarchy());
    EXPECT_EQ(Focused(), ButtonOf(menu->continueButton));
    // Click() reports whether the press was taken. The three checks after it run before any step,
    // so the slot and the level must be chosen within the press itself; only the load takes time.
    ASSERT_TRUE(Focused()->Click());
    EXPECT_FALSE(menu->active);
    EXPECT_EQ(SaveSystem::currentSlot, SlotId::Slot1);  // the one saved slot became current
    EXPECT_EQ(menu->currentLevel, SceneId::Floor3);
    ASSERT_TRUE(InGameOn("Floor3"));
    EXPECT_FALSE(SlotsScreen::_instance);  // never opened
    EXPECT_FALSE(MainScreen::_instance);   // the menu removed itself
}

TEST_F(FlowMenu, ContinueWithTwoGamesOpensLoadGameWhereAnEmptySlotRefusesPresses) {
    // Slots 0 and 2 are filled so that an empty one lies between them. With more than one game
    // there is no obvious choice, so Continue has to ask.
    SaveGame(SlotId::Slot0, SceneId::Floor2);
    SaveGame(SlotId::Slot2, SceneId::Floor3);
    MainScreen* menu = OpenMenu();
    ASSERT_TRUE(menu);
    menu->ContinueGame();
    SlotsScreen* slots = WaitForSlots();
    ASSERT_TRUE(slots);
    EXPECT_FALSE(slots->IsNewGame());
    EXPECT_EQ(Header(*slots), "Load Game");
    EXPECT_EQ(Item(*slots, 1).slotNameText->text(), "Slot 1");
    EXPECT_EQ(Item(*slots, 1).gameInfoText->text(), "Empty");
    EXPECT_EQ(Focused(), Item(*slots, 0).selectButton.get());  // the first slot with a game

    // The refusal is tested at both levels. The button does not take the press, and SelectItem(),
    // called past the button, must also leave the screen without a pick.
    EXPECT_FALSE(Item(*slots, 1).selectButton->Click());
    Item(*slots, 1).SelectItem();
    EXPECT_FALSE(slots->picked());
    EXPECT_EQ(Header(*slots), "Load Game");

    EXPECT_TRUE(Item(*slots, 2).selectButton->Click());
    // The header changes within the press, before any step, so the player sees at once that the
    // choice was taken.
    EXPECT_EQ(Header(*slots), "Loading Data..");
    EXPECT_FALSE(Item(*slots, 0).selectButton->Click());  // one pick per showing
    ASSERT_TRUE(InGameOn("Floor3"));
    // Picking a slot also makes it the current one, so later saves go there.
    EXPECT_EQ(SaveSystem::currentSlot, SlotId::Slot2);
    EXPECT_FALSE(SlotsScreen::_instance);
}

TEST_F(FlowMenu, SlotSummariesShowWholeMinutesAndSecondsWithinTheMinute) {
    struct Case {
        SlotId slot;
        float seconds;
        int deaths;
        SceneId scene;
        // The whole text of the slot, line breaks and leading spaces included. For 59.6 s it
        // starts with 00:59, cut and not rounded, and 3600 s stays at 60:00 because there are no
        // hours.
        const char* shown;
    };
    const Case cases[] = {
        {SlotId::Slot0, 59.6f, 2, SceneId::Floor3, "Time: 00:59\n Deaths: 2\nFloor3"},
        {SlotId::Slot1, 3600, 0, SceneId::Floor1, "Time: 60:00\n Deaths: 0\nFloor1"},
        {SlotId::Slot2, 30, 11, SceneId::Floor2, "Time: 00:30\n Deaths: 11\nFloor2"},
    };
    for (const Case& c : cases) SaveGame(c.slot, c.scene, c.seconds, c.deaths);
    // The screen is made directly, with no menu behind it, and its texts are read without a step.
    // The games must therefore be saved first.
    SlotsScreen* slots = SlotsScreen::instance();
    ASSERT_TRUE(slots);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // The slot's id doubles as its index on the screen.
        EXPECT_EQ(Item(*slots, static_cast<int>(c.slot)).gameInfoText->text(), c.shown);
    }
}

TEST_F(FlowMenu, CreatingOverAnExistingGameStartsAFreshOneOnFloorOne) {
    SaveGame(SlotId::Slot0, SceneId::Floor3, 500, 7);
    MainScreen* menu = OpenMenu();
    ASSERT_TRUE(menu);
    // New Game resets the level to the first floor, although the only save is on Floor3. Otherwise
    // the fresh game would start where the old one stood.
    menu->NewGame();
    EXPECT_EQ(menu->currentLevel, SceneId::Floor1);
    SlotsScreen* slots = WaitForSlots();
    ASSERT_TRUE(slots);
    EXPECT_EQ(Header(*slots), "Create Game");
    SlotItemUI& item = Item(*slots, 0);
    // 500 s is 8 minutes and 20 s. The old game is still shown, since opening the screen alone
    // must not erase anything.
    EXPECT_EQ(item.gameInfoText->text(), "Time: 08:20\n Deaths: 7\nFloor3");

    // When creating, an occupied slot does accept the press, unlike an empty one when loading.
    EXPECT_TRUE(item.selectButton->Click());
    EXPECT_EQ(Header(*slots), "Creating Game");
    EXPECT_FALSE(Item(*slots, 1).selectButton->Click());  // the pick is made
    // Long enough for the new game to be written and the summary redrawn, yet short enough that
    // the screen is still there, as item refers into it.
    StepSeconds(1.5f);
    EXPECT_EQ(item.gameInfoText->text(), "Time: 00:00\n Deaths: 0\nFloor1");
    ASSERT_TRUE(InGameOn("Floor1"));
    // The deaths are stored apart from the game data, so they are checked separately: wiping a
    // slot has to clear both.
    EXPECT_EQ(save().LoadDeathsNumber(SlotId::Slot0), 0);
    EXPECT_EQ(save().LoadCurrentScene(SlotId::Slot0), SceneId::Floor1);
    EXPECT_FALSE(save().LoadGameData(SlotId::Slot1));  // the refused press created nothing
}

TEST_F(FlowMenu, TheBackButtonBringsAFreshMenu) {
    MainScreen* menu = OpenMenu();
    ASSERT_TRUE(menu);
    // The menu destroys itself on the way to the slot screen, which leaves the raw pointer
    // dangling. The handle turns false instead, so it can still be tested afterwards.
    const engine::Handle<MainScreen> first(menu);
    menu->NewGame();
    SlotsScreen* slots = WaitForSlots();
    ASSERT_TRUE(slots);
    EXPECT_FALSE(first);  // the menu removed itself
    // A game saved meanwhile shows in the new menu: it is made afresh, not kept.
    SaveGame(SlotId::Slot2, SceneId::Floor2);
    ASSERT_TRUE(slots->backButton->Click());
    EXPECT_FALSE(slots->backButton->Click());  // a second press while fading out does nothing
    ASSERT_TRUE(StepUntil([&] { return MainScreen::_instance && Shown(MainScreen::_instance.get()); }, 3));
    Step();
    // Fetched again, because the earlier pointer belongs to the menu that is gone.
    MainScreen* fresh = MainScreen::_instance.get();
    EXPECT_FALSE(SlotsScreen::_instance);
    EXPECT_TRUE(fresh->active);
    EXPECT_TRUE(fresh->continueButton->activeInHierarchy());
    EXPECT_EQ(Focused(), ButtonOf(fresh->continueButton));
    // Two presses of Back must still end in a single menu.
    EXPECT_EQ(world->FindAll<MainScreen>().size(), 1u);
}

TEST_F(FlowMenu, EscapeAsksWhetherToExitAndOnlyYesQuits) {
    MainScreen* menu = OpenMenu();
    ASSERT_TRUE(menu);
    auto& taps = world->GetSystem<engine::Input>().AddSource<testsupport::Taps>();
    // A pending name acts as a button press in the next step, so Escape takes the same route
    // through the input system as in play.
    taps.pending = {"Cancel"};
    Step();
    DialogUI* dialog = menu->exitDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->titleText->text(), "Exit Game");
    EXPECT_EQ(dialog->messageText->text(), "Do you want to exit?");
    EXPECT_EQ(dialog->positiveButtonText->text(), "Yes");
    EXPECT_EQ(dialog->negativeButtonText->text(), "No");
    // Half a second gives a second reading of the same press time to show, either by closing the
    // dialog or by opening another.
    StepSeconds(0.5f);
    ASSERT_TRUE(dialog);  // the Escape that opened it did not also close it
    EXPECT_EQ(world->FindAll<DialogUI>().size(), 1u);

    ASSERT_TRUE(dialog->negativeButton->Click());
    // "No" does not remove the box at once. The second lets it go before the menu is asked whether
    // it still has one.
    StepSeconds(1);
    EXPECT_FALSE(menu->exitDialog());
    EXPECT_FALSE(world->GetSystem<engine::Application>().quitRequested());

    // Called directly this time. It must raise the same question as Escape and not quit by itself.
    menu->ExitGame();
    ASSERT_TRUE(menu->exitDialog());
    ASSERT_TRUE(menu->exitDialog()->positiveButton->Click());
    EXPECT_TRUE(world->GetSystem<engine::Application>().quitRequested());
}

TEST_F(FlowMenu, SettingsOpenOverTheMenuAndTheirEscapeGivesTheFocusBackWithoutTheExitQuestion) {
    MainScreen* menu = OpenMenu();
    ASSERT_TRUE(menu);
    engine::Button* settingsButton = nullptr;
    for (engine::Button* b : world->FindAll<engine::Button>())
        if (b->gameObject().name() == "SettingsButton") settingsButton = b;
    ASSERT_TRUE(settingsButton);
    // The focus is placed on the settings button so that Submit opens the screen as a player
    // without a mouse would. It also gives a known button for the focus to return to.
    world->GetSystem<engine::UISystem>().SetFocus(settingsButton);
    auto& taps = world->GetSystem<engine::Input>().AddSource<testsupport::Taps>();
    taps.pending = {"Submit"};
    Step();
    SettingsScreen* settings = SettingsScreen::_instance.get();
    ASSERT_TRUE(settings);
    EXPECT_EQ(Focused(), ButtonOf(settings->firstButton));
    ASSERT_TRUE(settings->musicText);
    EXPECT_EQ(settings->musicText->text(), "100%");
    taps.pending = {"Submit"};  // the music's ">", at full volume already
    Step();
    EXPECT_EQ(settings->musicText->text(), "100%");
    // One press is a step of ten points: 100% becomes 90%, which is the 0.9 checked in the
    // settings manager at the end.
    settings->MusicDown();
    EXPECT_EQ(settings->musicText->text(), "90%");

    taps.pending = {"Cancel"};
    Step();
    EXPECT_FALSE(SettingsScreen::_instance);
    // The wait gives the menu underneath time to react. One Escape may close only the topmost
    // screen, so no exit question may appear.
    StepSeconds(0.5f);
    EXPECT_FALSE(menu->exitDialog()) << "that Escape was the settings'";
    EXPECT_EQ(Focused(), settingsButton);
    EXPECT_FLOAT_EQ(SettingsManager::_instance->musicVolume, 0.9f);
}

TEST_F(FlowMenu, EscapeOnTheSlotScreenGoesBackUnlessASlotIsPicked) {
    MainScreen* menu = OpenMenu();
    ASSERT_TRUE(menu);
    menu->NewGame();
    SlotsScreen* slots = WaitForSlots();
    ASSERT_TRUE(slots);
    auto& taps = world->GetSystem<engine::Input>().AddSource<testsupport::Taps>();
    taps.pending = {"Cancel"};
    // Waits for both halves of the change: the new menu is there and the slot screen is gone.
    ASSERT_TRUE(StepUntil([&] { return MainScreen::_instance && !SlotsScreen::_instance; }, 3));

    MainScreen::_instance->NewGame();
    // The first slot screen has been destroyed, so the pointer has to be fetched again.
    slots = WaitForSlots();
    ASSERT_TRUE(slots);
    ASSERT_TRUE(Item(*slots, 0).selectButton->Click());
    // After a pick the load is already on its way. Escape must not bring the menu back over it, so
    // the screen is not leaving, no menu appears and the floor is still reached.
    taps.pending = {"Cancel"};
    Step();
    EXPECT_FALSE(slots->leaving());
    EXPECT_FALSE(MainScreen::_instance);
    ASSERT_TRUE(InGameOn("Floor1"));
}

TEST_F(FlowMenu, TheOlderMenuPanelAsksBeforeExitingAndHidesItselfOnceTheLoadingPanelIsUp) {
    engine::Object* panel = world->CreateObject("Old Menu");
    engine::Object* content = world->CreateObject("Container");
    // The child is in place before the controller is added. By the next step the controller must
    // have taken it as its container.
    content->transform().SetParent(&panel->transform());
    auto* controller = panel->AddComponent<MainScreenController>();
    Step();
    EXPECT_EQ(controller->container.get(), content);
    ASSERT_TRUE(controller->exitDialog);
    EXPECT_FALSE(controller->exitDialog->container->activeSelf());  // built, not shown
    EXPECT_EQ(controller->exitDialog->messageText->text(), "Do you want to exit?");

    controller->OnExitGame();
    EXPECT_TRUE(controller->exitDialog->container->activeSelf());
    ASSERT_TRUE(controller->exitDialog->negativeButton->Click());
    StepSeconds(1);
    controller->OnExitGame();  // "No" took the box away: asking again builds another
    ASSERT_TRUE(controller->exitDialog);
    EXPECT_TRUE(controller->exitDialog->container->activeSelf());

    controller->OnStartNewGame();
    Step();
    EXPECT_TRUE(content->activeSelf());  // still fading the loading panel in
    // The loop stops at the first step where the content is hidden. If the loading panel is fully
    // opaque at that moment, the menu never vanished in plain sight.
    ASSERT_TRUE(StepUntil([&] { return !content->activeSelf(); }, 3));
    const LoadingScreenController* loading = LoadingScreenController::_instance.get();
    ASSERT_TRUE(loading && loading->canvasGroup);
    EXPECT_GE(loading->canvasGroup->alpha(), 1.0f);
}

TEST_F(FlowMenu, AGameOnAFloorThisBuildLacksBringsTheMenuBackWithAWordWhy) {
    // Continue with the one saved game: the loader refuses, the menu does not vanish.
    SaveGame(SlotId::Slot1, SceneId::Floor57);
    MainScreen* menu = OpenMenu();
    ASSERT_TRUE(menu);
    menu->ContinueGame();
    ASSERT_TRUE(StepUntil([&] { return world->FindFirst<DialogUI>() != nullptr; }, 3));
    // The alert can appear before the menu has faded back in, so another second passes before the
    // menu's state is read.
    StepSeconds(1);
    ASSERT_TRUE(MainScreen::_instance);
    // The very same menu returns here, unlike with the back button, where a new one is made.
    EXPECT_EQ(MainScreen::_instance.get(), menu);
    EXPECT_TRUE(menu->active);
    EXPECT_TRUE(Shown(menu));
    EXPECT_EQ(world->activeSceneName(), "MainScreen");
    DialogUI* alert = world->FindFirst<DialogUI>();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->messageText->text(), "Floor57 is not in this version of the game.");
    EXPECT_EQ(Focused(), alert->positiveButton.get());  // the menu's fade-in left the focus on "OK"
    ASSERT_TRUE(alert->positiveButton->Click());
    StepSeconds(1);
    EXPECT_FALSE(world->FindFirst<DialogUI>());

    // Picked on the slot screen: the status box goes and the player is back on the menu.
    SaveGame(SlotId::Slot0, SceneId::Floor2);
    menu->ContinueGame();
    SlotsScreen* slots = WaitForSlots();
    ASSERT_TRUE(slots);
    ASSERT_TRUE(Item(*slots, 1).selectButton->Click());
    ASSERT_TRUE(StepUntil([&] { return MainScreen::_instance && !SlotsScreen::_instance; }, 5));
    StepSeconds(1);
    EXPECT_EQ(world->activeSceneName(), "MainScreen");
    const std::vector<DialogUI*> boxes = world->FindAll<DialogUI>();
    ASSERT_EQ(boxes.size(), 1u);  // the alert, not the "Loading Data.." box
    EXPECT_EQ(boxes[0]->messageText->text(), "Floor57 is not in this version of the game.");
    // Read through _instance, because the menu that led to the slot screen may no longer be the
    // one on show.
    EXPECT_TRUE(MainScreen::_instance->active);
}

TEST_F(FlowMenu, TheLeaderboardAndAchievementsButtonsOpenTheServiceScreensThroughItsFront) {
    MainScreen* menu = OpenMenu();
    ASSERT_TRUE(menu);
    engine::Object* achievements = world->Find("MainScreenUI/AchievementsButton");
    ASSERT_NE(achievements, nullptr);
    ASSERT_TRUE(achievements->GetComponent<engine::Button>()->Click());
    const engine::GamesService& service = world->GetSystem<engine::GamesService>();
    EXPECT_TRUE(service.overlay().visible);
    EXPECT_EQ(service.overlay().title, "Achievements");
    EXPECT_EQ(service.overlay().lines.size(), 4u) << "our four, titled, locked or not";
    EXPECT_EQ(service.overlay().lines.front(), "The Giant  locked");
    EXPECT_NE(PlayServicesController::_instance.get(), nullptr);

    // The overlay is closed first, so the lines read next can only come from the leaderboard.
    world->GetSystem<engine::GamesService>().Close();
    ASSERT_TRUE(world->Find("MainScreenUI/LeaderboardButton")->GetComponent<engine::Button>()->Click());
    // With no scores yet the overlay shows the title line and one placeholder line, not an empty
    // box.
    EXPECT_EQ(service.overlay().lines, (std::vector<std::string>{"Quellinos", "  No scores yet"}));
}
