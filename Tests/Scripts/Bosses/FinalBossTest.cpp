// The boss frame: presentation, waking, weak points, easy mode, the exit
// portal, the death sequence and its listeners.
#include <gtest/gtest.h>

#include "Engine/Core/World.h"
#include "Engine/UI/CanvasGroup.h"
#include "Scripts/AI/FinalBosses/FinalBossController.h"
#include "Scripts/AI/FinalBosses/IFinalBossStateReporter.h"
#include "Scripts/AI/FinalBosses/WeakPoint.h"
#include "Scripts/AI/States/EnemyHurtState.h"
#include "Scripts/Game/IFinalBossReporter.h"
#include "Scripts/Hero/AppleController.h"
#include "Scripts/World/ScenePortal.h"
#include "Tests/Scripts/Bosses/BossTestSupport.h"

using namespace bosstest;

namespace {

// Runs FinalBossController through presentation, fight and death with small helper parts: a state
// that counts its entries and a listener that keeps every report as a word. SetUp creates the
// listener and the portal before any boss, because the awake report and the locked door are
// checked as soon as the boss is built. Rinho then builds the boss and points `state` at its
// counting state. From there the tests step time, deal damage and compare the counts, flags,
// health and lock.
class CountingState : public EnemyState {
public:
    // A rise between two readings shows that a state was entered in between.
    int entered = 0;
    void OnEnterState() override { ++entered; }
    void OnExitState() override {}
};

// One component answers both reporter interfaces, so all the reports land in a single list in the
// order they arrive.
class BossListener : public Component, public IFinalBossReporter, public IFinalBossStateReporter {
public:
    std::vector<std::string> events;
    void OnFinalBossAwake(FinalBossId) override { events.push_back("awake"); }
    void OnFinalBossDie(FinalBossId) override { events.push_back("die"); }
    void FinalBossWasKilled() override { events.push_back("killed"); }
    void StartBossFight() override { events.push_back("fight"); }
};

class FinalBossTest : public BossTest {
protected:
    BossListener* listener = nullptr;
    ScenePortal* exitPortal = nullptr;
    // Set by the builder of the latest boss; it goes stale when that boss is destroyed and stays
    // null in a test whose builder does not assign it.
    CountingState* state = nullptr;

    void SetUp() override {
        BossTest::SetUp();
        listener = world->CreateObject("Listener")->AddComponent<BossListener>();
        exitPortal = world->CreateObject("Exit Portal")->AddComponent<ScenePortal>();
    }
    // Health and id vary by test; the difficulty of 4 is what the reward test depends on. A test
    // that needs other components calls MakeBoss itself.
    FinalBossController* Rinho(FinalBossId id = kUntitledBoss, int health = 5) {
        return MakeBoss<FinalBossController>("Rinho", {-4, 0.75f}, id, [&](Object& o, FinalBossController& b) {
            b.health = health;
            b.difficulty = 4;
            state = o.AddComponent<CountingState>();
            state->stateExitTime = 0.5f;
        });
    }
    // Counts repeats too, so an expected 1 also fails when a report is sent twice.
    int Count(const std::string& e) const {
        return static_cast<int>(std::count(listener->events.begin(), listener->events.end(), e));
    }
};

}  // namespace

TEST_F(FinalBossTest, StandsStillThroughItsPresentationThenFightsAndReportsTheFight) {
    FinalBossController* boss = Rinho();
    EXPECT_EQ(boss->tag(), "Enemy");
    EXPECT_FALSE(boss->enemyIsAwake);
    EXPECT_EQ(boss->enemyAwakeMode, EnemyAwakeMode::AlwaysAwake);
    EXPECT_EQ(boss->enemySleepMode, EnemySleepMode::NeverSleep);
    EXPECT_EQ(Count("awake"), 1);
    EXPECT_TRUE(exitPortal->doorIsLocked);
    boss->OnVisible();  // first seen while the picture shows: nothing changes
    // 2.9 s and then 0.2 s more put one reading on each side of the 3 s mark.
    StepSeconds(2.9f);
    EXPECT_EQ(state->entered, 0);
    EXPECT_FALSE(boss->PresentationOver());
    StepSeconds(0.2f);
    EXPECT_TRUE(boss->PresentationOver());
    EXPECT_TRUE(boss->enemyIsAwake);
    EXPECT_EQ(state->entered, 1);
    EXPECT_EQ(Count("fight"), 0);
    // The fight report trails the waking: none at 3.1 s, exactly one by 5.15 s.
    StepSeconds(2.05f);
    EXPECT_EQ(Count("fight"), 1);
}

TEST_F(FinalBossTest, FirstSeenAfterThePresentationItKeepsFighting) {
    FinalBossController* boss = Rinho();
    PastPresentation();
    ASSERT_TRUE(boss->enemyIsAwake);
    boss->OnVisible();
    // Two frames for any effect of being seen to show before the boss is checked again.
    Step(2);
    EXPECT_TRUE(boss->enemyIsAwake);
    const int before = state->entered;
    // With a stateExitTime of 0.5 s, 1.2 s leaves room for a fresh choice.
    StepSeconds(1.2f);
    EXPECT_GT(state->entered, before) << "still choosing states";
}

TEST_F(FinalBossTest, HitDuringThePresentationCostsHealthButChoosesNoState) {
    // Built without Rinho because the boss also needs a hurt state, which gives the hit a state it
    // could switch to.
    FinalBossController* boss = MakeBoss<FinalBossController>(
        "Rinho", {-4, 0.75f}, FinalBossId::PainlessRinho, [&](Object& o, FinalBossController& b) {
            b.health = 5;
            state = o.AddComponent<CountingState>();
            state->stateExitTime = 0.5f;
            o.AddComponent<AI::States::EnemyHurtState>()->stateExitTime = 0.3f;
        });
    Step(30);
    boss->TakeDamage(2);
    EXPECT_EQ(boss->health, 3);
    Step(30);
    EXPECT_EQ(state->entered, 0);
    EXPECT_FALSE(boss->enemyIsAwake);
}

TEST_F(FinalBossTest, EasyModeGivesTwoHealthWhateverIsConfigured) {
    // Values below, at and above 2, so both raising and lowering the health are covered.
    for (int configured : {1, 2, 40}) {
        // Must be set before the boss is built: health is read right after construction, with no
        // step between.
        manager->bossIsEasy = true;
        FinalBossController* boss = Rinho(FinalBossId::HeavyArmor, configured);
        EXPECT_EQ(boss->health, 2) << configured;
        world->DestroyNow(&boss->gameObject());
    }
    manager->bossIsEasy = false;
}

TEST_F(FinalBossTest, WeakPointsPassHitsOnWhileDirectHitsDoNothing) {
    WeakPoint* weak = nullptr;
    FinalBossController* boss = MakeBoss<FinalBossController>("Rinho", {-4, 0.75f}, FinalBossId::PainlessRinho,
                                                              [&](Object& o, FinalBossController& b) {
                                                                  b.health = 5;
                                                                  b.useWeakPoints = true;
                                                                  o.AddComponent<CountingState>();
                                                                  // The weak point sits on a child object and reaches
                                                                  // the boss only through targetDamage.
                                                                  Object* spot = world->CreateObject("Horn", &o);
                                                                  weak = spot->AddComponent<WeakPoint>();
                                                                  weak->targetDamage = &o;
                                                              });
    // The direct hit of 3 leaves 5 health; the next one, 2 through the horn, brings it to 3.
    boss->TakeDamage(3);
    EXPECT_EQ(boss->health, 5);
    weak->TakeDamage(2);
    EXPECT_EQ(boss->health, 3);
    WeakPoint* loose = world->CreateObject("Loose")->AddComponent<WeakPoint>();
    loose->TakeDamage(1);  // no boss behind it: nothing
    EXPECT_EQ(boss->health, 3);
}

TEST_F(FinalBossTest, PainlessRinhoWinsAfterTenExplosionsAndUnlocksTheExit) {
    FinalBossController* boss = Rinho(FinalBossId::PainlessRinho, 1);
    // Turns empty when the boss is destroyed, which the raw pointer cannot tell.
    Handle<FinalBossController> handle(boss);
    PastPresentation();
    boss->TakeDamage(1);
    EXPECT_TRUE(boss->enemyIsDead);
    // The death report and the unlocked exit come inside the TakeDamage call itself, before any
    // further step.
    EXPECT_EQ(Count("die"), 1);
    EXPECT_FALSE(exitPortal->doorIsLocked);
    EXPECT_EQ(Count("killed"), 0) << "the kill report waits for the explosions";
    EXPECT_FALSE(WinGameScreen::_instace);
    ASSERT_TRUE(StepUntil([&] { return boss->ExplosionsDone() == 10 || !handle; }, 3));
    EXPECT_EQ(boss->ExplosionsDone(), 10);
    EXPECT_FALSE(WinGameScreen::_instace);
    ASSERT_TRUE(StepUntil([&] { return !handle; }, 1));
    EXPECT_EQ(Count("killed"), 1);
    EXPECT_TRUE(WinGameScreen::_instace) << "the win screen comes up";
    StepSeconds(2.5f);
    EXPECT_EQ(Count("fight"), 0) << "no fight report after the death";
}

TEST_F(FinalBossTest, SoulExecutorOnlyChangesTheMusic) {
    FinalBossController* boss = Rinho(FinalBossId::SoulExecutor, 1);
    Handle<FinalBossController> handle(boss);
    PastPresentation();
    boss->TakeDamage(1);
    ASSERT_TRUE(StepUntil([&] { return !handle; }, 3));
    // The rhino's death brings this screen up; here the kill is reported and the door opens
    // without it.
    EXPECT_FALSE(WinGameScreen::_instace);
    EXPECT_EQ(Count("killed"), 1);
    EXPECT_FALSE(exitPortal->doorIsLocked);
}

TEST_F(FinalBossTest, KilledDuringItsPresentationItIsNeverStarted) {
    FinalBossController* boss = Rinho(kUntitledBoss, 1);
    Handle<FinalBossController> handle(boss);
    // Killed at 2.5 s; the 0.6 s that follow reach 3.1 s, just past the point where the fight
    // would have begun.
    StepSeconds(2.5f);
    boss->TakeDamage(1);
    StepSeconds(0.6f);  // the presentation ends while it explodes
    // The reads below go through the raw pointer, so the boss must still exist.
    ASSERT_TRUE(handle);
    EXPECT_FALSE(boss->PresentationOver());
    EXPECT_FALSE(boss->enemyIsAwake);
    EXPECT_EQ(state->entered, 0);
    ASSERT_TRUE(StepUntil([&] { return !handle; }, 3));
    // The fight report normally comes by 5.15 s; this wait runs beyond that, so a late one would
    // be caught.
    StepSeconds(2.5f);
    EXPECT_EQ(Count("fight"), 0);
    EXPECT_EQ(Count("killed"), 1);
}

TEST_F(FinalBossTest, APictureFadesInAndOutBeforeTheFightAndIsPutAway) {
    FinalBossController* boss = Rinho(FinalBossId::PainlessRinho);
    BossPresentation* presentation = BossPresentation::_instance.get();
    ASSERT_NE(presentation, nullptr);
    Object* picture = nullptr;
    for (const BossPresentationData& data : presentation->presentations)
        if (data.finalBossId == FinalBossId::PainlessRinho) picture = data.animationObject.get();
    ASSERT_NE(picture, nullptr) << "the bundled presentation has the rhino's title card";
    // Gives the presentation two frames to switch the picture on.
    Step(2);
    EXPECT_TRUE(picture->activeSelf());
    EXPECT_TRUE(presentation->IsPresenting());
    StepSeconds(3.2f);  // longer than a bare presentation: the fades take their time
    EXPECT_FALSE(boss->PresentationOver());
    ASSERT_TRUE(StepUntil([&] { return boss->PresentationOver(); }, 3));
    EXPECT_FALSE(picture->activeSelf());
    EXPECT_FALSE(presentation->IsPresenting());
}

TEST_F(FinalBossTest, ABossAlwaysDropsRewardsAndDifficultyFourGivesOneApple) {
    // Repeated so that a drop left to chance would be likely to miss at least once.
    for (int run = 0; run < 4; ++run) {
        FinalBossController* boss = Rinho(kUntitledBoss, 1);
        Handle<FinalBossController> handle(boss);
        // Apples from earlier runs may still lie in the world, so only the difference counts: 3
        // before and 4 after is one dropped.
        const std::size_t applesBefore = world->FindAll<AppleController>().size();
        PastPresentation();
        boss->TakeDamage(1);
        ASSERT_TRUE(StepUntil([&] { return !handle; }, 3));
        EXPECT_EQ(world->FindAll<AppleController>().size() - applesBefore, 1u) << run;
    }
}
