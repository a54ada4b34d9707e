// The vampire lord's hall as bundled: the hero walks in, the lord wakes with his
// title card, his hands fire across the hall towards the way in, and the lifts he
// sets off ride up and come back to rest where the hero can step on them again.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "Engine/Core/World.h"
#include "Engine/Physics/PhysicsSettings.h"
#include "Scripts/AI/FinalBosses/BossPresentation.h"
#include "Scripts/AI/FinalBosses/DraculaBoss/DraculaController.h"
#include "Scripts/AI/FinalBosses/Patterns/ActivatePlatformsState.h"
#include "Scripts/AI/FinalBosses/Patterns/BulletRainState.h"
#include "Scripts/Hero/PlayerController.h"
#include "Scripts/Mechanisms/FollowWayPoints.h"
#include "Tests/Engine/LogCapture.h"
#include "Tests/Scripts/Game/GameFlowTestSupport.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

// Loads the bundled floor and plays it in simulated time instead of building a boss by hand. SetUp
// puts the hero in the hall and steps until the controller exists and its presentation is over, so
// each test begins with `lord` set and ready to fight. The tests then force one of his states,
// step time and read what it did: the hands' aim, or the lifts' heights. Both finish by checking
// that no error was logged.
constexpr SceneId kHall = SceneId::Floor11;

class DraculaHall : public flowtest::ContentTest {
protected:
    DraculaBoss::DraculaController* lord = nullptr;

    void SetUp() override {
        // A fatal failure in the base SetUp only returns from that function; the wrapper makes
        // this one stop as well.
        ASSERT_NO_FATAL_FAILURE(ContentTest::SetUp());
        LinkScene("Floor" + std::to_string(static_cast<int>(kHall)));
        ASSERT_TRUE(Load(kHall));
        // Into the hall, past the door, where the battle starts.
        PlayerController* hero = PlayerController::instance();
        ASSERT_TRUE(hero);
        hero->transform().SetPosition({14, -3.4f, 0});
        ASSERT_TRUE(StepUntil(
            [&] {
                // Looked up again on every poll, and the null check comes first, so the wait also
                // covers the time before he is found.
                lord = world->FindFirst<DraculaBoss::DraculaController>();
                return lord && lord->PresentationOver();
            },
            10))
            << "the lord wakes and ends his presentation";
    }
};

}  // namespace

TEST_F(DraculaHall, TheLordHasHisOwnTitleCardAndHisHandsFireTowardsTheWayIn) {
    EXPECT_EQ(lord->finalBossId, FinalBossId::NightShadow);
    bool titled = false;
    // An entry with his id but no picture does not count.
    for (const BossPresentationData& p : BossPresentation::instance()->presentations)
        titled = titled || (p.finalBossId == FinalBossId::NightShadow && p.animationObject);
    EXPECT_TRUE(titled);

    const float lordX = lord->transform().position().x;
    for (BulletRainState* hand :
         std::initializer_list<BulletRainState*>{lord->GetComponent<DraculaBoss::LeftHandShootState>(),
                                                 lord->GetComponent<DraculaBoss::RightHandShootState>()}) {
        ASSERT_TRUE(hand);
        // Forcing skips the random choice; direction and pivot are read only once a shot has left.
        lord->ForceExecutionState(hand);
        ASSERT_TRUE(StepUntil([&] { return hand->shotsFired > 0; }, 3));
        EXPECT_LT(hand->direction.x, -0.5f) << "towards the door the hero came in by";
        EXPECT_LT(hand->direction.y, 0.0f) << "and down into the hall";
        EXPECT_LT(hand->pivot->transform().position().x, lordX + 1.5f);
    }
    EXPECT_TRUE(errors.lines.empty());
}

TEST_F(DraculaHall, TheLiftsHeSetsOffRideUpAndComeBackToRest) {
    auto* move = lord->GetComponent<DraculaBoss::MovePlatformsState>();
    ASSERT_TRUE(move);
    ASSERT_EQ(move->platforms.size(), 3u);
    std::vector<float> rest;
    // `rest` shares its indexes with `platforms`, which the later loops rely on.
    for (const Handle<FollowWayPoints>& lift : move->platforms) {
        ASSERT_TRUE(lift);
        rest.push_back(lift->transform().position().y);
    }
    lord->ForceExecutionState(move);
    // One step lets the state run before he is switched off, so he cannot set the lifts off a
    // second time.
    Step();
    lord->gameObject().SetActive(false);  // nothing else of his runs meanwhile

    StepSeconds(1.6f);
    // Holds lift indexes, so two draws of the same lift leave one entry.
    std::set<std::size_t> risen;
    for (std::size_t i = 0; i < rest.size(); ++i)
        if (move->platforms[i]->transform().position().y > rest[i] + 2) risen.insert(i);
    EXPECT_GE(risen.size(), 1u);
    EXPECT_LE(risen.size(), 2u) << "two draws, maybe the same lift twice";

    StepSeconds(5);
    for (std::size_t i = 0; i < rest.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(move->platforms[i]->transform().position().y, rest[i], 0.15f) << "back where it rests";
        EXPECT_FALSE(move->platforms[i]->active) << "and waits to be set off again";
    }
    EXPECT_TRUE(errors.lines.empty());
}
