// The martial master, the ice woman and the ghost warrior: how each chooses its
// states, the master's summons kept under their cap, and teleports that stay in
// the hall.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/World.h"
#include "Engine/Resources/Instantiate.h"
#include "Scripts/AI/FinalBosses/GhostWarriorBoss/GhostWarriorBossController.h"
#include "Scripts/AI/FinalBosses/IceWomanBoss/IceWomanBossController.h"
#include "Scripts/AI/FinalBosses/MartialBoss/MartialBossController.h"
#include "Scripts/Mechanisms/WayPointsManager.h"
#include "Tests/Scripts/Bosses/BossTestSupport.h"

using namespace bosstest;
namespace Martial = AI::FinalBosses::MartialBoss;
namespace Ice = AI::FinalBosses::IceWomanBoss;
namespace Ghost = AI::FinalBosses::GhostWarriorBoss;

namespace {

// Builds each boss from bare state components, or instantiates the bundled one, and drives its
// chooser directly. Presented waits out the title card, after which the default state should be
// running. From there Picks marks the running state finished and calls the update by hand, while
// ForceExecutionState starts a chosen state with no draw. Randomness comes from the world's
// generator, so tests reseed it where draws must repeat. Bosses and halls are destroyed between
// cases, since all of them share one world.
class RosterBossesTest : public BossTest {
protected:
    // The running state's name after each of `picks` finished states.
    static std::vector<std::string> Picks(FinalBossBehaviour& boss, int picks) {
        std::vector<std::string> got;
        for (int i = 0; i < picks; ++i) {
            // Ending the state by hand makes the next update choose at once, so hundreds of picks
            // need no simulated time.
            boss.stateFinished = true;
            boss.OnFinalBossUpdate();
            got.push_back(boss.RunningStateTypeName());
        }
        return got;
    }
    // The bundled title card of the boss's id, faded in and out.
    void Presented(FinalBossBehaviour& boss) {
        // The limit of 8 leaves room for the fades, which make a titled presentation longer than
        // the bare 3 s. The helper returns void because gtest's ASSERT macros require it.
        ASSERT_TRUE(StepUntil([&] { return boss.PresentationOver(); }, 8));
    }
    // A hall of way points from x = lo to x = hi at the boss's height.
    WayPointsManager* Hall(float lo, float hi, float y) {
        Object* hall = world->CreateObject("Hall Points");
        auto* points = hall->AddComponent<WayPointsManager>();
        // Three points, both ends and the middle: Hall(-9, -6, 1) puts them at x = -9, -7.5 and
        // -6, all children of the manager's object.
        for (float x : {lo, (lo + hi) / 2, hi}) world->CreateObject("Point", hall)->transform().SetPosition({x, y});
        return points;
    }
};

// One boss's expectations. `states` is used both ways: no pick may fall outside it, and every name
// in it must turn up.
struct Roster {
    const char* name;
    // Called when the boss's turn comes, so that only one of them is alive at a time.
    std::function<FinalBossBehaviour*(RosterBossesTest&)> make;
    std::string defaultState;
    std::set<std::string> states;  // every state the chooser may start
};

}  // namespace

// Each starts its default state when the presentation ends, keeps a running state
// until it finishes, then starts another drawn at random: never the one before,
// every state in time, and the same draws under the same seed.
TEST_F(RosterBossesTest, EachStartsItsDefaultThenPicksAnotherStateAtRandom) {
    // State names are compared with their full dotted prefix, as RunningStateTypeName returns
    // them.
    const std::string m = "AI.FinalBosses.MartialBoss.", i = "AI.FinalBosses.IceWomanBoss.",
                      g = "AI.FinalBosses.GhostWarriorBoss.";
    auto martial = [this](RosterBossesTest&) -> FinalBossBehaviour* {
        return MakeBoss<Martial::MartialBossController>(
            "Master", {-4, 0.75f}, FinalBossId::GoldenKnight, [](Object& o, auto&) {
                o.AddComponent<Martial::MartialBossChasePlayerState>();
                o.AddComponent<Martial::MartialBossMeleeAttackState>();
                // Idle is added third and flagged, so a boss that merely started its first
                // component would fail the default check.
                o.AddComponent<Martial::MartialBossIdleState>()->initialState = true;
                o.AddComponent<Martial::MartialBossDashAttackState>();
                o.AddComponent<Martial::MartialBossDeffenseState>();
                o.AddComponent<Martial::MartialBossLaunchHatState>();
                o.AddComponent<Martial::MartialBossSummonEnemiesState>();
                o.AddComponent<Martial::MartialBossTeleportState>();
                o.AddComponent<Martial::MartialBossThrowSpikesState>();
            });
    };
    auto ice = [this](RosterBossesTest&) -> FinalBossBehaviour* {
        return MakeBoss<Ice::IceWomanBossController>(
            "Ice", {-4, 2.5f}, FinalBossId::MemoryBreaker, [](Object& o, auto&) {
                o.AddComponent<Ice::IceWomanBossChasePlayerState>();
                o.AddComponent<Ice::IceWomanBossIdleState>()->initialState = true;
                o.AddComponent<Ice::IceWomanBossStormAttackState>();
                o.AddComponent<Ice::IceWomanBossShootStormAttackState>();
                o.AddComponent<Ice::IceWomanBossRandomTeleportState>();
                o.AddComponent<Ice::IceWomanBossTeleportNextToPlayerState>();
            });
    };
    auto ghost = [this](RosterBossesTest&) -> FinalBossBehaviour* {
        return MakeBoss<Ghost::GhostWarriorBossController>(
            "Ghost", {-4, 0.75f}, FinalBossId::None, [](Object& o, auto&) {
                // The id None has no title card, so this boss gets the bare presentation.
                o.AddComponent<Ghost::GhostWarriorBossIdleState>()->initialState = true;
                o.AddComponent<Ghost::GhostWarriorBossDashAttackState>();
                o.AddComponent<Ghost::GhostWarriorBossBombAttackState>();
                o.AddComponent<Ghost::GhostWarriorBossSlashAttackState>();
                o.AddComponent<Ghost::GhostWarriorBossTeleportState>();
                // Plain components beside the states: never chosen.
                o.AddComponent<Ghost::GhostWarriorBossThrowSpikesState>();
                o.AddComponent<GhostWarriorBossShootAttackState>();
                o.AddComponent<EnemySummonAttackState>();
            });
    };
    const Roster rosters[] = {
        {"martial",
         martial,
         m + "MartialBossIdleState",
         {m + "MartialBossIdleState", m + "MartialBossChasePlayerState", m + "MartialBossMeleeAttackState",
          m + "MartialBossDashAttackState", m + "MartialBossDeffenseState", m + "MartialBossLaunchHatState",
          m + "MartialBossSummonEnemiesState", m + "MartialBossTeleportState", m + "MartialBossThrowSpikesState"}},
        {"ice",
         ice,
         i + "IceWomanBossIdleState",
         {i + "IceWomanBossIdleState", i + "IceWomanBossChasePlayerState", i + "IceWomanBossStormAttackState",
          i + "IceWomanBossShootStormAttackState", i + "IceWomanBossRandomTeleportState",
          i + "IceWomanBossTeleportNextToPlayerState"}},
        {"ghost",
         ghost,
         g + "GhostWarriorBossIdleState",
         {g + "GhostWarriorBossIdleState", g + "GhostWarriorBossDashAttackState", g + "GhostWarriorBossBombAttackState",
          g + "GhostWarriorBossSlashAttackState", g + "GhostWarriorBossTeleportState"}},
    };
    for (const Roster& r : rosters) {
        SCOPED_TRACE(r.name);
        FinalBossBehaviour* boss = r.make(*this);
        EXPECT_EQ(boss->RunningStateTypeName(), "") << "nothing before the presentation ends";
        Presented(*boss);
        ASSERT_EQ(boss->RunningStateTypeName(), r.defaultState);
        // With the state marked unfinished an update must leave it alone; only a finished state
        // lets the chooser draw.
        boss->stateFinished = false;
        boss->OnFinalBossUpdate();
        EXPECT_EQ(boss->RunningStateTypeName(), r.defaultState) << "a running state is kept";

        // If the draws are even, 300 picks give each of the martial boss's nine states about 33
        // turns, so a state that never shows up is hardly bad luck.
        const std::vector<std::string> picks = Picks(*boss, 300);
        // Starts at the default, since the first pick must already differ from the state that was
        // running before it.
        std::string before = r.defaultState;
        for (const std::string& pick : picks) {
            // Fatal, so a name outside the set ends the test at its first appearance.
            ASSERT_EQ(r.states.count(pick), 1u) << pick;
            EXPECT_NE(pick, before) << "never the state that just finished";
            before = pick;
        }
        // The loop above proved that nothing foreign was picked; equality adds that nothing is
        // missing.
        EXPECT_EQ(std::set<std::string>(picks.begin(), picks.end()), r.states) << "every state comes up";

        auto seeded = [&](std::uint64_t seed) {
            // Both runs must leave from the same state, because the running one is excluded from
            // the next draw. Seeding comes after the forced change, so any number drawn by that
            // change cannot shift the sequence.
            boss->ForceExecutionState(boss->GetComponent<AI::States::EnemyIdleState>());
            world->random().Seed(seed);
            return Picks(*boss, 12);
        };
        EXPECT_EQ(seeded(21), seeded(21)) << "the same seed, the same picks";
        // Twelve picks make a chance match unlikely: the ghost has four choices each time, so even
        // draws allow 4^12, about 16.8 million, sequences.
        EXPECT_NE(seeded(21), seeded(22));
        world->DestroyNow(&boss->gameObject());
    }
}

// The master calls his pupils only while fewer than maxEnemiesNumber other enemies
// live; once his summons fill the hall the state is refused until some die.
TEST_F(RosterBossesTest, TheMasterSummonsOnlyUnderHisCap) {
    Martial::MartialBossSummonEnemiesState* summon = nullptr;
    auto* master = MakeBoss<Martial::MartialBossController>(
        "Master", {-4, 0.75f}, FinalBossId::GoldenKnight, [&](Object& o, auto&) {
            o.AddComponent<Martial::MartialBossIdleState>()->initialState = true;
            summon = o.AddComponent<Martial::MartialBossSummonEnemiesState>();
            // The cap equals the size of one summons, so a single call fills it.
            summon->maxEnemiesNumber = 2;
            summon->enemiesNumberToSpawn = 2;
            summon->stateExitTime = 1.5f;
            summon->enemies = {TemplateRef("Enemies/Slime")};
        });
    // Assigned once the boss is built, and before the state is first forced.
    summon->wayPointsManager = Hall(-9, -6, 1);
    Presented(*master);
    // LivingEnemies counts the master too: with two pupils it returns 3, and taking him off leaves
    // 2.
    auto pupils = [&] { return summon->LivingEnemies() - 1; };
    EXPECT_TRUE(summon->StateCanBeExecuted());
    // Forced, so the first summons does not wait for a lucky draw.
    master->ForceExecutionState(summon);
    // Shorter than the stateExitTime of 1.5 s, yet long enough for both pupils to appear.
    StepSeconds(1.2f);
    EXPECT_EQ(pupils(), 2);
    EXPECT_FALSE(summon->StateCanBeExecuted()) << "two pupils fill a cap of two";
    for (int pick = 0; pick < 40; ++pick) {  // the chooser draws it again and again, in vain
        master->stateFinished = true;
        master->OnFinalBossUpdate();
        // Time passes after each draw, 12 s over the 40 rounds, so pupils called by mistake could
        // appear and break the count below.
        StepSeconds(0.3f);
    }
    EXPECT_EQ(pupils(), 2);
    // Without this the unchanged count could simply mean that the state was never drawn.
    EXPECT_GT(summon->GetTryExecutionTimes(), 0) << "it was drawn and refused";
    for (EnemyBehaviour* e : world->FindAll<EnemyBehaviour>())
        if (e != master) world->DestroyNow(&e->gameObject());
    EXPECT_TRUE(summon->StateCanBeExecuted()) << "with the pupils gone he may call again";
}

// Teleports with the hall's way points never leave it: the random one lands on a
// point, and the one next to the hero keeps within the points' span even with
// the hero standing at the hall's edge (the points end 2 units short of it).
TEST_F(RosterBossesTest, TeleportsStayInsideTheHall) {
    struct Case {
        const char* name;
        bool nextToPlayer;
        bool canFly;
    };
    for (Case c : {Case{"ghost next to the hero", true, false}, Case{"ice next to the hero", true, true},
                   Case{"ice at random", false, true}}) {
        SCOPED_TRACE(c.name);
        AI::States::EnemyTeleportState* teleport = nullptr;
        // The ghost's controller hosts all three cases; only the teleport state and its settings
        // differ.
        auto* boss = MakeBoss<Ghost::GhostWarriorBossController>(
            "Ghost", {-5, 1.5f}, FinalBossId::None, [&](Object& o, auto&) {
                o.AddComponent<Ghost::GhostWarriorBossIdleState>()->initialState = true;
                // canFly also selects the component. The random case therefore uses the
                // next-to-player type with teleportNextToPlayer off, which shows that the flag,
                // not the type, decides where it lands.
                if (c.canFly)
                    teleport = o.AddComponent<Ice::IceWomanBossTeleportNextToPlayerState>();
                else
                    teleport = o.AddComponent<Ghost::GhostWarriorBossTeleportState>();
                teleport->teleportNextToPlayer = c.nextToPlayer;
                teleport->canFly = c.canFly;
                // Big enough to overshoot a hall that spans -9 to -2: with the hero at -8, 4 units
                // to the left would be -12, which the bounds below reject.
                teleport->teleportOffset = {4, 3};
                teleport->teleportDelay = 0.1f;
                teleport->stateExitTime = -1;
            });
        // Points at -9, -5.5 and -2, all at height 1.5.
        teleport->wayPointsManager = Hall(-9, -2, 1.5f);
        Presented(*boss);
        for (int jump = 0; jump < 25; ++jump) {
            // A seed for each jump, 100 to 124, so a failing one can be repeated from the number
            // in its message.
            world->random().Seed(100 + jump);
            boss->ForceExecutionState(teleport);
            // Well past the teleportDelay of 0.1 s, so the position is read after the landing.
            StepSeconds(0.7f);
            const Vec2 at = boss->transform().position().xy();
            // The small margin only absorbs float rounding.
            EXPECT_GE(at.x, -9 - 1e-3f) << jump;
            EXPECT_LE(at.x, -2 + 1e-3f) << jump;
            // The vertical offset of 3 must not show, even where canFly is set.
            EXPECT_NEAR(at.y, 1.5f, 1e-3f) << jump << ": a row of points keeps it at their height";
        }
        world->DestroyNow(&boss->gameObject());
        // The old hall goes as well, so the next case has only its own points.
        for (WayPointsManager* points : world->FindAll<WayPointsManager>()) world->DestroyNow(&points->gameObject());
    }
}

// The bundled bosses carry every state of their controller, each attack with its
// weapon or launcher and each teleport with the sprite it hides, and start idle.
TEST_F(RosterBossesTest, TheBundledBossesCarryEveryStateArmed) {
    // What one bundled boss must hold: its template path, its id and the exact set of its states.
    struct Case {
        const char* path;
        FinalBossId id;
        std::set<std::string> states;
    };
    const std::string m = "AI.FinalBosses.MartialBoss.", i = "AI.FinalBosses.IceWomanBoss.",
                      g = "AI.FinalBosses.GhostWarriorBoss.";
    const Case cases[] = {
        {"Bosses/MartialMaster",
         FinalBossId::GoldenKnight,
         {m + "MartialBossIdleState", m + "MartialBossChasePlayerState", m + "MartialBossMeleeAttackState",
          m + "MartialBossDashAttackState", m + "MartialBossDeffenseState", m + "MartialBossLaunchHatState",
          m + "MartialBossSummonEnemiesState", m + "MartialBossTeleportState", m + "MartialBossThrowSpikesState",
          "AI.States.EnemyHurtState"}},
        {"Bosses/IceWoman",
         FinalBossId::MemoryBreaker,
         {i + "IceWomanBossIdleState", i + "IceWomanBossChasePlayerState", i + "IceWomanBossStormAttackState",
          i + "IceWomanBossShootStormAttackState", i + "IceWomanBossRandomTeleportState",
          i + "IceWomanBossTeleportNextToPlayerState", "AI.States.EnemyHurtState"}},
        {"Bosses/GhostWarrior",
         FinalBossId::None,
         {g + "GhostWarriorBossIdleState", g + "GhostWarriorBossDashAttackState", g + "GhostWarriorBossBombAttackState",
          g + "GhostWarriorBossSlashAttackState", g + "GhostWarriorBossTeleportState", "AI.States.EnemyHurtState"}},
    };
    const ComponentRegistry& registry = ComponentRegistry::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Object* o = Instantiate(*world, c.path, {-4, 0.5f, 0});
        ASSERT_NE(o, nullptr);
        // Found through the base type, so one loop serves all three controllers.
        auto* boss = o->GetComponent<FinalBossBehaviour>();
        ASSERT_NE(boss, nullptr);
        EXPECT_EQ(boss->finalBossId, c.id);
        // Shared by every boss; the references that belong to single states are checked in the
        // loop below.
        EXPECT_TRUE(boss->deadBody && boss->spriteHolder && boss->damageFeedbackEffect);
        std::set<std::string> states;
        // Asking for the base type collects every state on the object, including the hurt state
        // that the chooser sets above leave out.
        for (EnemyState* state : o->GetComponents<EnemyState>()) {
            // The name comes from the registry, which gives the same dotted form as the expected
            // sets.
            const std::string name(registry.NameOf(*state));
            states.insert(name);
            // The casts test for the general state types, so a boss's own subclass is held to its
            // base's needs. The checks are independent, and a state that matches none of them only
            // adds its name.
            if (auto* melee = dynamic_cast<AI::States::EnemyMeleeAttackState*>(state)) {
                EXPECT_TRUE(melee->meeleWeapon) << name;
            }
            if (auto* dash = dynamic_cast<AI::States::EnemyDashAttackState*>(state)) {
                EXPECT_TRUE(dash->meeleWeapon) << name;
            }
            if (auto* shot = dynamic_cast<AI::States::EnemyOneShootState*>(state)) {
                EXPECT_TRUE(shot->combatGameObject) << name;
            }
            if (auto* teleport = dynamic_cast<AI::States::EnemyTeleportState*>(state)) {
                EXPECT_TRUE(teleport->invisibleReporter) << name;
            }
            // An empty list would leave the summons with nothing to call.
            if (auto* summon = dynamic_cast<AI::States::EnemySummonEnemiesState*>(state)) {
                EXPECT_FALSE(summon->enemies.empty()) << name;
            }
        }
        // Exact equality: a state missing from the bundled boss fails, and so does an extra one.
        EXPECT_EQ(states, c.states);
        Presented(*boss);
        // Asks for the general idle type, which each boss's own idle state satisfies.
        EXPECT_TRUE(boss->CurrentStateIs<AI::States::EnemyIdleState>()) << boss->RunningStateTypeName();
        // Cleared away before the next boss is placed at the same spot.
        world->DestroyNow(o);
    }
}
