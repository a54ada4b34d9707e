// The developer's win trigger at the end of the last floor: only the hero, only
// during play, only once; then the win screen's continue goes back to the menu.
#include <gtest/gtest.h>

#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/CanvasGroup.h"
#include "Scripts/Game/DebugWinTrigger.h"
#include "Scripts/Game/GameManager.h"
#include "Scripts/Hero/PlayerController.h"
#include "Scripts/UI/WinGameScreen.h"
#include "Tests/Scripts/Game/GameFlowTestSupport.h"

using namespace flowtest;

namespace {

class WinTriggerTest : public FlowTest {
protected:
    void TearDown() override {
        WinGameScreen::_instace.Reset();
        FlowTest::TearDown();
    }
    // A body that can touch triggers, parked well away from the trigger.
    static json Body() {
        return json::array({{{"type", "Rigidbody2D"}, {"fields", {{"bodyType", "Kinematic"}}}},
                            {{"type", "BoxCollider2D"}, {"fields", {{"size", {0.6, 1.4}}}}}});
    }
};

}  // namespace

TEST_F(WinTriggerTest, HeroEnteringDuringPlayWinsOnceAndContinueReturnsToTheMenu) {
    json floor = Floor();
    for (const json& c : Body()) floor[1]["components"].push_back(c);
    floor.push_back({{"name", "Bat"}, {"tag", "Enemy"}, {"transform", {{"position", {-20, 0, 0}}}}, {"components", Body()}});
    floor.push_back({{"name", "DEBUG Win Trigger"},
                     {"layer", 16},
                     {"transform", {{"position", {20, 0, 0}}}},
                     {"components",
                      {{{"type", "BoxCollider2D"}, {"fields", {{"size", {2, 3}}, {"isTrigger", true}}}},
                       {{"type", "DebugWinTrigger"}}}}});
    WriteScene("Floor1", floor);
    WriteScene("MainScreen", Menu());
    ASSERT_TRUE(Load(SceneId::Floor1));
    GameManager* manager = GameManager::instance();
    PlayerController* hero = PlayerController::instance();
    engine::Object* bat = world->FindWithTag("Enemy");
    ASSERT_EQ(world->FindAll<DebugWinTrigger>().size(), 1u);
    DebugWinTrigger* trigger = world->FindAll<DebugWinTrigger>()[0];
    ASSERT_TRUE(manager && hero && bat && manager->InGame());

    // Something that is not the hero walks in: nothing happens.
    bat->transform().SetPosition({20, 0, 0});
    StepSeconds(0.5f);
    EXPECT_FALSE(trigger->won);
    EXPECT_FALSE(WinGameScreen::_instace);
    EXPECT_TRUE(manager->InGame());

    hero->UpdatePosition(20, 0);
    StepSeconds(0.1f);
    EXPECT_TRUE(trigger->won);
    EXPECT_EQ(manager->GetGameState(), GameState::Loading);
    WinGameScreen* screen = WinGameScreen::_instace.get();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(StepUntil([&] { return screen->active; }, 5));
    engine::CanvasGroup* group = screen->GetComponent<engine::CanvasGroup>();
    ASSERT_TRUE(group);
    EXPECT_FLOAT_EQ(group->alpha(), 1);

    // Out and in again, even back in play: the win is not given twice (a second
    // showing would make the screen transparent again).
    manager->gameState = GameState::InGame;
    hero->UpdatePosition(0, 0);
    StepSeconds(0.2f);
    hero->UpdatePosition(20, 0);
    StepSeconds(0.2f);
    EXPECT_EQ(manager->GetGameState(), GameState::InGame);
    EXPECT_FLOAT_EQ(group->alpha(), 1);
    EXPECT_EQ(WinGameScreen::_instace.get(), screen);

    screen->ContinueGame();
    EXPECT_TRUE(StepUntil([&] { return !WinGameScreen::_instace && world->activeSceneName() == "MainScreen"; }, 20));
}
