// The weapon emplacement: its hits, its laser cycle while on screen, and what leaving the screen does.
#include <gtest/gtest.h>

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Resources/TemplateRef.h"
#include "Scripts/CombatSystem2D/DamageFeedbackEffect.h"
#include "Scripts/CombatSystem2D/PorjectileGameObject.h"
#include "Scripts/Hero/WeaponController.h"
#include "Scripts/Mechanisms/LaserController.h"
#include "Scripts/Presentation/Effects/SpriteFadeEffect.h"
#include "Tests/Scripts/Combat/CombatTestSupport.h"
#include "Tests/Scripts/Game/GameFlowTestSupport.h"

using namespace combattest;

namespace {

// The beam hangs under the laser and the laser under the gun. The durations make one full cycle
// 1.5 seconds, one on and half off, and the frame counts in the laser test are built on them.
struct Emplacement {
    World w;
    Object* gun = Make(w, "Emplacement", {0, 0});
    Object* laserObject = Make(w, "Laser", {0, 0});
    Object* beam = Make(w, "Beam", {0, 0});
    WeaponController* weapon = nullptr;
    LaserController* laser = nullptr;

    Emplacement() {
        laserObject->SetParent(gun);
        beam->SetParent(laserObject);
        beam->AddComponent<SpriteRenderer>();
        beam->AddComponent<SpriteFadeEffect>()->fadeSpeed = 10;
        laser = laserObject->AddComponent<LaserController>();
        gun->AddComponent<SpriteRenderer>();
        weapon = gun->AddComponent<WeaponController>();
        weapon->damageFeedbackEffect = gun->AddComponent<DamageFeedbackEffect>();
        weapon->laserGameObject = laser;
        weapon->activeDuration = 1;
        weapon->inactiveDuration = 0.5f;
    }
};

}  // namespace

TEST(WeaponController, LosesOneHitWhateverTheDamageAndBreaksAtNone) {
    Emplacement e;
    e.weapon->TakeDamage(10);
    // The damage value is ignored and each call costs one hit: 10, 1 and 100 take the health from
    // 4 to 3, 2 and 1.
    EXPECT_EQ(e.weapon->health, 3) << "a 10-point sword takes one of its four hits";
    e.weapon->TakeDamage(1);
    e.weapon->TakeDamage(100);
    EXPECT_EQ(e.weapon->health, 1);
    e.weapon->Die();  // a kill does nothing to it
    EXPECT_EQ(e.weapon->health, 1);
    e.w.Step();
    // Checked after a step, so a removal that Die had put off to the frame would show here too.
    EXPECT_FALSE(e.gun->markedForRemoval());
    e.weapon->TakeDamage(1);
    // Health must stop at 0 instead of going to -1.
    e.weapon->TakeDamage(1);  // the same frame it broke: no second wreck
    EXPECT_EQ(e.weapon->health, 0);
    e.w.Step();
    EXPECT_EQ(e.w.Find("Emplacement"), nullptr);
}

TEST(WeaponController, CyclesItsLaserWhileSeenAndStopsAtOnceWhenNot) {
    Emplacement e;
    // Must exist before OnVisible is called, so that the line written by that call is caught.
    testsupport::LogLines log;
    e.weapon->OnVisible();
    EXPECT_TRUE(log.Has("WEAPONCONTROLLER  OnVisible"));
    EXPECT_TRUE(e.weapon->active);
    EXPECT_TRUE(e.laser->laserIsOn);
    // At 60 frames a second 61 steps just pass the active second, and the 31 below just pass the
    // half second off. The extra frame keeps each check clear of the exact switching moment.
    Steps(e.w, 61);
    EXPECT_FALSE(e.laser->laserIsOn) << "off after its active second";
    Steps(e.w, 31);
    EXPECT_TRUE(e.laser->laserIsOn) << "on again after half a second off";
    e.weapon->OnInvisible();
    EXPECT_TRUE(log.Has("WEAPONCONTROLLER  OnInvisible"));
    EXPECT_FALSE(e.weapon->active);
    EXPECT_FALSE(e.laser->laserIsOn);
    // Two seconds is longer than a whole cycle. Had the old cycle gone on, it would be about half
    // a second into an active phase at this point, so the check would catch it.
    Steps(e.w, 120);
    EXPECT_FALSE(e.laser->laserIsOn) << "nothing runs off screen";

    e.weapon->ShootWeapon();  // fired on request: one cycle, then it stops
    EXPECT_TRUE(e.laser->laserIsOn);
    // 100 frames are about 1.67 seconds, past the 1.5 of a single cycle. A repeating cycle would
    // be lit again after the next 120, which is why the laser is looked at there.
    Steps(e.w, 100);
    EXPECT_FALSE(e.weapon->active);
    Steps(e.w, 120);
    EXPECT_FALSE(e.laser->laserIsOn);
}

namespace {

// A thrown shot for the emplacement to copy: a body and nothing it hits.
class TestShot : public PorjectileGameObject {
public:
    void Awake() override { Initialize(); }
};
// The template below names the component by this string, so the two must be changed together.
ENGINE_REGISTER_COMPONENT(TestShot, "Test.EmplacementShot")

class EmplacementVolleys : public flowtest::FlowTest {
protected:
    Object* gun = nullptr;
    WeaponController* weapon = nullptr;

    // The base comes first because it provides the world. Gravity is switched off in the template
    // so that a shot keeps the velocity it was thrown with until the test reads it.
    void SetUp() override {
        FlowTest::SetUp();
        WriteTemplate(
            "Test/Shot",
            {{"name", "Shot"},
             {"components",
              {{{"type", "Rigidbody2D"}, {"fields", {{"gravityScale", 0}}}}, {{"type", "Test.EmplacementShot"}}}}});
        gun = world->CreateObject("Emplacement");
        weapon = gun->AddComponent<WeaponController>();
        weapon->projectilePrefab = TemplateRef("Test/Shot");
        weapon->projectilesNumberPerShoot = 3;
        weapon->delayBetweenShoots = 0.5f;
        weapon->shootRateDelay = 1;
        weapon->shootForce = 4;
    }
};

}  // namespace

TEST_F(EmplacementVolleys, ThrowsItsVolleyAlongItsAngleAndRestartsItWhenSeenAgain) {
    gun->transform().SetEulerAngles({0, 0, 90});
    weapon->OnVisible();
    std::vector<std::size_t> counts;
    for (int i = 0; i < 6; ++i) {
        // Counted before stepping, so the samples fall at 0, 0.5, 1, 1.5, 2 and 2.5 seconds. The
        // first sample of 1 shows that OnVisible throws a shot without waiting for a frame.
        counts.push_back(world->FindAll<TestShot>().size());
        StepSeconds(0.5f);
    }
    // Three shots half a second apart, a rest of a second, then the next volley.
    EXPECT_EQ(counts, (std::vector<std::size_t>{1, 2, 3, 3, 3, 4}));
    const Vec2 v = world->FindAll<TestShot>().front()->GetComponent<Rigidbody2D>()->velocity();
    EXPECT_NEAR(v.x, 0, 1e-3f);
    EXPECT_NEAR(v.y, 4, 1e-3f) << "straight up, at the force over its mass";

    // Clears the field so that the counts after this point include only new shots.
    for (TestShot* s : world->FindAll<TestShot>()) world->Destroy(&s->gameObject());
    StepSeconds(0.1f);
    weapon->OnInvisible();  // off screen in the middle of the volley it stops at once
    // Longer than both the gap of 0.5 and the rest of 1, so a volley still running would have
    // thrown something by now.
    StepSeconds(2);
    EXPECT_TRUE(world->FindAll<TestShot>().empty());
    weapon->OnVisible();  // and starts over from its first shot
    EXPECT_EQ(world->FindAll<TestShot>().size(), 1u);
    StepSeconds(0.5f);
    EXPECT_EQ(world->FindAll<TestShot>().size(), 2u);
}

// The gun has no turn of its own here; the half turn comes from its parent alone. The shot must
// follow the combined rotation, so the force of 4 gives -4 along x.
TEST_F(EmplacementVolleys, ALeftFacingMountThrowsTheOtherWay) {
    Object* mount = world->CreateObject("Mount");
    mount->transform().SetEulerAngles({0, 180, 0});
    gun->SetParent(mount);
    weapon->OnVisible();
    world->Step();
    const Vec2 v = world->FindAll<TestShot>().front()->GetComponent<Rigidbody2D>()->velocity();
    EXPECT_NEAR(v.x, -4, 1e-3f);
}
