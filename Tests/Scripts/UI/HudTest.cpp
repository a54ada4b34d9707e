// The in-game HUD over its real template: the bars of fragments, the play-time
// format, the level banner, the typewriter and the play time kept per slot.
#include <gtest/gtest.h>

#include "../Game/GameFlowTestSupport.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Scripts/Game/GameManager.h"
#include "Scripts/Hero/PlayerController.h"
#include "Scripts/UI/BarFragment.h"
#include "Scripts/UI/HUDController.h"
#include "Scripts/UI/HealthPart.h"
#include "Scripts/UI/ScreenInGameController.h"
#include "Scripts/UI/TextWriterUI.h"

using namespace flowtest;

namespace {

// Runs the HUD tests in the flow fixture's world. Tests fetch a HUD through its instance() call
// and assert on it before use, since the lines after that dereference it freely.
class HudTest : public FlowTest {
protected:
    void TearDown() override {
        // Both handles are static and outlive a single test. They are reset before the base
        // fixture tears down, so the next test does not start from a HUD that this one left
        // behind.
        ScreenInGameController::_instance.Reset();
        HUDController::_instace.Reset();
        FlowTest::TearDown();
    }
    // Turns a bar into one bool per fragment, in bar order, so a test can compare it with a
    // written-out vector. A null fragment fails here and is skipped, which also leaves the result
    // shorter than the bar, so the caller's comparison fails rather than the test crashing.
    static std::vector<bool> Shown(const std::vector<engine::Handle<BarFragment>>& bar) {
        std::vector<bool> full;
        for (const auto& fragment : bar) {
            EXPECT_TRUE(fragment);
            if (!fragment) continue;
            // The sprite on screen, not only the flag, must agree.
            const auto& sprite = fragment->healthImage->sprite();
            // isFull() picks which of the two sprite holders must match the image: hasBar for a
            // full fragment, hasNotBar for an empty one. A flag changed without redrawing the
            // image is caught here.
            EXPECT_EQ(sprite, (fragment->isFull() ? fragment->hasBar : fragment->hasNotBar).sprite());
            full.push_back(fragment->isFull());
        }
        return full;
    }
};

}  // namespace

// Checks the wiring that the other HUD tests build on. The sizes matter to them: the expected
// vectors in the next test are written for three health and five power-up fragments.
TEST_F(HudTest, TemplateShowsFullHealthAndAnEmptyPowerUpBar) {
    ScreenInGameController* hud = ScreenInGameController::instance();
    ASSERT_TRUE(hud);
    ASSERT_EQ(hud->healthFragments.size(), 3u);
    ASSERT_EQ(hud->powerUpFragments.size(), 5u);
    for (const auto& f : hud->healthFragments) {
        ASSERT_TRUE(f && f->healthImage);
        EXPECT_TRUE(f->hasBar && f->hasNotBar);
        EXPECT_EQ(f->healthImage->sprite(), f->hasBar.sprite()) << "a heart starts empty";
    }
    // Checked in one condition per fragment, in this order, so a null fragment stops the test
    // before its members are read.
    for (const auto& f : hud->powerUpFragments) ASSERT_TRUE(f && f->healthImage && f->hasBar && f->hasNotBar);
    ASSERT_TRUE(hud->applesNumberText && hud->goldText && hud->levelText && hud->powerUpIcon);
}

// Values go in through GameManager and are read back from the HUD, so the path between the two is
// tested along with the bars. Fragment i is full when i is below the floored value: 2.7 becomes 2,
// which fills fragments 0 and 1 and leaves fragment 2 empty.
TEST_F(HudTest, BarsFillFragmentsBelowTheValue) {
    ScreenInGameController* hud = ScreenInGameController::instance();
    GameManager* manager = GameManager::instance();
    ASSERT_TRUE(hud && manager);
    struct Case {
        float value;
        std::vector<bool> health;   // 3 fragments
        std::vector<bool> powerUp;  // 5 fragments
    };
    // The same HUD is kept through all the cases, so their order counts. Going from 7 to 0 makes
    // full bars empty again, and 7 is more than either bar holds, so the surplus has to be
    // ignored.
    const Case cases[] = {
        {2.7f, {true, true, false}, {true, true, false, false, false}},
        {3, {true, true, true}, {true, true, true, false, false}},
        {7, {true, true, true}, {true, true, true, true, true}},
        {0, {false, false, false}, {false, false, false, false, false}},
        {1, {true, false, false}, {true, false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        manager->SetPlayerHealth(c.value);
        manager->SetPowerUpAmount(c.value);
        // The HUD keeps the floored number, not the one it was given: 2.7 is stored as 2.
        EXPECT_EQ(hud->health, std::floor(c.value));
        EXPECT_EQ(hud->powerUpsAmount, std::floor(c.value));
        EXPECT_EQ(Shown(hud->healthFragments), c.health);
        EXPECT_EQ(Shown(hud->powerUpFragments), c.powerUp);
    }
    // This goes straight to the HUD, past the manager. The last case left one heart full, so a
    // negative value has to empty it and not merely leave the bar alone.
    hud->UpdateHealth(-2);
    EXPECT_EQ(Shown(hud->healthFragments), std::vector<bool>(3, false));
}

TEST_F(HudTest, EmptyBarsOnlyStoreTheValueAndCountersShowX) {
    ScreenInGameController* hud = ScreenInGameController::instance();
    ASSERT_TRUE(hud);
    // With no fragments there is nothing to fill, yet the value must still be stored and the call
    // must not index into the empty vector.
    hud->healthFragments.clear();
    hud->UpdateHealth(2);
    EXPECT_EQ(hud->health, 2);
    // Zero is shown as "X0" rather than as an empty label, and the counters have no padding.
    hud->UpdateGold(0);
    hud->UpdateApples(12);
    EXPECT_EQ(hud->goldText->text(), "X0");
    EXPECT_EQ(hud->applesNumberText->text(), "X12");
}

TEST_F(HudTest, ANewHeroShowsItsSavedApplesAndGoldWhateverTheyAre) {
    // The last life's numbers are on the HUD; the new hero's come from the save, including
    // 0 and the values a hero starts with (nothing saved reads as 1 apple and 1 gold).
    struct Case {
        int apples, gold;
        bool saved;
    };
    for (const Case& c : {Case{0, 0, true}, Case{1, 1, false}, Case{7, 300, true}}) {
        SCOPED_TRACE(std::to_string(c.apples) + " " + std::to_string(c.gold));
        // The slot is wiped in each turn. Without this, the case that saves nothing would read the
        // zeros saved by the case before it instead of the defaults of 1 and 1.
        save().DeleteSaveGame(SlotId::Slot0);
        if (c.saved) {
            save().SaveApplesNumber(c.apples);
            save().SaveGold(c.gold);
        }
        ScreenInGameController* hud = ScreenInGameController::instance();
        ASSERT_TRUE(hud);
        // Neither 5 nor 9 appears in the cases, so a counter that the new hero fails to update
        // cannot match by chance.
        hud->UpdateApples(5);
        hud->UpdateGold(9);
        // The hero is put together inside a construction block and the labels are read right after
        // it, with no step in between. The saved numbers must therefore have reached the HUD by
        // the time the block ends.
        world->BeginConstruction();
        engine::Object* o = world->CreateObject("Hero");
        o->SetTag("Player");
        o->AddComponent<PlayerController>();
        world->EndConstruction();
        EXPECT_EQ(hud->applesNumberText->text(), "X" + std::to_string(c.apples));
        EXPECT_EQ(hud->goldText->text(), "X" + std::to_string(c.gold));
        // Removed at once, so that the next case does not add a second hero to the world.
        world->DestroyNow(o);
    }
}

// The formatter is static and needs no world, hence a plain TEST. Seconds are cut, not rounded:
// 59.6 gives 00:59, where rounding would give 01:00. Minutes never roll into hours, so 6000 gives
// 100:00, and a negative time shows as zero.
TEST(HudTimeFormat, WholeMinutesAndSecondsWithTwoDigits) {
    const std::pair<float, const char*> cases[] = {
        {59.6f, "00:59"}, {3600, "60:00"}, {30, "00:30"}, {125.4f, "02:05"}, {0, "00:00"}, {-4, "00:00"}, {6000, "100:00"},
    };
    for (const auto& [seconds, shown] : cases) EXPECT_EQ(ScreenInGameController::FormatPlayTime(seconds), shown) << seconds;
}

TEST_F(HudTest, LevelTextFadesInStaysThreeSecondsAndFadesOut) {
    ScreenInGameController* hud = ScreenInGameController::instance();
    ASSERT_TRUE(hud && hud->levelText);
    engine::Text* banner = hud->levelText.get();
    hud->ShowLevelText("Level 4");
    EXPECT_TRUE(banner->gameObject().activeSelf());
    EXPECT_EQ(banner->text(), "Level 4");
    // No step has run since the call, so this is the very start of the fade: the banner is already
    // active but nearly transparent.
    EXPECT_LT(banner->color().a, 0.1f);
    StepSeconds(1);
    EXPECT_FLOAT_EQ(banner->color().a, 1);
    // The banner has now been up for 1 + 2.2 = 3.2 s. It stays active while it fades, and its
    // object is switched off only by the check at 4.2 s.
    StepSeconds(2.2f);  // past the 3 s: fading out
    EXPECT_TRUE(banner->gameObject().activeSelf());
    EXPECT_LT(banner->color().a, 1);
    StepSeconds(1);
    EXPECT_FALSE(banner->gameObject().activeSelf());
}

TEST_F(HudTest, TypewriterAddsOneCharacterEvery3Hundredths) {
    engine::Object* label = world->CreateObject("Label");
    engine::Text* text = label->AddComponent<engine::Text>();
    text->SetText("old");
    TextWriterUI* writer = label->AddComponent<TextWriterUI>();
    Step();
    // Starting the routine runs it up to its first wait at once. That is why "H" has replaced
    // "old" on the next line without a step.
    engine::RoutineHandle typing = writer->StartRoutine(writer->_WriteText("Hello"));
    EXPECT_EQ(text->text(), "H");
    const double start = world->time().time;
    std::vector<std::string> seen{text->text()};
    // The one-second limit on world time ends the loop even if the routine never finishes, so a
    // stuck typewriter fails the test and does not hang it.
    while (!typing.ended() && world->time().time - start < 1) {
        Step();
        // Only changes are recorded, as most frames add no letter. Two letters arriving in the
        // same frame would leave a gap in the list.
        if (seen.back() != text->text()) seen.push_back(text->text());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"H", "He", "Hel", "Hell", "Hello"}));
    // Five waits of 0.03 s, each ending on the first frame at or after it is due.
    const double took = world->time().time - start;
    // Five letters mean five waits, because one follows the last letter too. At 0.03 s each that
    // is at least 0.15 s, and each wait may overrun by up to one frame. The 1e-6 absorbs rounding
    // in the clock.
    EXPECT_GE(took, 5 * TextWriterUI::kCharacterDelay - 1e-6);
    EXPECT_LE(took, 5 * (TextWriterUI::kCharacterDelay + engine::Time::kFrameStep) + 1e-6);
    writer->ClearText();
    EXPECT_EQ(text->text(), "");
}

// Gold is padded with zeros to seven digits, and a longer number is shown whole. Hearts count from
// zero, so a health of 2 fills hearts 0 and 1 and empties heart 2.
TEST_F(HudTest, OlderHudPadsGoldAndEmptiesHeartsAboveHealth) {
    EXPECT_EQ(HUDController::FormatGold(42), "0000042");
    EXPECT_EQ(HUDController::FormatGold(12345678), "12345678");
    HUDController* old = HUDController::instance();
    ASSERT_TRUE(old && old->goldText);
    ASSERT_EQ(old->hearts.size(), 3u);
    old->UpdateGold(7);
    EXPECT_EQ(old->goldText->text(), "0000007");
    old->UpdateHealth(2);
    EXPECT_TRUE(old->hearts[1]->showsHealth());
    EXPECT_FALSE(old->hearts[2]->showsHealth());
    EXPECT_EQ(old->hearts[2]->GetComponent<engine::Image>()->sprite(), old->hearts[2]->hasNotHealthSprite.sprite());
}

// Play a floor in one slot, go back to the menu, then play another slot: neither slot
// gets the other's time, and a slot wiped for a new game starts again from zero.
TEST_F(HudTest, PlayTimeStaysWithItsSlot) {
    WriteScene("MainScreen", Menu());
    WriteScene("Floor1", Floor());
    WriteScene("Floor2", Floor());
    // 500 s is far more than slot 0 plays in this test, so a mix-up of the two slots shows in any
    // comparison with 500.
    save().SaveTimePlaying(SlotId::Slot1, 500);
    save().SetCurrentSlot(SlotId::Slot0);

    ASSERT_TRUE(Load(SceneId::Floor1));
    // This pointer is used through all the loads below. The one HUD carries its counter from scene
    // to scene, so each load has to store the old slot's time and fetch the new one's.
    ScreenInGameController* hud = ScreenInGameController::instance();
    ASSERT_TRUE(hud);
    StepSeconds(10);
    const float slot0Time = hud->timePlaying;
    EXPECT_GT(slot0Time, 9);
    EXPECT_LT(slot0Time, 500);

    // The second floor of a run keeps the time; the loader's first steps still count as play.
    ASSERT_TRUE(Load(SceneId::Floor2));
    EXPECT_GE(save().LoadTimePlaying(SlotId::Slot0), slot0Time);
    // The save was made while leaving Floor1 and the HUD has counted on since, so the saved time
    // may trail the HUD's but not pass it.
    EXPECT_LE(save().LoadTimePlaying(SlotId::Slot0), hud->timePlaying);
    const float beforeMenu = hud->timePlaying;

    ASSERT_TRUE(Load(SceneId::MainScreen));
    const float kept = save().LoadTimePlaying(SlotId::Slot0);
    // Going to the menu saves the time as well. The two seconds of slack cover the frames played
    // while the load was under way.
    EXPECT_GE(kept, beforeMenu);
    EXPECT_LT(kept, beforeMenu + 2);
    save().SetCurrentSlot(SlotId::Slot1);
    ASSERT_TRUE(Load(SceneId::Floor1));
    // The counter must resume from slot 1's 500 s. Staying under 510 shows that slot 0's time was
    // not added on top.
    EXPECT_GE(hud->timePlaying, 500);
    EXPECT_LT(hud->timePlaying, 510);
    EXPECT_FLOAT_EQ(save().LoadTimePlaying(SlotId::Slot0), kept);
    EXPECT_FLOAT_EQ(save().LoadTimePlaying(SlotId::Slot1), 500);

    // A slot switched without a menu in between: the time leaving goes to its own slot.
    StepSeconds(2);
    save().SetCurrentSlot(SlotId::Slot0);
    // Read after the switch: the current slot is already 0, but the HUD still holds time played in
    // slot 1. The load must save it under the slot it was played in.
    const float slot1Time = hud->timePlaying;
    ASSERT_TRUE(Load(SceneId::Floor2));
    EXPECT_GE(save().LoadTimePlaying(SlotId::Slot1), slot1Time);
    EXPECT_LT(save().LoadTimePlaying(SlotId::Slot1), slot1Time + 2);
    EXPECT_FLOAT_EQ(save().LoadTimePlaying(SlotId::Slot0), kept);
    EXPECT_LT(hud->timePlaying, 500);

    // A new game over slot 0 from the menu starts from zero, not from the time the HUD holds.
    ASSERT_TRUE(Load(SceneId::MainScreen));
    save().DeleteSaveGame(SlotId::Slot0);
    save().SaveGameData(SlotId::Slot0, GameData{});
    ASSERT_TRUE(Load(SceneId::Floor1));
    // Slot 0 had more than 9 s before it was wiped, so anything under 5 proves that the old time
    // was not carried over.
    EXPECT_LT(hud->timePlaying, 5);
    EXPECT_LT(save().LoadTimePlaying(SlotId::Slot0), 1);
}

TEST_F(HudTest, PlayTimeStandsStillOutsideInGame) {
    WriteScene("Floor1", Floor());
    ASSERT_TRUE(Load(SceneId::Floor1));
    ScreenInGameController* hud = ScreenInGameController::instance();
    GameManager* manager = GameManager::instance();
    ASSERT_TRUE(hud && manager && manager->InGame());
    const float before = hud->timePlaying;
    StepSeconds(1);
    EXPECT_NEAR(hud->timePlaying, before + 1, 0.05f);
    // The state is set directly and nothing notifies the HUD, so the counter has to follow the
    // state itself.
    manager->gameState = GameState::GameOver;
    const float stopped = hud->timePlaying;
    StepSeconds(1);
    // An exact comparison: the counter must stop outright, not merely slow down.
    EXPECT_EQ(hud->timePlaying, stopped);
}
