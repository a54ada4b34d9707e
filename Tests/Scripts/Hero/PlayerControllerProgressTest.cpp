// The hero's counters: apples and levels, what reaches the save at a scene change and
// what comes back from it, the store's purchase, and the run report's section.
#include "Engine/Services/RunReport.h"
#include "Tests/Scripts/Hero/HeroTestSupport.h"

using namespace herotest;

namespace {

// Each test drives the hero through its public calls and then reads its counters back. Apples push
// the level up, a level can raise the full health, and a hero built after a scene change starts
// from what was saved. BuildHero points the hero member at the object it has just made, so a test
// that needs the earlier one keeps its own pointer. A test that wants a successor destroys the
// current hero first, because a second one does not survive beside it.
class HeroProgress : public HeroTest {};

}  // namespace

TEST_F(HeroProgress, TenApplesMakeLevelTwoAndTwentyMoreLevelThreeWithFourHealth) {
    for (int i = 0; i < 9; ++i) hero->OnReceiveApple();
    EXPECT_EQ(hero->heroLevel, 1);
    EXPECT_EQ(hero->applesLevelNumber, 9);
    hero->OnReceiveApple();
    EXPECT_EQ(hero->heroLevel, 2);
    EXPECT_EQ(hero->applesLevelNumber, 0);
    EXPECT_EQ(hero->initialHealth, 3);
    // The apple count restarted at level two, so this level costs twenty of its own: 10 + 20 gives
    // the total of 30 checked below.
    for (int i = 0; i < 20; ++i) hero->OnReceiveApple();
    EXPECT_EQ(hero->heroLevel, 3);
    EXPECT_EQ(hero->initialHealth, 4);
    EXPECT_EQ(hero->health, 3);  // the current health waits for the next floor
    EXPECT_EQ(hero->applesNumber(), 30);
}

TEST_F(HeroProgress, EachLevelOfTheTableSetsItsFullHealth) {
    // Pairs of level and expected full health. A 3 at levels 4 and 13 means the level leaves
    // health alone, since each round starts from 3.
    const std::pair<int, int> table[] = {{2, 3},  {3, 4},  {4, 3},  {6, 5},   {9, 6},
                                         {12, 8}, {13, 3}, {15, 9}, {16, 10}, {25, 10}};
    for (auto [level, health] : table) {
        hero->heroLevel = level - 1;
        // One apple short of the next level: for level 13 this is 12 * 10 - 1 = 119, and the
        // single apple received below is the 120th.
        hero->applesLevelNumber = (level - 1) * 10 - 1;
        hero->initialHealth = 3;
        hero->OnReceiveApple();
        EXPECT_EQ(hero->heroLevel, level);
        EXPECT_EQ(hero->initialHealth, health) << "level " << level;
    }
}

TEST_F(HeroProgress, ASceneChangeSavesTheProgressAndTheNextHeroReadsIt) {
    hero->heroLevel = 4;
    hero->applesLevelNumber = 7;
    hero->SetApplesNumber(5);
    hero->initialHealth = 6;
    hero->health = 1;
    hero->SetGold(42);
    // All three flags are set opposite to what the scene change must leave, so the checks cannot
    // pass by default.
    hero->playerIsGrabOnWall = hero->playerIsJumpingFromCorner = true;
    hero->playerCanClimbOnWall = false;
    hero->OnLoadSceneStart();
    EXPECT_FALSE(hero->playerIsGrabOnWall || hero->playerIsJumpingFromCorner);
    EXPECT_TRUE(hero->playerCanClimbOnWall);

    world->DestroyNow(heroObject);
    BuildHero({0, 0.5f});
    EXPECT_EQ(hero->heroLevel, 4);
    EXPECT_EQ(hero->applesLevelNumber, 7);
    EXPECT_EQ(hero->applesNumber(), 5);
    EXPECT_EQ(hero->initialHealth, 6);
    EXPECT_EQ(hero->health, 6);  // full health is what was saved
    EXPECT_EQ(hero->gold(), 42);

    // Written straight to the save, so the hero still holds 42 until OnBuy reads the new amount.
    save().SaveGold(12);  // the store spent the rest
    hero->OnBuy();
    EXPECT_EQ(hero->gold(), 12);
    hero->GiveGold();
    EXPECT_EQ(hero->gold(), 13);
}

TEST_F(HeroProgress, TheReportCarriesTheHeroWhileOneIsRegistered) {
    Axis("Horizontal", -1);
    Step(3);
    hero->SetGold(9);
    const nlohmann::json section = world->GetSystem<RunReport>().Build()["hero"];
    ASSERT_TRUE(section.is_object());
    EXPECT_NEAR(section["position"][0].get<float>(), heroObject->transform().position().x, 1e-4f);
    EXPECT_FLOAT_EQ(section["velocity"][0].get<float>(), -hero->speed);
    EXPECT_EQ(section["health"], 3);
    EXPECT_EQ(section["initialHealth"], 3);
    EXPECT_EQ(section["apples"], 0);
    EXPECT_EQ(section["applesLevelNumber"], 0);
    EXPECT_EQ(section["heroLevel"], 1);
    EXPECT_EQ(section["gold"], 9);
    EXPECT_EQ(section["facing"], "left");
    EXPECT_EQ(section["flags"]["playerCanMove"], true);
    EXPECT_EQ(section["flags"]["playerIsDead"], false);

    world->DestroyNow(heroObject);
    EXPECT_FALSE(world->GetSystem<RunReport>().HasSection("hero"));
    BuildHero({0, 0.5f});
    EXPECT_TRUE(world->GetSystem<RunReport>().HasSection("hero"));
}

TEST_F(HeroProgress, ASecondHeroGoesWhileTheFirstLives) {
    PlayerController* first = hero;
    BuildHero({2, 0.5f});
    // A handle turns false once its target is gone, where a plain pointer would dangle after the
    // step.
    Handle<PlayerController> second = hero;
    Step();
    EXPECT_FALSE(second);
    EXPECT_EQ(PlayerController::instance(), first);
}
