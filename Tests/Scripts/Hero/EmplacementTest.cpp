// The weapon emplacement: its hits, its laser cycle while on screen, and what leaving the screen does.
#include <gtest/gtest.h>

#include "Scripts/CombatSystem2D/DamageFeedbackEffect.h"
#include "Scripts/Hero/WeaponController.h"
#include "Scripts/Mechanisms/LaserController.h"
#include "Scripts/Presentation/Effects/SpriteFadeEffect.h"
#include "Tests/Scripts/Combat/CombatTestSupport.h"

using namespace combattest;

namespace {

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
    EXPECT_EQ(e.weapon->health, 3) << "a 10-point sword takes one of its four hits";
    e.weapon->TakeDamage(1);
    e.weapon->TakeDamage(100);
    EXPECT_EQ(e.weapon->health, 1);
    e.weapon->Die();  // a kill does nothing to it
    EXPECT_EQ(e.weapon->health, 1);
    e.w.Step();
    EXPECT_FALSE(e.gun->markedForRemoval());
    e.weapon->TakeDamage(1);
    e.weapon->TakeDamage(1);  // the same frame it broke: no second wreck
    EXPECT_EQ(e.weapon->health, 0);
    e.w.Step();
    EXPECT_EQ(e.w.Find("Emplacement"), nullptr);
}

TEST(WeaponController, CyclesItsLaserWhileSeenAndStopsAtOnceWhenNot) {
    Emplacement e;
    testsupport::LogLines log;
    e.weapon->OnVisible();
    EXPECT_TRUE(log.Has("WEAPONCONTROLLER  OnVisible"));
    EXPECT_TRUE(e.weapon->active);
    EXPECT_TRUE(e.laser->laserIsOn);
    Steps(e.w, 61);
    EXPECT_FALSE(e.laser->laserIsOn) << "off after its active second";
    Steps(e.w, 31);
    EXPECT_TRUE(e.laser->laserIsOn) << "on again after half a second off";
    e.weapon->OnInvisible();
    EXPECT_TRUE(log.Has("WEAPONCONTROLLER  OnInvisible"));
    EXPECT_FALSE(e.weapon->active);
    EXPECT_FALSE(e.laser->laserIsOn);
    Steps(e.w, 120);
    EXPECT_FALSE(e.laser->laserIsOn) << "nothing runs off screen";

    e.weapon->ShootWeapon();  // fired on request: one cycle, then it stops
    EXPECT_TRUE(e.laser->laserIsOn);
    Steps(e.w, 100);
    EXPECT_FALSE(e.weapon->active);
    Steps(e.w, 120);
    EXPECT_FALSE(e.laser->laserIsOn);
}
