// The heavy armour's, the abomination's and the fire rhino's controllers: the
// default state first, then a state at random other than the last one, once the
// running one has finished; refused states skipped; the rhino's summons kept to
// their cap; and the heavy armour's thunder summon.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/World.h"
#include "Engine/Resources/Instantiate.h"
#include "Engine/Resources/TemplateRef.h"
#include "Scripts/AI/FinalBosses/HeavyArmorBoss/HeavyArmorBossController.h"
#include "Scripts/AI/FinalBosses/HeavyArmorBoss/HeavyArmorBossSummonThundersState.h"
#include "Scripts/AI/FinalBosses/MecaSpiderBoss/AbominationBossController.h"
#include "Scripts/AI/FinalBosses/RinoBoss/RinoBossController.h"
#include "Scripts/AI/States/EnemyHurtState.h"
#include "Scripts/CombatSystem2D/CombatGameObject.h"
#include "Scripts/Game/GameManager.h"
#include "Tests/Engine/LogCapture.h"
#include "Tests/Scripts/Bosses/BossTestSupport.h"

using namespace bosstest;
namespace heavy = AI::FinalBosses::HeavyArmorBoss;
namespace thunders = AI::FinalBosses::HeavyArmorBossSummonThunders;
namespace abom = AI::FinalBosses::AbominationBoss;
namespace rino = AI::FinalBosses::RinoBoss;

namespace {

// Every state of each controller, by its registered name.
const std::set<std::string> kHeavyArmorStates = {
    "AI.FinalBosses.HeavyArmorBoss.HeavyArmorBossIdleState",
    "AI.FinalBosses.HeavyArmorBoss.HeavyArmorBossChasePlayerState",
    "AI.FinalBosses.HeavyArmorBossAttack1.HeavyArmorBossAttack1State",
    "AI.FinalBosses.HeavyArmorBoss.HeavyArmorBossAttack2State",
    "AI.FinalBosses.HeavyArmorBoss.HeavyArmorBossAttack3State",
    "AI.FinalBosses.HeavyArmorBoss.HeavyArmorBossDashState",
    "AI.FinalBosses.HeavyArmorBoss.HeavyArmorBossSummonEnemiesState",
    "AI.FinalBosses.HeavyArmorBossSummonThunders.HeavyArmorBossSummonThundersState"};
// These names are the ones the registry gives, and both the pick test and the bundled fight
// compare whole sets against them. A state added to or dropped from the boss fails both until this
// table and the fixture's builder follow.
const std::set<std::string> kAbominationStates = {
    "AI.FinalBosses.AbominationBoss.AbominationBossIdleState",
    "AI.FinalBosses.AbominationBoss.AbominationBossChasePlayerState",
    "AI.FinalBosses.AbominationBoss.AbominationBossAttackState",
    "AI.FinalBosses.AbominationBoss.AbominationBossStompState",
    "AI.FinalBosses.AbominationBoss.AbominationBossShootPlayerChaserState",
    "AI.FinalBosses.AbominationBoss.AbominationBossShootBombState"};
// The smallest table, five states. The pick test wants each of them to come up, so a name listed
// here that the controller can't reach fails as surely as a missing one.
const std::set<std::string> kRinoStates = {
    "AI.FinalBosses.RinoBoss.RinoBossIdleState", "AI.FinalBosses.RinoBoss.RinoBossChasePlayerState",
    "AI.FinalBosses.RinoBoss.RinoBossPushAttackState", "AI.FinalBosses.RinoBoss.RinoBossFireAttackState",
    "AI.FinalBosses.RinoBoss.RinoBossSummonEnemiesState"};

// Takes the place of the storm weapon the thunder summon fires. It only counts calls to Attack,
// and its other overrides are empty, so a strike shows as a number and changes nothing else in the
// scene.
class CountingWeapon : public CombatGameObject {
public:
    int attacks = 0;
    void Initialize(IDamageReporter*, Object*) override {}
    void Attack() override { ++attacks; }
    void StopAttack() override {}
    void StopAttack(float) override {}
    void ForceDisable() override {}
};

// What a bundled boss is expected to be. The set is held by reference, so it must outlive the
// struct; the tables at the top of the file do, even when a Bundled is built as a temporary in a
// call.
struct Bundled {
    const char* path;
    const char* controller;
    FinalBossId id;
    const std::set<std::string>& states;
};

// The tests that step time use the untitled id: a bare 3 s presentation.
class BossControllersTest : public BossTest {
public:
    // Each boss with every one of its states; the tables below name them.
    FinalBossBehaviour* HeavyArmor() {
        return MakeBoss<heavy::HeavyArmorBossController>(
            "HeavyArmor", {-4, 0.75f}, FinalBossId::HeavyArmor, [](Object& o, auto&) {
                o.AddComponent<heavy::HeavyArmorBossIdleState>();
                o.AddComponent<heavy::HeavyArmorBossChasePlayerState>();
                o.AddComponent<AI::FinalBosses::HeavyArmorBossAttack1::HeavyArmorBossAttack1State>();
                o.AddComponent<heavy::HeavyArmorBossAttack2State>();
                // Marked as the first state though it is added fifth, so the pick test can tell
                // that the mark wins over the order of the components.
                o.AddComponent<heavy::HeavyArmorBossAttack3State>()->initialState = true;
                o.AddComponent<heavy::HeavyArmorBossDashState>();
                o.AddComponent<heavy::HeavyArmorBossSummonEnemiesState>();
                o.AddComponent<thunders::HeavyArmorBossSummonThundersState>();
            });
    }
    FinalBossBehaviour* Abomination() {
        // No state is marked as initial here, so the order of the AddComponent calls below
        // matters: the first one added, the idle state, is the one the fight opens with.
        return MakeBoss<AI::FinalBosses::MecaSpiderBoss::AbominationBossController>(
            "Abomination", {-4, 0.75f}, FinalBossId::SoulEater, [](Object& o, auto&) {
                o.AddComponent<abom::AbominationBossIdleState>();
                o.AddComponent<abom::AbominationBossChasePlayerState>();
                o.AddComponent<abom::AbominationBossAttackState>();
                o.AddComponent<abom::AbominationBossStompState>();
                o.AddComponent<abom::AbominationBossShootPlayerChaserState>();
                o.AddComponent<abom::AbominationBossShootBombState>();
            });
    }
    FinalBossBehaviour* Rino() {
        return MakeBoss<rino::RinoBossController>("Rino", {-4, 0.75f}, FinalBossId::TwistedPride, [](Object& o, auto&) {
            o.AddComponent<rino::RinoBossIdleState>();
            // Added second but marked, so the rhino opens with the chase and not with the idle
            // state above it.
            o.AddComponent<rino::RinoBossChasePlayerState>()->initialState = true;
            o.AddComponent<rino::RinoBossPushAttackState>();
            o.AddComponent<rino::RinoBossFireAttackState>();
            o.AddComponent<rino::RinoBossSummonEnemiesState>();
        });
    }

protected:
    // A bundled boss copied from its template onto the test floor carries every state of its
    // controller and a title card, and fights through its states without an error line.
    void FightsThroughItsStates(const Bundled& b) {
        // Opened before the boss is copied, so that an error logged while the template is
        // instantiated counts as well as one from the fight.
        testsupport::ErrorLog errors;
        // A fixed seed makes the fight's draws repeat from run to run, so the count of states seen
        // at the end doesn't hang on luck.
        world->random().Seed(3);
        Object* o = Instantiate(*world, TemplateRef(b.path), {-4, 0, 0});
        ASSERT_NE(o, nullptr);
        auto* boss = o->GetComponent<FinalBossBehaviour>();
        ASSERT_NE(boss, nullptr);
        EXPECT_EQ(ComponentRegistry::instance().NameOf(*boss), b.controller);
        EXPECT_EQ(boss->finalBossId, b.id);
        std::set<std::string> states;
        // A hurt state is left out before the comparison, since the tables list only the states a
        // controller chooses between. What is left must equal the table exactly, with nothing
        // missing and nothing extra.
        for (const Handle<EnemyState>& state : boss->enemyStates)
            if (!dynamic_cast<AI::States::EnemyHurtState*>(state.get()))
                states.insert(std::string(ComponentRegistry::instance().NameOf(*state)));
        EXPECT_EQ(states, b.states);
        bool titled = false;
        // One entry is enough, but it has to carry both the boss's id and an animation object. An
        // entry with the id alone doesn't count as a title card.
        for (const BossPresentationData& data : BossPresentation::_instance->presentations)
            titled |= data.finalBossId == b.id && data.animationObject;
        EXPECT_TRUE(titled) << "a title card of its own";

        Handle<FinalBossBehaviour> handle(boss);
        // The handle is tested before each use because the boss may go while the world steps. A
        // boss that is gone, or that is not through its presentation within 8 seconds, stops the
        // test here.
        ASSERT_TRUE(StepUntil([&] { return handle && handle->PresentationOver(); }, 8));
        std::set<std::string> seen;
        // Up to 720 steps, cut short if the boss goes; the assertion after the loop then reports
        // that. The name is read after each step and the set keeps the distinct ones, so a long
        // state counts once.
        for (int i = 0; i < 12 * 60 && handle; ++i) {
            Step();
            seen.insert(handle->RunningStateTypeName());
        }
        ASSERT_TRUE(handle);
        EXPECT_GE(seen.size(), 3u) << "it fights through its states";
        // The streamed message is evaluated only when the expectation fails, that is when there is
        // at least one line, so front() is not called on an empty list.
        EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
    }

    // The states the controller starts: its first, then n picks each made once the last has finished.
    static std::vector<std::string> Picks(FinalBossBehaviour& boss, int n) {
        std::vector<std::string> picks;
        // The controller's hooks are called by hand and the world is not stepped, so no time
        // passes between picks and no state ends by its own timer.
        boss.OnFinalBossAwake();
        picks.push_back(boss.RunningStateTypeName());
        for (int i = 0; i < n; ++i) {
            // Setting the flag plays the part of a state that has just ended; the update that
            // follows is what makes the next pick. With n = 200 the result holds 201 names, the
            // opening state included.
            boss.stateFinished = true;
            boss.OnFinalBossUpdate();
            picks.push_back(boss.RunningStateTypeName());
        }
        return picks;
    }
};

}  // namespace

// Runs the three controllers through the same checks: the opening state, no state twice in a row,
// the whole table covered, no change while a state runs, and the same sequence again from the same
// seed.
TEST_F(BossControllersTest, EachStartsItsDefaultStateThenPicksAnotherAtRandomOnceTheLastHasFinished) {
    struct Row {
        const char* name;
        std::function<FinalBossBehaviour*(BossControllersTest&)> build;
        std::string first;
        const std::set<std::string>& states;
    };
    // Each row builds its boss through the fixture passed in, because the builders are members of
    // the fixture and need its world. The expected first state follows from the mark, or the
    // component order, in that builder.
    const Row rows[] = {
        {"heavy armour", [](BossControllersTest& t) { return t.HeavyArmor(); },
         "AI.FinalBosses.HeavyArmorBoss.HeavyArmorBossAttack3State", kHeavyArmorStates},
        {"abomination", [](BossControllersTest& t) { return t.Abomination(); },
         "AI.FinalBosses.AbominationBoss.AbominationBossIdleState",  // none marked: the first component
         kAbominationStates},
        {"fire rhino", [](BossControllersTest& t) { return t.Rino(); },
         "AI.FinalBosses.RinoBoss.RinoBossChasePlayerState", kRinoStates},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Seeded before the boss is built, so that a draw made during building would also fall in
        // the repeatable part.
        world->random().Seed(11);
        FinalBossBehaviour* boss = row.build(*this);
        const std::vector<std::string> picks = Picks(*boss, 200);
        EXPECT_EQ(picks.front(), row.first);
        // Starts at 1 because each name is compared with the one before it. The assertion stops at
        // the first repeat instead of reporting a long run of them.
        for (std::size_t i = 1; i < picks.size(); ++i) ASSERT_NE(picks[i], picks[i - 1]) << "pick " << i;
        // Equality works both ways: 200 picks must reach each state of the table, at most eight,
        // and must not produce a name outside it.
        EXPECT_EQ(std::set<std::string>(picks.begin(), picks.end()), row.states) << "every state comes up";

        // Nothing changes while the running state has not finished.
        boss->stateFinished = false;
        // The flag was cleared just above, as Picks leaves the controller wherever its last pick
        // put it. An update must then keep the running state.
        const std::string running = boss->RunningStateTypeName();
        boss->OnFinalBossUpdate();
        EXPECT_EQ(boss->RunningStateTypeName(), running);

        // The same seed, the same fight.
        world->DestroyNow(&boss->gameObject());
        // The first boss is destroyed at once and the generator put back to the same start before
        // the second is built, so both go through the same draws. All 201 names have to match, in
        // order.
        world->random().Seed(11);
        FinalBossBehaviour* again = row.build(*this);
        EXPECT_EQ(Picks(*again, 200), picks);
        // Clears the world for the next row, whose boss is built on the same spot.
        world->DestroyNow(&again->gameObject());
    }
}

// Gives one state of each boss a probe that can't see the hero, lets each controller make 300
// picks, and checks that the state was drawn but never started.
TEST_F(BossControllersTest, StatesWhoseVisionMissesTheHeroAreNeverPicked) {
    // The bomb volley and the thunder summon look through a probe at a layer nothing is on.
    FinalBossBehaviour* abomination = Abomination();
    auto* bombs = abomination->GetComponent<abom::AbominationBossShootBombState>();
    bombs->enemyVision = Probe(&abomination->gameObject(), "Vision", {0, 0}, 90, 0.5f, 30);
    FinalBossBehaviour* armour = HeavyArmor();
    // Both builders place their boss at x = -4, so the second is moved aside to keep the two from
    // standing in each other.
    armour->transform().SetPosition({-8, 0.75f});
    auto* thunder = armour->GetComponent<thunders::HeavyArmorBossSummonThundersState>();
    thunder->enemyVision = Probe(&armour->gameObject(), "Vision", {0, 0}, 90, 0.5f, 30);
    thunder->canBeExecutedOnce = true;  // no say in it: the probe decides alone
    thunder->wasExecuted = true;
    // Both names are checked for either boss, which keeps the loop simple; each boss carries only
    // one of the two states.
    for (FinalBossBehaviour* boss : {abomination, armour}) {
        world->random().Seed(5);
        const std::vector<std::string> picks = Picks(*boss, 300);
        for (const std::string& pick : picks) {
            EXPECT_NE(pick, "AI.FinalBosses.AbominationBoss.AbominationBossShootBombState");
            EXPECT_NE(pick, "AI.FinalBosses.HeavyArmorBossSummonThunders.HeavyArmorBossSummonThundersState");
        }
    }
    // Without this the checks above could pass for the wrong reason: a state that was never drawn
    // would be missing from the picks too. A count above zero shows that it was tried and turned
    // down.
    EXPECT_GT(bombs->GetTryExecutionTimes(), 0) << "drawn and refused";
    EXPECT_GT(thunder->GetTryExecutionTimes(), 0);
    thunder->enemyVision.Reset();
    armour->ForceExecuteState<thunders::HeavyArmorBossSummonThundersState>();
    EXPECT_TRUE(armour->CurrentStateIs<thunders::HeavyArmorBossSummonThundersState>())
        << "without a probe it runs, used once or not";
}

// The cap and the number per call are both 2, so one call fills the cap exactly. The test then
// kills one slime and looks at what the next call adds.
TEST_F(BossControllersTest, TheRhinosSummonsKeepToTheirCap) {
    manager->godMode = true;  // the summoned slimes may bite
    rino::RinoBossSummonEnemiesState* summon = nullptr;
    FinalBossBehaviour* boss =
        MakeBoss<rino::RinoBossController>("Rino", {-4, 0.75f}, kUntitledBoss, [&](Object& o, auto&) {
            // A short idle brings the controller back to choosing many times within the 8 seconds
            // below, so the summon is asked for again while the cap is full.
            o.AddComponent<rino::RinoBossIdleState>()->stateExitTime = 0.4f;
            summon = o.AddComponent<rino::RinoBossSummonEnemiesState>();
            summon->maxEnemiesNumber = 2;
            summon->enemiesNumberToSpawn = 2;
            summon->feedbackDuration = 0.1f;
            summon->enemies = {TemplateRef("Enemies/Slime")};
            summon->stateExitTime = 1;
        });
    // LivingEnemies counts the boss as well, so one is taken off to leave the slimes. The lambda
    // reads the pointer that the setup callback above filled in.
    auto others = [&] { return summon->LivingEnemies() - 1; };
    PastPresentation();
    StepSeconds(8);
    EXPECT_EQ(summon->GetExecutionTimes(), 1);
    EXPECT_EQ(others(), 2);
    EXPECT_GT(summon->GetTryExecutionTimes(), 0) << "asked again and refused at the cap";
    EXPECT_FALSE(summon->IsCurrentState());

    // One slime down: room for another call.
    for (EnemyBehaviour* enemy : world->FindAll<EnemyBehaviour>())
        if (enemy != boss) {
            // The boss is an enemy too and is passed over. The break matters: killing both slimes
            // would leave none, and the next call would end at 2 instead of 3.
            enemy->TakeDamage(100);
            break;
        }
    StepSeconds(3);
    EXPECT_EQ(summon->GetExecutionTimes(), 2);
    // One slime is left, which is under the cap of 2, so the call is allowed and adds its full 2:
    // 1 + 2 = 3.
    EXPECT_EQ(others(), 3) << "the cap is checked before a call, not during one";
    manager->godMode = false;
}

// Follows one summon along its clock: a warning up to 0.5 s, one strike, then nothing more until
// the exit time at 1.5 s. A second summon is cut off by a hit.
TEST_F(BossControllersTest, TheThunderSummonWarnsThenStrikesOnceAndRunsUntilItsExitTime) {
    thunders::HeavyArmorBossSummonThundersState* thunder = nullptr;
    CountingWeapon* weapon = nullptr;
    Object* warning = nullptr;
    FinalBossBehaviour* boss =
        MakeBoss<heavy::HeavyArmorBossController>("HeavyArmor", {-4, 0.75f}, kUntitledBoss, [&](Object& o, auto& b) {
            // Ten points of health let the boss outlive the one-point hit at the end, so the
            // missing strike comes from the hit and not from its death.
            b.health = 10;
            o.AddComponent<heavy::HeavyArmorBossIdleState>()->stateExitTime = 5;
            thunder = o.AddComponent<thunders::HeavyArmorBossSummonThundersState>();
            thunder->feedbackDuration = 0.5f;
            thunder->stateExitTime = 1.5f;
            thunder->canLookAtPlayer = true;
            warning = world->CreateObject("Warning", &o);
            // Starts switched off, so that finding it active later proves the state turned it on.
            warning->SetActive(false);
            thunder->feedbackObject = warning;
            weapon = world->CreateObject("Storm", &o)->AddComponent<CountingWeapon>();
            thunder->combatGameObject = weapon;
            o.AddComponent<AI::States::EnemyHurtState>()->stateExitTime = 0.3f;
            // Turned away from the hero at the start; the zero angle checked later can then only
            // come from the state turning the boss round.
            o.transform().SetEulerAngles({0, 180, 0});
        });
    PastPresentation();
    boss->ForceExecuteState<thunders::HeavyArmorBossSummonThundersState>();
    // The check also accepts a base type: the thunder state passes as the stomp attack it derives
    // from.
    EXPECT_TRUE(boss->CurrentStateIs<AI::States::EnemyStompAttackState>()) << "a stomp by kind";
    Step(2);
    EXPECT_TRUE(warning->activeSelf());
    EXPECT_EQ(weapon->attacks, 0);
    StepSeconds(0.3f);
    EXPECT_EQ(boss->rotation.y, 0) << "turned to the hero on its right";
    // About 0.6 s in, past the 0.5 s warning: the warning object goes off and the weapon is fired
    // in the same stretch.
    StepSeconds(0.3f);
    EXPECT_FALSE(warning->activeSelf());
    EXPECT_EQ(weapon->attacks, 1);
    EXPECT_FALSE(boss->targetToLook) << "it stops turning after the warning";
    // About 1.2 s in, with the strike long done but still short of the 1.5 s exit time, so the
    // state must still be running.
    StepSeconds(0.6f);
    EXPECT_TRUE(boss->CurrentStateIs<thunders::HeavyArmorBossSummonThundersState>()) << "it does not finish by itself";
    // The waits now add up to 1.5 s, and the two single steps taken at the start carry the clock
    // just past the exit time.
    StepSeconds(0.3f);
    EXPECT_TRUE(boss->CurrentStateIs<heavy::HeavyArmorBossIdleState>()) << "its exit time ended it";
    EXPECT_EQ(weapon->attacks, 1);
    EXPECT_EQ(thunder->Summons(), 1);

    // A hit during the warning ends it: no strike afterwards.
    boss->ForceExecuteState<thunders::HeavyArmorBossSummonThundersState>();
    // The hit lands 0.2 s into a 0.5 s warning. The further second waited below reaches well past
    // the moment the strike was due, so a count still at 1 shows that it was dropped.
    StepSeconds(0.2f);
    boss->TakeDamage(1);
    StepSeconds(1);
    EXPECT_EQ(weapon->attacks, 1);
    EXPECT_FALSE(warning->activeSelf());
}

TEST_F(BossControllersTest, TheBundledFireRhinoCarriesEveryStateAndFights) {
    FightsThroughItsStates(
        {"Bosses/FireRhino", "AI.FinalBosses.RinoBoss.RinoBossController", FinalBossId::TwistedPride, kRinoStates});
}

// The controller is registered under MecaSpiderBoss while its states are registered under
// AbominationBoss, so the two prefixes differ on purpose in what is compared here.
TEST_F(BossControllersTest, TheBundledAbominationCarriesEveryStateAndFights) {
    FightsThroughItsStates({"Bosses/Abomination", "AI.FinalBosses.MecaSpiderBoss.AbominationBossController",
                            FinalBossId::SoulEater, kAbominationStates});
}

TEST_F(BossControllersTest, TheBundledHeavyArmorCarriesEveryStateAndFights) {
    FightsThroughItsStates({"Bosses/HeavyArmor", "AI.FinalBosses.HeavyArmorBoss.HeavyArmorBossController",
                            FinalBossId::HeavyArmor, kHeavyArmorStates});
}
