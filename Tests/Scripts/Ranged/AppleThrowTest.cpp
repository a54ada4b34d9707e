// The hero's apple throw through its launcher: an apple in hand flies from the hand the way the hero
// faces and hurts what it meets; on the training floor it reaches the target from the entry portal.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "Engine/Physics/PhysicsSettings.h"
#include "Scripts/CombatSystem2D/BasicProjectileController.h"
#include "Scripts/CombatSystem2D/OneShootController.h"
#include "Scripts/Mechanisms/TrainingTarget.h"
#include "Tests/Engine/InputTaps.h"
#include "Tests/RoadRun.h"
#include "Tests/Scripts/Combat/CombatTestSupport.h"
#include "Tests/Scripts/Hero/HeroTestSupport.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

using Calls = std::vector<std::string>;

// The hero of the small floor, armed as the hero template arms it.
class AppleThrow : public herotest::HeroTest {
protected:
    OneShootController* launcher = nullptr;
    combattest::Receiver* enemy = nullptr;

    void SetUp() override {
        HeroTest::SetUp();
        launcher = ArmWithApples();
        ASSERT_TRUE(Land());
    }
    void EnemyAt(float x) {
        Object* o = combattest::MakeBody(*world, "Enemy", {x, 1}, 9, "Enemy");
        enemy = o->AddComponent<combattest::Receiver>();
    }
    std::vector<BasicProjectileController*> Apples() { return world->FindAll<BasicProjectileController>(); }
};

}  // namespace

TEST_F(AppleThrow, AnAppleInHandFliesTheWayTheHeroFacesAndHurtsTheEnemyItMeets) {
    struct Case {
        const char* name;
        float facing;  // the way the hero last walked
        float enemyX;
    };
    const Case cases[] = {{"facing right", 1, 4}, {"facing left", -1, -4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Axis("Horizontal", c.facing);
        Step(2);
        Axis("Horizontal", 0);
        ASSERT_TRUE(Land());
        EnemyAt(c.enemyX);
        hero->SetApplesNumber(2);
        Tap("PowerUp");
        EXPECT_EQ(hero->applesNumber(), 1);
        StepSeconds(0.2f);
        const auto apples = Apples();
        ASSERT_EQ(apples.size(), 1u);
        const Vec2 v = apples[0]->GetComponent<Rigidbody2D>()->velocity();
        EXPECT_NEAR(v.x, 16 * c.facing, 1e-3f);
        EXPECT_NEAR(v.y, 0, 1e-3f);
        EXPECT_EQ(apples[0]->damagePoints, 1) << "the launcher's points, not the template's";
        StepSeconds(0.5f);
        EXPECT_EQ(enemy->calls, Calls{"TakeDamage:1"});
        EXPECT_TRUE(Apples().empty()) << "gone on its hit";
        world->DestroyNow(&enemy->gameObject());
        StepSeconds(0.5f);
    }
}

TEST_F(AppleThrow, WithNoAppleInHandNothingIsThrown) {
    hero->SetApplesNumber(0);
    Tap("PowerUp");
    StepSeconds(0.5f);
    EXPECT_TRUE(Apples().empty());
    EXPECT_EQ(launcher->shots(), 0);
    EXPECT_EQ(hero->applesNumber(), 0);
}

namespace {

// The real training floor, loaded through the loader, with the game's physics settings.
class TrainingFloorApples : public flowtest::ContentTest {
protected:
    testsupport::Taps* taps = nullptr;
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ContentTest::SetUp());
        LinkScene("Floor1");
        taps = &world->GetSystem<Input>().AddSource<testsupport::Taps>();
    }
};

}  // namespace

TEST_F(TrainingFloorApples, AnAppleThrownFromTheEntryPortalHitsTheTrainingTarget) {
    ASSERT_TRUE(Load(SceneId::Floor1));
    PlayerController* hero = PlayerController::instance();
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(hero->appleLauncher.get(), nullptr) << "the hero template carries its launcher";
    StepSeconds(1);
    ASSERT_TRUE(hero->playerIsOnGround);
    ASSERT_GE(hero->applesNumber(), 1);
    const int apples = hero->applesNumber();
    TrainingTarget* target = world->FindAll<TrainingTarget>().at(0);
    taps->pending.push_back("PowerUp");
    StepSeconds(2);
    EXPECT_EQ(hero->applesNumber(), apples - 1);
    EXPECT_EQ(target->hitCount, 1);
    EXPECT_EQ(target->lastDamage, 1);
}

// The committed road of the same throw, run as the game runs it: one shot counted, nothing left
// in flight, the apple spent.
namespace {

class AppleThrowRoad : public RoadTest {};

}  // namespace

TEST_F(AppleThrowRoad, TheScriptedThrowOnFloorOneIsCountedInTheReport) {
    std::ifstream head(RoadScriptPath("apple-throw"));
    std::string first;
    std::getline(head, first);
    ASSERT_EQ(first, "# run: --scene Floor1 --frames 480");
    const nlohmann::json report = Run(RoadOptions("apple-throw", {"--seed", "3"}));
    EXPECT_EQ(report["errorCount"], 0);
    EXPECT_EQ(report["launchers"], nlohmann::json::parse(R"([{"name": "AppleLauncher", "shots": 1}])"));
    EXPECT_EQ(report["projectiles"], 0);
    EXPECT_EQ(report["hero"]["apples"], 0);
}
