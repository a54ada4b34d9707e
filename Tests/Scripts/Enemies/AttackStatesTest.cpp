// The attack states on the test floor (ground top at y = 0 from x = -20 to x = 5; hero at x = 0):
// the dash's distance rule, the summoner's cap over living enemies, the charge that keeps
// pushing, the self-destructor's blast, the shield, and a hero that goes mid-attack.
#include <gtest/gtest.h>

#include "Engine/Physics/Rigidbody2D.h"
#include "Scripts/AI/States/Attacks/AttackEmptyStates.h"
#include "Scripts/AI/States/Attacks/EnemyAutoExplosionState.h"
#include "Scripts/AI/States/Attacks/EnemyDashAttackState.h"
#include "Scripts/AI/States/Attacks/EnemyJumpAttackState.h"
#include "Scripts/AI/States/Attacks/EnemyMultipleShootsState.h"
#include "Scripts/AI/States/Attacks/EnemyPushOnGroundState.h"
#include "Scripts/AI/States/Attacks/EnemyShieldController.h"
#include "Scripts/AI/States/Attacks/EnemySummonEnemiesState.h"
#include "Scripts/AI/States/Attacks/EnemyTeleportState.h"
#include "Scripts/AI/States/Walking/EnemyIdleState.h"
#include "Scripts/CombatSystem2D/CombatRangedGameObject.h"
#include "Scripts/CombatSystem2D/InvisibleReporter.h"
#include "Scripts/Hero/HeroRunStats.h"
#include "Tests/Engine/LogCapture.h"
#include "Tests/Scripts/Enemies/EnemyTestSupport.h"

using namespace enemytest;
using namespace AI::States;

namespace {

// Runs attack states on real enemies in a stepped world with the shared hero as their target. Each
// test attaches the states in the setup callback, keeps pointers to the parts it wants to read,
// wakes the enemy and steps until a timed phase or an event is due. The checks look at the state's
// own fields and at what is left afterwards: velocity, body type, health, kill count and errors.
// Where an object may be removed during the test, a Handle is kept in place of a raw pointer.
class AttackStatesTest : public EnemyTest {
protected:
    // Measured afresh from the two positions, height included, as a check on the distance the dash
    // state stores for itself.
    float DistanceToHero(const EnemyBehaviour* e) const {
        return Vec2::Distance(e->transform().position().xy(), heroObject->transform().position().xy());
    }
    // Has just an idle state and is never woken by the tests here; it counts towards the
    // summoner's cap all the same.
    EnemyController* Bystander(const std::string& name, Vec2 at) {
        return Enemy(name, at, [](Object& o, EnemyController&) { o.AddComponent<EnemyIdleState>(); });
    }
};

}  // namespace

TEST_F(AttackStatesTest, TheDashIsRefusedWithinMinDistanceAndSwingsOnlyOnceBelowIt) {
    // The distance includes height, so the hero has to be down on the ground before the dash is
    // measured against it.
    ASSERT_TRUE(Land());
    EnemyDashAttackState* dash = nullptr;
    EnemyController* enemy = Enemy(
        "Dasher", {-6, 0.5f},
        [&](Object& o, EnemyController&) {
            dash = o.AddComponent<EnemyDashAttackState>();
            // Used in two ways: a running dash swings once the hero is nearer than this, and a new
            // dash is refused when the hero already is.
            dash->minDistance = 1.5f;
            dash->dashSpeed = 6;
            o.AddComponent<EnemyIdleState>();
        },
        EnemyAwakeMode::NormalAwake, true);
    Wake(*enemy);
    ASSERT_TRUE(enemy->CurrentStateIs<EnemyDashAttackState>());
    float before = dash->distance;  // as the tick before the swing measured it
    int frames = 0;
    // Reading the distance before each step leaves in "before" the last value ahead of the swing.
    // The limit of 120 frames turns a dash that never swings into a failed assertion instead of an
    // endless loop.
    while (!dash->IsFinishingDashingAttack && frames++ < 120) {
        before = dash->distance;
        Step();
    }
    ASSERT_TRUE(dash->IsFinishingDashingAttack);
    EXPECT_GE(before, 1.5f) << "no swing while still farther than minDistance";
    EXPECT_LT(DistanceToHero(enemy), 1.5f);
    EXPECT_LT(dash->distance, 1.5f);
    // The dash has to hand back an ordinary, resting body, or the next state would inherit its
    // motion.
    EXPECT_FALSE(dash->_rigidbody2D->isKinematic());
    EXPECT_EQ(dash->_rigidbody2D->velocity(), (Vec2{}));
    StepSeconds(0.5f);  // attackDuration 0.4, then the next state
    EXPECT_TRUE(enemy->CurrentStateIs<EnemyIdleState>());

    // Standing within minDistance, the dash is refused.
    enemy->transform().SetPosition({-1, 0.5f});
    // The hero is at x = 0: from -1 it is about 1 away, under the 1.5; from -2, below, it is at
    // least 2 away.
    EXPECT_FALSE(dash->StateCanBeExecuted());
    enemy->transform().SetPosition({-2, 0.5f});
    EXPECT_TRUE(dash->StateCanBeExecuted());
}

TEST_F(AttackStatesTest, AHeroThatGoesMidDashEndsTheDashCleanly) {
    EnemyDashAttackState* dash = nullptr;
    EnemyController* enemy = Enemy(
        "Dasher", {-8, 0.5f},
        [&](Object& o, EnemyController&) {
            dash = o.AddComponent<EnemyDashAttackState>();
            dash->dashSpeed = 4;
        },
        EnemyAwakeMode::NormalAwake, true);
    Wake(*enemy);
    // From 8 units off at speed 4 the dash needs around 2 s, so after five steps it is still under
    // way.
    Step(5);
    ASSERT_TRUE(dash->IsDoingDashingAttack);
    // Removes the hero at once, so the very next tick of the dash already finds no target.
    world->DestroyNow(heroObject);
    Step(3);
    EXPECT_EQ(dash->_rigidbody2D->velocity(), (Vec2{}));
    EXPECT_FALSE(dash->_rigidbody2D->isKinematic());
    EXPECT_FALSE(enemy->enemyIsAwake);  // asleep without a hero, nothing left flying
}

TEST_F(AttackStatesTest, SummoningIsRefusedWithFiveOtherLivingEnemiesAndAnEmptyListSummonsNothing) {
    EnemySummonEnemiesState* summon = nullptr;
    EnemyController* summoner = Enemy("Summoner", {-10, 0.5f}, [&](Object& o, EnemyController&) {
        summon = o.AddComponent<EnemySummonEnemiesState>();
    });
    std::vector<EnemyController*> others;
    // Five others at x = -15 to -11 fill the cap. The summoner doesn't count itself, or four
    // others would already be too many.
    for (int i = 0; i < 5; ++i) others.push_back(Bystander("Other" + std::to_string(i), {-15.f + i, 0.5f}));
    EXPECT_FALSE(summon->StateCanBeExecuted());
    // A killed one no longer counts, even while its remains are still about.
    others[0]->canReborn = true;
    // With canReborn set the object stays in the world after death, so the count can only fall
    // because the enemy is dead.
    others[0]->TakeDamage(1);
    ASSERT_TRUE(others[0]->enemyIsDead);
    EXPECT_TRUE(summon->StateCanBeExecuted());
    Bystander("Another", {-5, 0.5f});
    EXPECT_FALSE(summon->StateCanBeExecuted());

    // The other way to make room: the enemy is gone altogether and not merely dead.
    world->DestroyNow(&others[1]->gameObject());
    EXPECT_TRUE(summon->StateCanBeExecuted());
    testsupport::ErrorLog errors;
    // Counts every enemy object, the dead one included; only the comparison with the count after
    // the summoning matters.
    const std::size_t before = world->FindAll<EnemyBehaviour>().size();
    Wake(*summoner);
    StepSeconds(1);
    EXPECT_EQ(world->FindAll<EnemyBehaviour>().size(), before);
    // The state does run with its empty list. It reports that once, with the enemy's name, and
    // doesn't repeat it during the second.
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines[0].find("Summoner"), std::string::npos);
}

TEST_F(AttackStatesTest, AChargeKeepsPushingAfterItHasFinished) {
    // Half a unit wide around x = -2, so its near face is at -2.25. The probe starts 0.4 ahead of
    // the enemy and reaches 2.5, and so sights the wall from about x = -5.15, long before the body
    // gets there.
    Box("Wall", {-2, 1}, {0.5f, 2}, kWallLayer);
    EnemyPushOnGroundState* push = nullptr;
    EnemyController* enemy = Enemy(
        "Charger", {-6, 0.5f},
        [&](Object& o, EnemyController&) {
            push = o.AddComponent<EnemyPushOnGroundState>();
            push->feedBackDuration = 0.3f;
            push->pushForce = 5;
            // A long reach: it sees the wall well before the charge meets it.
            push->blockChecker = EnemyProbe(o, "Block", {0.4f, 0}, 0, 2.5f, kWallLayer);
            push->onlyExternExecution = true;  // run only when forced, so nothing replaces it here
        },
        EnemyAwakeMode::NormalAwake, true);
    Wake(*enemy);
    // Forcing is the way in, because onlyExternExecution keeps the enemy's own choosers from
    // starting this state.
    enemy->ForceExecutionState(push);
    auto* rb = enemy->GetComponent<Rigidbody2D>();
    // Shorter than the warning of 0.3 s, so the push must not have begun.
    StepSeconds(0.2f);
    EXPECT_FALSE(push->starrtPush);
    EXPECT_NEAR(rb->velocity().x, 0, 1e-3f) << "still warning";
    EXPECT_EQ(enemy->rotation.y, 0) << "turned towards the hero";
    ASSERT_TRUE(StepUntil([&] { return enemy->stateFinished; }, 3)) << "finished on sighting the wall";
    const float finishedAt = enemy->transform().position().x;
    StepSeconds(0.2f);
    // Finished but still the current state: nothing else may follow it, so its updates go on.
    EXPECT_TRUE(enemy->stateFinished);
    // Set again every tick (the ground's friction takes a little of it in each step).
    EXPECT_GT(rb->velocity().x, 4) << "the push goes on until another state starts";
    // A push of 5 covers about 1 unit in 0.2 s; 0.8 leaves room for friction. The enemy is then
    // near x = -4.2, still clear of the wall.
    EXPECT_GT(enemy->transform().position().x, finishedAt + 0.8f);
}

TEST_F(AttackStatesTest, TheSelfDestructorHurtsWhatIsInItsBlastAndIsGone) {
    ASSERT_TRUE(Land());
    const int health = hero->health;
    // The blast removes the bomber, so the checks go through a Handle, which turns false where a
    // raw pointer would dangle.
    Handle<EnemyController> bomber = Enemy("Bomber", {0.5f, 0.4f}, [&](Object& o, EnemyController& e) {
        auto* fuse = o.AddComponent<EnemyAutoExplosionState>();
        fuse->explosionPrefab = TemplateRef("Effects/Explosion");
        fuse->destroyDuration = 0.5f;
        // Reaches 2 units, and the hero is about half a unit away, so the fuse is lit as soon as
        // the bomber wakes.
        LayerChecker* sight = EnemyProbe(o, "Sight", {0, 0}, 0, 2, kPlayerLayer);
        sight->layerCheckerType = LayerCheckerType::Circle;
        fuse->enemyActivationVision = sight;
        e.health = 3;
    });
    const int killsBefore = stats().killedInRun;
    Wake(*bomber);
    // The two waits end at 0.3 s and 0.8 s, on either side of the fuse's 0.5 s.
    StepSeconds(0.3f);
    EXPECT_TRUE(bomber);
    EXPECT_EQ(hero->health, health);
    StepSeconds(0.5f);
    EXPECT_FALSE(bomber);
    EXPECT_EQ(hero->health, health - 1);
    EXPECT_EQ(world->GetSystem<HeroRunStats>().hitsTakenInRun, 1);
    EXPECT_EQ(stats().killedInRun, killsBefore) << "a self-destruction is no kill";
}

TEST_F(AttackStatesTest, TheShieldBlocksHitsWhileItIsUp) {
    Handle<Object> art;
    EnemyController* enemy = Enemy("Bearer", {-4, 0.5f}, [&](Object& o, EnemyController& e) {
        auto* shieldState = o.AddComponent<EnemyActivateShieldState>();
        // The shield is up for the first second and the idle state fills the next, so the check
        // after about 1.1 s falls early in the idle state.
        shieldState->stateExitTime = 1;
        o.AddComponent<EnemyIdleState>()->stateExitTime = 1;
        art = world->CreateObject("Shield", &o);
        o.AddComponent<EnemyShieldController>()->shield = art;
        e.health = 5;
    });
    Wake(*enemy);
    Step(2);
    ASSERT_TRUE(enemy->CurrentStateIs<EnemyActivateShieldState>());
    EXPECT_TRUE(art->activeSelf());
    enemy->TakeDamage(1);
    EXPECT_EQ(enemy->health, 5);
    StepSeconds(1.1f);  // the shield's time is up: the idle state runs
    ASSERT_TRUE(enemy->CurrentStateIs<EnemyIdleState>());
    EXPECT_FALSE(art->activeSelf());
    // The same hit as before, now taking its point: it was the shield that stopped the first one.
    enemy->TakeDamage(1);
    EXPECT_EQ(enemy->health, 4);
}

TEST_F(AttackStatesTest, AnInterruptedBurstStopsItsWeaponAndATeleportKeepsTheEnemyAwake) {
    // The burst: a hurt in the middle stops the weapon for good.
    CombatRangedGameObject* gun = nullptr;
    EnemyMultipleShootsState* burst = nullptr;
    EnemyController* gunner = Enemy("Gunner", {-4, 0.5f}, [&](Object& o, EnemyController& e) {
        burst = o.AddComponent<EnemyMultipleShootsState>();
        gun = world->CreateObject("Gun", &o)->AddComponent<CombatRangedGameObject>();
        burst->combatGameObject = gun;
        burst->feedbackDuration = 0.1f;
        // Only a hit may start the hurt state, so it cannot cut the burst short on its own turn.
        o.AddComponent<EnemyHurtState>()->onlyExternExecution = true;
        e.health = 5;
    });
    Wake(*gunner);
    gun->BeginShoot();  // the plain launcher fires while shooting has begun
    StepSeconds(0.3f);
    EXPECT_TRUE(gun->IsShooting());
    gunner->TakeDamage(1);
    // No step in between: the weapon is stopped within the TakeDamage call itself.
    EXPECT_FALSE(gun->IsShooting());
    // Long enough for a shot still waiting in the burst to show itself by starting the weapon
    // again.
    StepSeconds(2.5f);
    EXPECT_FALSE(gun->IsShooting());

    // The teleport: its reporter is off while the sprite is gone, and it lands next to the hero.
    EnemyTeleportState* teleport = nullptr;
    InvisibleReporter* reporter = nullptr;
    EnemyController* mage = Enemy("Mage", {-12, 0.5f}, [&](Object& o, EnemyController&) {
        teleport = o.AddComponent<EnemyTeleportState>();
        teleport->teleportNextToPlayer = true;
        teleport->teleportOffset = {2, 0};
        teleport->teleportDelay = 0.5f;
        Object* sprite = world->CreateObject("Sprite", &o);
        reporter = sprite->AddComponent<InvisibleReporter>();
        // Sight notices from the sprite go to the enemy. Hiding the sprite would otherwise tell
        // the mage that it had left the screen.
        reporter->targetReport = &o;
        teleport->invisibleReporter = reporter;
        o.AddComponent<EnemyIdleState>();
    });
    Wake(*mage);
    // The sprite is still away at 0.7 s and back by 1.1 s, after the second wait.
    StepSeconds(0.7f);
    EXPECT_FALSE(reporter->gameObject().activeSelf());
    EXPECT_FALSE(reporter->active);
    reporter->OnBecameInvisible();  // the sprite's notice goes nowhere while the reporter is off
    StepSeconds(0.4f);
    EXPECT_TRUE(mage->enemyIsAwake);
    EXPECT_TRUE(reporter->gameObject().activeSelf());
    EXPECT_TRUE(reporter->active);
    const float dx = std::abs(mage->transform().position().x - heroObject->transform().position().x);
    // Either side of the hero will do, hence the absolute value. The offset of 2 is the farthest
    // landing place, not a fixed one, and 1e-3 allows for float rounding.
    EXPECT_GE(dx, 0.6f - 1e-3f);
    EXPECT_LE(dx, 2 + 1e-3f);
    EXPECT_NEAR(mage->transform().position().y, 0.5f, 0.3f);
}
