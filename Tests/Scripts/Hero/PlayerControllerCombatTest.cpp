// The hero's fight: which attack a press starts, where attacks are refused, the dash
// attack and its end, the apple throw, damage with its recovery, god mode, and death.
#include "Engine/Physics/CircleCollider2D.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Services/RunReport.h"
#include "Scripts/CombatSystem2D/CombatGameObject.h"
#include "Scripts/CombatSystem2D/DamageDeliver.h"
#include "Scripts/Hero/DashChecker.h"
#include "Scripts/Hero/HeroRunStats.h"
#include "Scripts/Hero/IDashTarget.h"
#include "Scripts/Hero/PlayerDeadBody.h"
#include "Tests/Scripts/Hero/HeroTestSupport.h"

using namespace herotest;

namespace {

// Plays the hero's fights on the shared fixture: a test sets the stick, taps a button, steps
// frames or seconds, and reads the hero's flags, the body's velocity and the animation. Lantern
// and Launcher count the calls they get, which shows whether and when a dash arrives or an apple
// is thrown. Hover sets up the dash tests, and TrapHit deals damage by a second way beside
// TakeDamage. Many limits in time are checked in pairs, once shortly before and once shortly
// after. Where the hero may die, a handle tells whether he still exists.
class Lantern : public Component, public IDashTarget {
public:
    int desactivated = 0;
    void Desactivate() override { ++desactivated; }
};

// An apple launcher that only counts its shots.
class Launcher : public CombatGameObject {
public:
    // Raised by Attack() alone; the other overrides do nothing, as the test asks only for the
    // moment of the throw.
    int shots = 0;
    void Initialize(IDamageReporter*, Object*) override {}
    void Attack() override { ++shots; }
    void StopAttack() override {}
    void StopAttack(float) override {}
    void ForceDisable() override {}
};

class HeroCombat : public HeroTest {
protected:
    // These three stay null until Hover has run, and the world owns the objects behind them.
    DashChecker* finder = nullptr;
    Object* lanternObject = nullptr;
    Lantern* lantern = nullptr;

    // The hero hangs in the air at (0, 5) with a dash-target finder (a circle probe of radius
    // 5 on the dash layer) and a lantern at `target`.
    void Hover(Vec2 target) {
        // Without gravity the hero keeps his height, so any motion a test sees comes from the
        // dash.
        rb->SetGravityScale(0);
        hero->UpdatePosition(0, 5);
        // A child of the hero, so the search circle moves along with him.
        Object* checker = world->CreateObject("DashChecker", heroObject);
        auto* probe = checker->AddComponent<LayerChecker>();
        probe->SetLayerCheckerType(LayerCheckerType::Circle);
        // The radius must cover the target: from (0, 5) to (3, 8) it is about 4.24.
        probe->SetDistance(5);
        probe->targetLayerMask.value = 1u << kDashLayer;
        finder = checker->AddComponent<DashChecker>();
        finder->layerChecker = probe;
        finder->layerMaskBlock.value = 1u << kWallLayer;
        hero->dashChecker = finder;
        lanternObject = Box("Lantern", target, {0.5f, 0.5f}, kDashLayer, "Untagged", true);
        lantern = lanternObject->AddComponent<Lantern>();
        // The probes need to see the new surroundings first. On the ground or without a target in
        // reach, Attack would not start a dash.
        Step(2);
        ASSERT_FALSE(hero->playerIsOnGround);
        ASSERT_TRUE(finder->CanDoADash());
    }
    void ExpectFinite(Vec2 v) { EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y)) << v.x << ", " << v.y; }
    // A trap's blade, as traps hurt the hero.
    void TrapHit(int points) {
        // The blade needs no collider, because the damage is applied to the hero directly. A new
        // one for each hit keeps anything a blade might remember out of the test.
        Object* blade = world->CreateObject("Blade");
        auto* trap = blade->AddComponent<DamageDeliver>();
        trap->damagePoints = points;
        trap->ApplyDamage(*heroObject);
        world->Destroy(blade);
    }
};

}  // namespace

TEST_F(HeroCombat, RunningAtOrAbove0_6AttacksOnTheRunBelowItStandsStill) {
    // With a speed of 1 the expected velocity equals the stick's input.
    hero->speed = 1;
    ASSERT_TRUE(Land());
    struct Case {
        float input;
        bool running;
    };
    // 0.59 and 0.6 sit on either side of the limit, and -0.6 shows that the size of the input
    // counts, not its sign.
    for (const Case c : {Case{0.3f, false}, Case{0.59f, false}, Case{0.6f, true}, Case{1, true}, Case{-0.6f, true}}) {
        SCOPED_TRACE(c.input);
        Axis("Horizontal", c.input);
        Step(3);
        Tap("Attack");
        EXPECT_TRUE(hero->playerIsAttacking);
        EXPECT_EQ(animation->currentAnimation, AnimationId::Attack);
        EXPECT_EQ(hero->playerCanMove, c.running);
        EXPECT_FALSE(sword->hitVolumeOpen());  // 0.1 s later
        Step(6);
        EXPECT_TRUE(sword->hitVolumeOpen());
        // The stick is still held here, so a standing attack must hold the velocity at zero
        // against the input.
        EXPECT_FLOAT_EQ(velocity().x, c.running ? c.input : 0.f);
        Axis("Horizontal", 0);
        // Both flags must be back before the next case, or its tap would meet an attack still
        // going on.
        ASSERT_TRUE(StepUntil([&] { return !hero->playerIsAttacking && hero->playerCanMove; }, 1));
    }
}

TEST_F(HeroCombat, TheJumpAttackKeepsTheMotionAndItsAnimation) {
    hero->speed = 2;
    hero->UpdatePosition(-15, 0.5f);
    ASSERT_TRUE(Land());
    Axis("Horizontal", 1);
    Tap("Jump");
    ASSERT_TRUE(StepUntil([&] { return velocity().y < 0; }, 3));  // past the top: Fall would be due
    Tap("Attack");
    EXPECT_TRUE(hero->playerIsAttacking);
    EXPECT_TRUE(hero->playerCanMove);
    EXPECT_FLOAT_EQ(velocity().x, hero->speed);
    // After 0.3 s the attack still keeps its animation although the hero is falling. After 0.45 s
    // it is over and Fall takes its place.
    StepSeconds(0.3f);
    EXPECT_EQ(animation->currentAnimation, AnimationId::Attack);
    StepSeconds(0.15f);
    EXPECT_FALSE(hero->playerIsAttacking);
    EXPECT_EQ(animation->currentAnimation, AnimationId::Fall);
}

TEST_F(HeroCombat, AttacksAreRefusedOnWallsLedgesAndClimbables) {
    ASSERT_TRUE(Land());
    // The climbable probe sees a ladder the hero stands in front of.
    constexpr int kLadderLayer = 12;
    hero->ropeChecker = Probe(heroObject, "RopeChecker", {0, 0}, 0, 0.25f, kLadderLayer);
    struct Case {
        const char* where;
        // The ledge case sets this flag on the hero directly and needs no object. The other two
        // leave it null and put a box of their layer into the scene.
        bool PlayerController::*flag;
        int layer;
    };
    const Case cases[] = {{"on a wall", nullptr, kWallLayer},
                          {"clinging to a ledge", &PlayerController::playerIsGrabOnWall, 0},
                          {"on a climbable", nullptr, kLadderLayer}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        Object* wall =
            c.flag ? nullptr : Box("Wall", {0.6f, 1}, {0.2f, 3}, c.layer, "Untagged", c.layer == kLadderLayer);
        // A wall stands beside the hero with its near face at x = 0.5, while the ladder is a
        // trigger and is moved onto him so that the climbable probe finds it.
        if (c.layer == kLadderLayer) wall->transform().SetPosition({0, 1});
        if (c.flag) hero->*c.flag = true;
        hero->SetApplesNumber(1);
        // The probes must have seen the box before the tap.
        Step();
        Tap("Attack");
        Tap("PowerUp");
        EXPECT_FALSE(hero->playerIsAttacking);
        EXPECT_EQ(hero->applesNumber(), 1);
        // The test set the flag, so the test has to clear it, or the later cases would be refused
        // because of the ledge.
        if (c.flag) hero->*c.flag = false;
        if (wall) world->Destroy(wall);
        Step(2);  // the climbable probe, read after the attack in a tick, sees it gone
    }
    // Shows that the refusals came from the places and left nothing locked.
    Tap("Attack");  // and free again
    EXPECT_TRUE(hero->playerIsAttacking);
}

TEST_F(HeroCombat, ApplesAreThrownOnlyWhenInHandAndWithALauncher) {
    ASSERT_TRUE(Land());
    // No launcher: the button does nothing and costs nothing.
    hero->SetApplesNumber(2);
    Tap("PowerUp");
    EXPECT_FALSE(hero->playerIsAttacking);
    EXPECT_TRUE(hero->playerCanMove);
    EXPECT_EQ(hero->applesNumber(), 2);
    // No apples, but a launcher from here on, so the next refusal can only come from the empty
    // hand.
    hero->SetApplesNumber(0);

    Object* launcherObject = world->CreateObject("AppleLauncher", heroObject);
    auto* launcher = launcherObject->AddComponent<Launcher>();
    hero->appleLauncher = launcher;

    Tap("PowerUp");
    EXPECT_FALSE(hero->playerIsAttacking);

    hero->SetApplesNumber(2);
    Tap("PowerUp");
    // The apple is spent at the press, 2 to 1, while the launcher has not fired yet. The shot
    // follows within 0.2 s.
    EXPECT_EQ(hero->applesNumber(), 1);
    EXPECT_TRUE(hero->playerIsAttacking);
    EXPECT_FALSE(hero->playerCanMove);
    EXPECT_EQ(animation->currentAnimation, AnimationId::UsePowerUp);
    EXPECT_EQ(launcher->shots, 0);
    StepSeconds(0.2f);
    EXPECT_EQ(launcher->shots, 1);
    // 0.65 s after the tap the throw is over and the hero can move again.
    StepSeconds(0.45f);
    EXPECT_FALSE(hero->playerIsAttacking);
    EXPECT_TRUE(hero->playerCanMove);
}

TEST_F(HeroCombat, InTheAirWithATargetAttackDashesAndEndsWithAHop) {
    Hover({3, 8});
    Tap("Attack");
    EXPECT_TRUE(hero->playerIsDoingDashingAttack);
    EXPECT_FALSE(hero->playerIsAttacking);  // not the jump attack
    EXPECT_FALSE(hero->canAttack);
    EXPECT_FALSE(hero->playerCanMove);
    EXPECT_TRUE(rb->isKinematic());
    EXPECT_EQ(animation->currentAnimation, AnimationId::DashUp);
    // From (0, 5) to (3, 8) is (3, 3), whose unit vector is (0.707, 0.707), so each axis gets the
    // dash speed times the root of 0.5.
    EXPECT_NEAR(velocity().x, hero->dashSpeed * std::sqrt(0.5f), 1e-2f);
    EXPECT_NEAR(velocity().y, hero->dashSpeed * std::sqrt(0.5f), 1e-2f);

    // The dash has two phases: the flight, and a finish during which the dash flag stays set. The
    // target is told once, on arrival.
    ASSERT_TRUE(StepUntil([&] { return hero->playerIsFinishingDashingAttack; }, 1));
    EXPECT_EQ(lantern->desactivated, 1);
    EXPECT_FALSE(rb->isKinematic());
    EXPECT_EQ(animation->currentAnimation, AnimationId::DashAttack);
    // Arriving means coming near the target, not reaching its exact centre.
    EXPECT_LT(Vec2::Distance(heroObject->transform().position().xy(), {3, 8}), 0.6f);

    ASSERT_TRUE(StepUntil([&] { return !hero->playerIsDoingDashingAttack; }, 1));
    EXPECT_FALSE(hero->playerIsFinishingDashingAttack);
    // The end of the dash has to leave every one of these switches on, or the hero would stay
    // without that ability.
    EXPECT_TRUE(hero->canDoubleJump && hero->canAttack && hero->playerCanMove && hero->playerCanJump &&
                hero->playerCanLook && hero->playerCanClimbOnWall);
    // Hover had set this to 0, so the end of the dash sets normal gravity and does not bring back
    // the value from before.
    EXPECT_FLOAT_EQ(rb->gravityScale(), 1);
    EXPECT_GT(velocity().y, 0);  // the hop
}

TEST_F(HeroCombat, ADashStraightOnTopOfTheTargetStaysFinite) {
    // The target lies exactly on the hero, so the way to it has length zero, and dividing by that
    // length would give NaN.
    Hover({0, 5});
    Tap("Attack");
    // The values are checked before each step, so the frame of the tap is covered too.
    for (int i = 0; i < 30; ++i) {
        ExpectFinite(velocity());
        ExpectFinite(heroObject->transform().position().xy());
        Step();
    }
    // A dash with no way to go must still come to its end.
    EXPECT_FALSE(hero->playerIsDoingDashingAttack);
}

TEST_F(HeroCombat, ADashThatNeverArrivesIsGivenUpAfterFourSeconds) {
    Hover({3, 8});
    // Set after Hover and before the tap, so the dash starts normally but never gets closer.
    hero->dashSpeed = 0;  // hangs in the air short of the target
    Tap("Attack");
    ASSERT_TRUE(hero->playerIsDoingDashingAttack);
    // 3.9 s and then 4.1 s, one check on each side of the limit. Giving up hands back control just
    // as arriving does.
    StepSeconds(3.9f);
    EXPECT_TRUE(hero->playerIsDoingDashingAttack);
    StepSeconds(0.2f);
    EXPECT_FALSE(hero->playerIsDoingDashingAttack);
    EXPECT_FALSE(rb->isKinematic());
    EXPECT_TRUE(hero->canDoubleJump && hero->canAttack && hero->playerCanMove);
}

TEST_F(HeroCombat, DamageIsIgnoredThroughoutTheDashAlsoFromTraps) {
    Hover({3, 8});
    Tap("Attack");
    // Both ways of hurting the hero are tried in flight, and the trap twice more during the
    // finish.
    TrapHit(1);
    hero->TakeDamage(1);
    ASSERT_TRUE(StepUntil([&] { return hero->playerIsFinishingDashingAttack; }, 1));
    TrapHit(1);
    StepSeconds(0.2f);
    TrapHit(1);
    EXPECT_EQ(hero->health, 3);
    // An ignored hit must not start the recovery either, since that would shield the hero after
    // the dash.
    EXPECT_FALSE(hero->playerIsRecovering);
    ASSERT_TRUE(StepUntil([&] { return !hero->playerIsDoingDashingAttack; }, 1));
    // The protection ends with the dash: the same hit now costs a point, 3 to 2.
    TrapHit(1);
    EXPECT_EQ(hero->health, 2);
}

TEST_F(HeroCombat, TheHeroOutlivesWhatItHolds) {
    Hover({3, 8});
    auto* sprite = world->CreateObject("Sprite", heroObject)->AddComponent<SpriteRenderer>();
    hero->spriteHolder = sprite;
    Tap("Attack");
    ASSERT_TRUE(hero->playerIsDoingDashingAttack);
    // Four things the hero refers to go away in the middle of the dash, so the steps that follow
    // run him with those references dead.
    world->Destroy(&finder->gameObject());
    world->Destroy(&sprite->gameObject());
    world->Destroy(&hero->footA->gameObject());
    world->Destroy(animation);
    Step(30);  // the dash ends for want of a finder
    EXPECT_FALSE(hero->playerIsDoingDashingAttack);
    // Jump, attack and damage are each tried without the lost parts. The hit must still count, 3
    // to 2.
    Tap("Jump");
    Tap("Attack");
    hero->TakeDamage(1);
    StepSeconds(1);
    EXPECT_EQ(hero->health, 2);
}

TEST_F(HeroCombat, TwoHitsWithin0_8SecondsCostOnce) {
    ASSERT_TRUE(Land());
    hero->TakeDamage(1);
    EXPECT_EQ(hero->health, 2);
    EXPECT_TRUE(hero->playerIsRecovering);
    EXPECT_FALSE(hero->isControlable);
    EXPECT_EQ(animation->currentAnimation, AnimationId::Hurt);
    // Two times run from the hit: control is back after 0.25 s, while the recovery goes on until
    // 0.8 s.
    StepSeconds(0.25f);
    EXPECT_TRUE(hero->isControlable);
    EXPECT_EQ(animation->currentAnimation, AnimationId::Idle);
    StepSeconds(0.45f);
    // 0.7 s after the first hit, so this one is ignored. At 0.85 s the next one counts, 2 to 1.
    TrapHit(1);
    EXPECT_EQ(hero->health, 2);
    StepSeconds(0.15f);
    EXPECT_FALSE(hero->playerIsRecovering);
    TrapHit(1);
    EXPECT_EQ(hero->health, 1);
    // Only the hits that cost health are counted over the run; a hit of nothing is not.
    EXPECT_EQ(world->GetSystem<HeroRunStats>().hitsTakenInRun, 2);
    // Lets the second recovery run out, so the zero points are the only reason the count stays at
    // 2.
    StepSeconds(1);
    hero->TakeDamage(0);
    EXPECT_EQ(world->GetSystem<HeroRunStats>().hitsTakenInRun, 2);
}

TEST_F(HeroCombat, HealthStopsAtZeroAndOnlyGodModeSurvivesIt) {
    struct Case {
        const char* name;
        bool godMode, isGod;
    };
    // The mortal case comes first and loses its hero, so the next pass builds a new one.
    for (const Case c : {Case{"mortal", false, false}, Case{"godMode", true, false}, Case{"isGod", false, true}}) {
        SCOPED_TRACE(c.name);
        if (!hero) BuildHero({0, 0.5f});
        // The mortal hero's death leaves the game in GameOver, so the state is put back for the
        // cases after it.
        manager->gameState = GameState::InGame;
        hero->godMode = c.godMode;
        hero->isGod = c.isGod;
        Handle<PlayerController> alive = hero;
        hero->TakeDamage(5);
        // 5 points against 3 health end at 0, not at -2.
        EXPECT_EQ(hero->health, 0);
        // Destruction takes effect in the step, so the handle is asked only afterwards.
        Step();
        if (!c.godMode && !c.isGod) {
            EXPECT_FALSE(alive);
            EXPECT_EQ(manager->gameState, GameState::GameOver);
            hero = nullptr;
            continue;
        }
        ASSERT_TRUE(alive);
        EXPECT_FALSE(hero->playerIsDead);
        // Longer than the 0.8 s recovery, so the second hit is really taken and not just ignored.
        StepSeconds(0.85f);
        hero->TakeDamage(30);
        EXPECT_EQ(hero->health, 0);
        // Health cannot fall any further, so the new recovery is the sign that the hit was taken.
        EXPECT_TRUE(hero->playerIsRecovering);
        StepSeconds(0.85f);
        EXPECT_TRUE(alive);
        EXPECT_FALSE(hero->playerIsRecovering);
    }
}

TEST_F(HeroCombat, OneDeathOneBodyOneGameOverHoweverOftenDieIsCalled) {
    // A template with just the dead body component, so the bodies in the world can be counted.
    WriteTemplate("Hero/TestDeadBody", {{"name", "DeadBody"}, {"components", {{{"type", "PlayerDeadBody"}}}}});
    hero->damagePrefab = TemplateRef("Hero/TestDeadBody");
    auto* listener = world->CreateObject("Listener")->AddComponent<HeroListener>();
    listener->dieAgain = hero;
    // The hero's section is in the report while he lives and must be gone once he is destroyed.
    ASSERT_TRUE(world->GetSystem<RunReport>().HasSection("hero"));
    Handle<PlayerController> alive = hero;

    hero->Die();
    // Still in the same frame: the dead hero exists until the next step, so further calls reach
    // him and must change nothing.
    hero->Die();
    hero->TakeDamage(1);
    EXPECT_TRUE(hero->playerIsDead);
    EXPECT_EQ(listener->dead, 1);
    EXPECT_EQ(world->FindAll<PlayerDeadBody>().size(), 1u);
    EXPECT_EQ(manager->gameState, GameState::GameOver);
    const Vec3 body = world->FindFirst<PlayerDeadBody>()->transform().position();
    EXPECT_FLOAT_EQ(body.x, 0);
    Step();
    EXPECT_FALSE(alive);
    // Counted again after the step, because the destruction itself must not report a second death
    // or leave a second body.
    EXPECT_EQ(listener->dead, 1);
    EXPECT_EQ(world->FindAll<PlayerDeadBody>().size(), 1u);
    EXPECT_FALSE(world->GetSystem<RunReport>().HasSection("hero"));
}

TEST_F(HeroCombat, FallingOutOfTheWorldKills) {
    auto* listener = world->CreateObject("Listener")->AddComponent<HeroListener>();
    Handle<PlayerController> alive = hero;
    // No damage is dealt here, so the death comes from the height alone, and the listener still
    // hears of it exactly once.
    hero->UpdatePosition(0, -201);
    Step(2);
    EXPECT_FALSE(alive);
    EXPECT_EQ(listener->dead, 1);
}
