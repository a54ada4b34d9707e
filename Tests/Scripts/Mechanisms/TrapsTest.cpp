// Moving traps, lever-switched saws, the half-moon laser turret and the pendulum, on the world clock.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Physics/CircleCollider2D.h"
#include "Scripts/CombatSystem2D/InvisibleReporter.h"
#include "Scripts/Hero/PlayerController.h"
#include "Scripts/Mechanisms/ChainSawController.h"
#include "Scripts/Mechanisms/LaserController.h"
#include "Scripts/Mechanisms/LeverController.h"
#include "Scripts/Mechanisms/MoveTrap.h"
#include "Scripts/Mechanisms/PendulumController.h"
#include "Scripts/Mechanisms/TrapActivator.h"
#include "Scripts/Mechanisms/TurnAngles.h"
#include "Scripts/Mechanisms/TurretHalfMoon.h"
#include "Scripts/Mechanisms/TurretPlayerChaser.h"
#include "Scripts/Presentation/Audio/AudioManager.h"
#include "Scripts/Presentation/Effects/SpriteFadeEffect.h"
#include "Tests/Engine/RenderTestSupport.h"
#include "Tests/Scripts/Combat/CombatTestSupport.h"

using namespace combattest;

namespace {

// Runs moving traps, a saw, a turret with its laser, a pendulum and a hero-chasing turret in small
// worlds, and checks where they stand and what they switch on or off. The structs wire the
// components together; the tests then call trigger and lever methods by hand, step the world and
// read the state back. World time advances by steps, sixty to a second, so waits are counted in
// frames. Settings go in before the call or step that uses them. Inside a struct the world comes
// before its objects, because members initialise in that order.
struct TrapScene {
    World w;
    Object* trapObject = Make(w, "Trap", {0, 0});
    MoveTrap* trap = trapObject->AddComponent<MoveTrap>();
    Object* trigger = Make(w, "Trigger", {-3, 0});
    TrapActivator* activator = trigger->AddComponent<TrapActivator>();
    Object* hero = Make(w, "Hero", {-3, 0}, 8, "Player");

    TrapScene() { activator->moveTrap = trap; }
    // Calls the trigger handler directly, so the hero's position plays no part. Speed, direction
    // and delays are set on the activator before this call.
    void HeroWalksIn() { activator->OnTriggerEnter2D(ContactWith(*hero, true)); }
    // Measured from initPos, the start the trap itself keeps, so it holds for any direction of
    // travel.
    float FromStart() const { return Vec2::Distance(trapObject->transform().position().xy(), trap->initPos); }
};

}  // namespace

TEST(MoveTrap, GoesOutForItsReturnDelayThenStopsOnItsStartTheFirstFrameItIsWithinReach) {
    TrapScene s;
    s.activator->returnDelay = 1;
    // One second out at 12 and the same way back at 12 makes about 120 frames. The loop allows
    // 240, so a trap that never returns still ends the test.
    s.activator->speed = 12;
    s.activator->returnSpeed = 12;
    s.HeroWalksIn();
    EXPECT_TRUE(s.activator->active);
    float farthest = 0;
    int stoppedAt = -1;
    for (int frame = 1; frame <= 240 && stoppedAt < 0; ++frame) {
        s.w.Step();
        farthest = std::max(farthest, s.FromStart());
        // On the frame it stops the trap is already on its start, so the distance is checked only
        // while it moves. That includes frame 1, one step of 0.2 away from the start.
        if (!s.trap->ableToMove)
            stoppedAt = frame;
        else
            EXPECT_GT(s.FromStart(), MoveTrap::kArrivedDistance) << "still moving within reach, frame " << frame;
    }
    EXPECT_NEAR(farthest, 12, 0.25f);
    // Catches two failures: -1 means it never stopped, and a small number means it stopped on the
    // way out.
    ASSERT_GT(stoppedAt, 100) << "it came back";
    EXPECT_EQ(s.FromStart(), 0) << "it stops on its start, not a step past it";
    s.w.Step();
    EXPECT_EQ(s.FromStart(), 0);

    s.HeroWalksIn();  // never re-arms
    s.w.Step();
    EXPECT_FALSE(s.trap->ableToMove);
}

TEST(MoveTrap, CoversItsDirectionTimesItsSpeedAndStopsWhenTold) {
    struct Case {
        MoveTrapDirection direction;
        Vec2 expected;  // after one second at speed 10
    };
    // A diagonal gets the full speed on each axis, not a share of it: after a second at speed 10
    // the trap is at (10, 10), about 14.1 units away.
    for (const Case& c :
         {Case{MoveTrapDirection::Right, {10, 0}}, Case{MoveTrapDirection::Down, {0, -10}},
          Case{MoveTrapDirection::RightUpDiagonal, {10, 10}}, Case{MoveTrapDirection::LeftDownDiagonal, {-10, -10}}}) {
        // A new scene for each direction, because an activator sets its trap off only once.
        TrapScene s;
        s.activator->moveTrapDirection = c.direction;
        s.activator->speed = 10;
        s.HeroWalksIn();
        Steps(s.w, 60);
        const Vec2 at = s.trapObject->transform().position().xy();
        EXPECT_NEAR(at.x, c.expected.x, 0.01f) << static_cast<int>(c.direction);
        EXPECT_NEAR(at.y, c.expected.y, 0.01f) << static_cast<int>(c.direction);
    }
    TrapScene s;
    s.activator->stopAfter = 0.5f;
    s.activator->speed = 10;
    s.HeroWalksIn();
    // The trap should stop after 30 frames, about 5 units out. The other 60 show that it stays
    // there; 0.25 covers a step of 10 / 60 = 0.17.
    Steps(s.w, 90);
    EXPECT_FALSE(s.trap->ableToMove);
    EXPECT_NEAR(s.FromStart(), 5, 0.25f);

    TrapScene other;  // something else walking in does not set it off
    Object* enemy = Make(other.w, "Enemy", {-3, 0}, 9, "Enemy");
    other.activator->OnTriggerEnter2D(ContactWith(*enemy, true));
    EXPECT_FALSE(other.activator->active);
}

TEST(MoveTrap, StraysNoFartherThanThreeHundredUnits) {
    TrapScene s;
    s.activator->speed = 600;
    s.HeroWalksIn();
    // At 10 units a step, 120 steps would carry it 1200 units. The limit may be noticed one step
    // late, so 300 + 11 leaves room for a stop at 310.
    Steps(s.w, 120);
    EXPECT_FALSE(s.trap->ableToMove);
    EXPECT_LT(s.FromStart(), 300 + 11);
}

namespace {

// A drawn saw in a camera's view, told about the view by an InvisibleReporter on its sprite.
struct SawScene {
    // Declared first because w is a reference into it and the objects below are made through w.
    rendertest::Scene scene;
    World& w = scene.world;
    Object* saw = Make(w, "Saw", {0, 0});
    ChainSawController* controller = nullptr;
    Object* blade = Make(w, "Blade", {0, 0});
    AudioClipRef sound{AudioClip::Silent("Saw", 1)};

    SawScene() {
        SpriteRenderer* sprite = scene.Add("Sprite", rendertest::Solid(rendertest::kRed), {}, saw);
        // The reporter sits on the sprite, the part that is drawn, but the controller is on the
        // parent, so targetReport passes the news of the view up to the saw.
        sprite->gameObject().AddComponent<InvisibleReporter>()->targetReport = saw;
        blade->SetParent(saw);
        controller = saw->AddComponent<ChainSawController>();
        controller->damage = blade;
        controller->chainSawAudio = sound;
    }
    // A loop belongs to the saw if its instanceId is the saw's object id as text, so other sounds
    // do not count.
    bool Loud() {
        AudioManager* audio = AudioManager::instance();
        for (const auto& loop : audio->audioLoops)
            if (loop.instanceId == std::to_string(saw->id())) return true;
        return false;
    }
    // The step is part of the move: the saw learns that it entered or left the view only as the
    // world runs, while lever calls act at once.
    void MoveTo(Vec2 at) {
        saw->transform().SetPosition(at);
        w.Step();
    }
};

}  // namespace

TEST(ChainSaw, RunsOnlyInViewAndKeepsTheLeversChoiceForTheNextSight) {
    SawScene s;
    s.w.Step();
    EXPECT_TRUE(s.Loud()) << "on screen and authored on";
    EXPECT_TRUE(s.blade->activeSelf());

    s.MoveTo({40, 0});
    EXPECT_FALSE(s.Loud()) << "out of view it is silent";
    EXPECT_FALSE(s.blade->activeSelf()) << "and harmless";
    // Leaving the view stops the sound and the blade but not chainSawState. That split lets a
    // lever change the choice while the saw is away.
    EXPECT_EQ(s.controller->chainSawState, ChainSawState::TurnOn) << "its state is kept";

    s.controller->LeverIsInLeftState();  // switched off while away
    s.MoveTo({0, 0});
    EXPECT_FALSE(s.Loud()) << "switched off stays off when seen again";
    EXPECT_FALSE(s.blade->activeSelf());

    s.MoveTo({40, 0});
    s.controller->LeverIsInRightState();  // switched on while away
    EXPECT_EQ(s.controller->chainSawState, ChainSawState::TurnOn);
    EXPECT_FALSE(s.Loud()) << "switched on out of view it stays silent";
    EXPECT_FALSE(s.blade->activeSelf());
    s.MoveTo({0, 0});
    EXPECT_TRUE(s.Loud()) << "and starts when seen";
    EXPECT_TRUE(s.blade->activeSelf());

    s.controller->LeverIsInRightState();  // a call that matches the state changes nothing
    EXPECT_TRUE(s.Loud());
    AudioManager* audio = AudioManager::instance();
    int loops = 0;
    // Adds each comparison as 0 or 1. Loud() would also be true with two loops, so only a count
    // shows that the repeated call started no second one.
    for (const auto& loop : audio->audioLoops) loops += loop.instanceId == std::to_string(s.saw->id());
    EXPECT_EQ(loops, 1);
    s.controller->LeverIsInLeftState();
    EXPECT_FALSE(s.Loud());
    EXPECT_TRUE(s.controller->CanMoveMechanism());
}

TEST(ChainSaw, AnAuthoredStopIsAppliedOnTheFirstFrame) {
    SawScene s;
    // Set after the controller was added but before the first step, so the controller must read
    // its state when it first runs, not when it is created.
    s.controller->chainSawState = ChainSawState::TurnOff;
    Steps(s.w, 2);
    EXPECT_FALSE(s.Loud());
    EXPECT_FALSE(s.blade->activeSelf());
    EXPECT_FALSE(s.controller->execute);
}

namespace {

// A turret at the origin with a faded laser and aim points to the right and straight up.
struct TurretScene {
    World w;
    Object* turretObject = Make(w, "Turret", {0, 0});
    Object* laserObject = Make(w, "Laser", {0, 0});
    Object* beam = Make(w, "Beam", {0, 0});
    Object* right = Make(w, "Right", {5, 0});
    Object* up = Make(w, "Up", {0, 5});
    LaserController* laser = nullptr;
    TurretHalfMoon* turret = nullptr;

    TurretScene() {
        // The beam hangs under the laser and the laser under the turret, so turning the turret
        // turns the beam with it.
        laserObject->SetParent(turretObject);
        beam->SetParent(laserObject);
        beam->AddComponent<SpriteRenderer>();
        // Fast enough for the fade to be over within the 60 frames the dwell test waits before it
        // looks at the beam.
        beam->AddComponent<SpriteFadeEffect>()->fadeSpeed = 10;
        laser = laserObject->AddComponent<LaserController>();
        turret = turretObject->AddComponent<TurretHalfMoon>();
        turret->laserController = laser;
    }
    // The active flag and the dwell belong to the leg that leads to this target, not to the stay
    // at it: the dwell is waited out before that leg starts.
    static TurretStateRotation State(Object* target, bool active, float dwell) {
        TurretStateRotation s;
        s.target = target;
        s.active = active;
        s.delayDuration = dwell;
        s.speed = 4;
        s.aceleration = 0.5f;
        return s;
    }
    float Angle() const { return turretObject->transform().eulerAngles().z; }
};

}  // namespace

TEST(TurretHalfMoon, SwitchesTheLaserOffOnArrivalBeforeDwellingWhenTheNextLegIsDark) {
    TurretScene s;
    // Leg to "up" burns; the leg back to "right" is dark, after a long dwell at "up".
    s.turret->states = {TurretScene::State(s.right, false, 5), TurretScene::State(s.up, true, 0)};
    // The first step puts the turret on state 0 and makes state 1 the next leg. The laser is
    // therefore on although state 0 itself is dark.
    s.w.Step();
    EXPECT_NEAR(s.Angle(), 0, 0.01f) << "pointed straight at the first aim point";
    EXPECT_TRUE(s.laser->laserIsOn) << "the leg it turns to next burns";
    int arrived = -1;
    for (int frame = 1; frame <= 300 && arrived < 0; ++frame) {
        s.w.Step();
        // index names the state being turned to. With two states it wraps from 1 back to 0 on
        // reaching "up", which marks the arrival.
        if (s.turret->index == 0)
            arrived = frame;
        else
            EXPECT_TRUE(s.laser->laserIsOn) << "burning on the way up, frame " << frame;
    }
    ASSERT_GT(arrived, 0) << "it reached the upper aim point";
    EXPECT_NEAR(mechanisms::DeltaAngle(s.Angle(), 90), 0, 2.5f);
    EXPECT_EQ(s.turret->index, 0) << "the next leg is the dark one";
    EXPECT_FALSE(s.laser->laserIsOn) << "off on arrival";
    EXPECT_FALSE(s.turret->activeState) << "and dwelling";
    // One second into a dwell of five, so the turret must still be waiting. A laser switched off
    // only at the start of the next leg would still burn here.
    Steps(s.w, 60);
    EXPECT_FALSE(s.beam->activeSelf()) << "the beam has faded out and hides during the dwell";
    EXPECT_FALSE(s.turret->activeState);
    EXPECT_NEAR(mechanisms::DeltaAngle(s.Angle(), 90), 0, 2.5f) << "still at the top";
}

TEST(TurretHalfMoon, WithFewerThanTwoStatesStaysPutWithOneErrorLine) {
    TurretScene s;
    s.turret->states = {TurretScene::State(s.up, true, 0)};
    // Opened before the first step, as the states are checked while the world runs. Thirty steps
    // and one line show that the turret turns itself off after the report.
    testsupport::ErrorLog errors;
    Steps(s.w, 30);
    // ASSERT, not EXPECT: the next line reads errors.lines[0], so the test has to end here if the
    // list is empty.
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines[0].find("Turret"), std::string::npos) << errors.lines[0];
    EXPECT_FALSE(s.turret->active);
    EXPECT_EQ(s.Angle(), 0);
}

TEST(LaserController, MeasuresTheBeamToWhatStopsItAlongItsAngle) {
    TurretScene s;
    Object* wall = Make(s.w, "Wall", {0, 4}, 10, "Ground");
    // Centred at y 4 and one unit high, the wall has its near face at 3.5. That is where the
    // impact goes, and 3.5 * 2 = 7 is the beam's scale.
    AddBox(wall, {4, 1});
    Object* impact = Make(s.w, "Impact", {0, 0});
    s.laser->targetMask.value = 1u << 10;
    s.laser->spriteHolder = s.beam;
    s.laser->impact = impact;
    s.laserObject->transform().SetEulerAngles({0, 0, 90});
    s.w.Step();
    EXPECT_NEAR(s.laser->direction.y, 1, 1e-4f);
    EXPECT_NEAR(impact->transform().position().y, 3.5f, 1e-3f);
    EXPECT_NEAR(s.beam->transform().localScale().x, 3.5f * 2, 1e-3f) << "length times factorScale";
    s.laserObject->transform().SetEulerAngles({0, 0, 0});  // nothing that way: the beam keeps its length
    s.w.Step();
    EXPECT_NEAR(s.beam->transform().localScale().x, 7, 1e-3f);
}

TEST(Pendulum, SwingsOnTheWorldClockOnceTheTargetComesNear) {
    World w;
    Object* p = Make(w, "Pendulum", {0, 0});
    // Added before the pendulum, which sets the radius to 10 itself: it is checked with no step in
    // between.
    auto* circle = p->AddComponent<CircleCollider2D>();
    auto* pendulum = p->AddComponent<PendulumController>();
    pendulum->active = false;
    // With these values the angle is 45 * sin(2 * t + 0), so it peaks at 45 degrees.
    pendulum->angle0 = 45;
    pendulum->omega = 2;
    pendulum->phi = 0;
    EXPECT_EQ(circle->radius(), 10) << "the activation circle";
    w.Step();
    EXPECT_EQ(p->transform().eulerAngles().z, 0) << "still until the hero comes";
    Object* enemy = Make(w, "Enemy", {0, 0}, 9, "Enemy");
    pendulum->OnTriggerEnter2D(ContactWith(*enemy, true));
    EXPECT_FALSE(pendulum->active);
    Object* hero = Make(w, "Hero", {0, 0}, 8, "Player");
    pendulum->OnTriggerEnter2D(ContactWith(*hero, true));
    EXPECT_TRUE(pendulum->active);
    // Run to the frame nearest t = pi/4, where sin(2t) = 1.
    while (w.time().time + Time::kFrameStepExact / 2 < kPi / 4) w.Step();
    // The time is the world's own, not the time since the hero came, so a late start joins the
    // swing where the clock has it. The loop ends near t = 47 / 60 = 0.783, where the sine is
    // almost 1.
    const float expected = 45 * static_cast<float>(std::sin(2 * w.time().time));
    EXPECT_NEAR(mechanisms::DeltaAngle(0, p->transform().eulerAngles().z), expected, 0.01f);
    // Checks the test itself: the loop must have ended at the peak, where a pendulum hanging still
    // could not pass.
    EXPECT_NEAR(expected, 45, 0.05f);
}

TEST(TurretPlayerChaser, TurnsTowardsTheHeroWithinItsLimitsAfterItsDelay) {
    World w;
    Object* heroObject = Make(w, "Hero", {0, 5}, 8, "Player");
    heroObject->AddComponent<PlayerController>();
    Object* t = Make(w, "Turret", {0, 0});
    // Turned before the chaser is added, because it keeps its placed angle at that moment. 270 is
    // the same as -90, the middle of the range from -160 to -20.
    t->transform().SetEulerAngles({0, 0, 270});
    auto* chaser = t->AddComponent<TurretPlayerChaser>();
    chaser->minRotatation = -160;
    chaser->maxRotatation = -20;
    chaser->speed = 6;
    EXPECT_NEAR(chaser->initialRotation, 270, 1e-3f) << "its angle as placed";
    Steps(w, 30);
    EXPECT_FALSE(chaser->active) << "still waiting out its activation delay";
    EXPECT_NEAR(t->transform().eulerAngles().z, 270, 1e-3f);
    Steps(w, 120);
    // The hero straight above (90 degrees) is out of reach: it aims at its nearest limit.
    EXPECT_NEAR(mechanisms::DeltaAngle(t->transform().eulerAngles().z, -20), 0, 0.5f);
    // The restart puts the angle back and ends the chase at once, with no step needed.
    chaser->GameRestarted();
    EXPECT_NEAR(t->transform().eulerAngles().z, 270, 1e-3f);
    EXPECT_FALSE(chaser->active);
    // The instance is static and outlives this world, so it is cleared for the tests that follow.
    // The checks above are EXPECTs, which do not return early, so this line is reached even when
    // one fails.
    PlayerController::_instace.Reset();
}

TEST(ChainSaw, ALeverThrownLeftStopsItASecondLater) {
    SawScene s;
    s.w.Step();
    ASSERT_TRUE(s.Loud());
    Object* leverObject = Make(s.w, "Lever", {-2, 0});
    auto* lever = leverObject->AddComponent<LeverController>();
    lever->leftPosition = true;  // thrown right already: the next throw goes left
    lever->mechanisms.emplace_back(s.saw);
    lever->TakeDamage(1);
    // The lever calls its mechanisms a second after the throw: at 30 steps the saw must still run,
    // and at 70 it must have stopped. The saw stays in view throughout, so only the lever can
    // silence it.
    Steps(s.w, 30);
    EXPECT_TRUE(s.Loud()) << "the notice takes a second";
    Steps(s.w, 40);
    EXPECT_FALSE(s.Loud());
    EXPECT_FALSE(s.blade->activeSelf());
    EXPECT_EQ(s.controller->chainSawState, ChainSawState::TurnOff);
}
