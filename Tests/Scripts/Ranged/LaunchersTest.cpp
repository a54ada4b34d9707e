// The launcher family: what each pattern spawns over time (counts, times and angles, as one
// table), the aim with its mirror, the scatter, the holder's motion, and the muzzle flash.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "Scripts/CombatSystem2D/AutomaticLauncherController.h"
#include "Scripts/CombatSystem2D/CombatRangedGameObject.h"
#include "Scripts/CombatSystem2D/HeavyLauncherController.h"
#include "Scripts/CombatSystem2D/MultiCannonGunController.h"
#include "Scripts/CombatSystem2D/MultiCannonMachinegunController.h"
#include "Scripts/CombatSystem2D/MultiCannonSemiAutomaticGunController.h"
#include "Scripts/CombatSystem2D/MultiCombatRangedGameObject.h"
#include "Scripts/CombatSystem2D/OneShootController.h"
#include "Scripts/CombatSystem2D/ProjectileGameObject.h"
#include "Scripts/CombatSystem2D/RandomLauncherController.h"
#include "Scripts/CombatSystem2D/SemiAutomaticLauncherController.h"
#include "Scripts/CombatSystem2D/ShootEffect.h"
#include "Scripts/CombatSystem2D/SpellLauncherController.h"
#include "Scripts/CombatSystem2D/TargetChaser.h"
#include "Scripts/World/CameraController.h"
#include "Tests/Scripts/Ranged/RangedTestSupport.h"

using namespace rangedtest;

namespace {

// A dart that lives until the test ends: no lifetime, and it survives a zero launch.
constexpr const char* kDart = R"({ "name": "Dart", "layer": 17, "components": [
    { "type": "Rigidbody2D", "fields": { "gravityScale": 0 } },
    { "type": "TargetChaser", "fields": { "autoDesactivationDelay": 0, "notDestroyOnZeroSpeed": true } } ] })";

// Arms a launcher on a weapon object under a holder, calls Attack and StopAttack at set times, and
// compares the darts that appear with the expected times and headings. Record polls the world
// after each frame's calls and turns the new darts into Shots, which works because darts outlive
// the test and come back oldest first. Rebuild swaps in a fresh world, so pointers into the old
// one are dead after it. The later tests reuse the same holder and Arm for the aim, the scatter,
// the values handed to a projectile, the flash and the camera shake.
struct Shot {
    double at;    // seconds after the first Attack
    float angle;  // heading in [0, 360)
};

class Launchers : public RangedTest {
public:  // the table's set-up steps reach in
    Object* holder = nullptr;
    Object* weaponObject = nullptr;

    void SetUp() override {
        RangedTest::SetUp();
        WriteTemplate("Test/Dart", kDart);
        Rebuild();
    }
    // A fresh world with the holder and its weapon object.
    void Rebuild() {
        world = std::make_unique<World>();
        holder = Make(*world, "Holder", {0, 0});
        weaponObject = world->CreateObject("Weapon", holder);
    }

    // Adds a launcher of type T to the given object, or to weaponObject if none is given, ready to
    // fire darts. A test that wants another prefab, precision or holder overrides the field
    // afterwards.
    template <class T>
    T* Arm(Object* on = nullptr) {
        T* weapon = (on ? on : weaponObject)->AddComponent<T>();
        weapon->projectilePrefab = TemplateRef("Test/Dart");
        weapon->weaponPrecision = 1;
        weapon->weaponHolder = holder;
        return weapon;
    }

    // The darts made so far, oldest first.
    std::vector<Shot> seen;
    double start = 0;
    void Record() {
        const auto darts = All<ProjectileGameObject>();
        // Starts at the number already recorded, so each dart is taken once, on the frame it first
        // shows up; a dart that vanished would shift the indices and hide a new one. WrapAngle
        // brings -60 to 300, the form the tables use.
        for (std::size_t i = seen.size(); i < darts.size(); ++i)
            seen.push_back({now() - start, WrapAngle(darts[i]->transform().eulerAngles().z)});
    }
};

}  // namespace

TEST_F(Launchers, EachPatternSpawnsItsShotsAtItsTimesAndAngles) {
    struct Case {
        const char* name;
        std::function<CombatRangedGameObject*(Launchers&)> arm;
        // Give whole sixtieths of a second: the loop matches them to frames within 1e-4, so 0.65
        // fires on frame 39 and 0.66 never would.
        std::vector<float> attacks;  // seconds after the start
        float stopAt;                // StopAttack then; negative: never
        float duration;
        std::vector<Shot> expected;
        bool shootingAtEnd = false;  // still in its pattern or its cool-down when the case ends
        bool facingLeft = false;
    };
    const std::vector<Case> cases = {
        {"base: fires only once someone has begun the shooting",
         [](Launchers& t) { return t.Arm<CombatRangedGameObject>(); },
         {0},
         -1,
         1.2f,
         {}},
        {"base after BeginShoot: every shootRate, the first one rate in",
         [](Launchers& t) {
             // Without BeginShoot the Attack alone fires nothing, as the row above shows. With a
             // rate of 0.5 the shots fall at 0.5 and 1.0, and the stop at 1.2 precedes the one due
             // at 1.5.
             auto* w = t.Arm<CombatRangedGameObject>();
             w->BeginShoot();
             return w;
         },
         {0},
         1.2f,
         1.3f,
         {{0.5, 0}, {1.0, 0}}},
        {"one shot; an Attack during the cool-down is ignored",
         [](Launchers& t) { return t.Arm<OneShootController>(); },
         {0, 0.25f, 0.5f},
         -1,
         1,
         {{0, 0}, {0.5, 0}}},
        {"heavy: StopAttack does not cut the cool-down short",
         [](Launchers& t) { return t.Arm<HeavyLauncherController>(); },
         {0, 0.3f, 0.5f},
         0.25f,
         1,
         {{0, 0}, {0.5, 0}}},
        {"spell: one cast per trigger",
         [](Launchers& t) { return t.Arm<SpellLauncherController>(); },
         {0},
         -1,
         1,
         {{0, 0}}},
        {"semi-automatic: 3 shots 0.2 apart, the next Attack taken at 1.6",
         [](Launchers& t) {
             // The last shot is followed by its rate as well: 0.4 + 0.2 + 1 = 1.6. So the Attack
             // at 1.5 is dropped and the one at 1.6 starts the next three.
             auto* w = t.Arm<SemiAutomaticLauncherController>();
             w->shootsPerDeltaSecond = 3;
             w->shootRate = 0.2f;
             w->activationDelay = 1;
             return w;
         },
         {0, 1.5f, 1.6f},
         -1,
         2.1f,
         {{0, 0}, {0.2, 0}, {0.4, 0}, {1.6, 0}, {1.8, 0}, {2.0, 0}},
         true},
        {"automatic without bursts: at once, then every shootRate until stopped",
         [](Launchers& t) { return t.Arm<AutomaticLauncherController>(); },
         {0},
         1.2f,
         2,
         {{0, 0}, {0.5, 0}, {1.0, 0}}},
        {"automatic bursts: 2 shots 0.2 apart, then 0.5 more",
         [](Launchers& t) {
             // A burst ends with its rate and then deltaSecond: 0.2 + 0.2 + 0.5 = 0.9 and 1.1 +
             // 0.2 + 0.5 = 1.8. The stop at 1.9 cuts the shot due at 2.0.
             auto* w = t.Arm<AutomaticLauncherController>();
             w->deltaSecond = 0.5f;
             w->shootsPerDeltaSecond = 2;
             w->shootRate = 0.2f;
             return w;
         },
         {0},
         1.9f,
         2.5f,
         {{0, 0}, {0.2, 0}, {0.9, 0}, {1.1, 0}, {1.8, 0}}},
        {"automatic: a second Attack starts a second stream, one StopAttack ends both",
         [](Launchers& t) { return t.Arm<AutomaticLauncherController>(); },
         {0, 0.25f},
         0.8f,
         2,
         {{0, 0}, {0.25, 0}, {0.5, 0}, {0.75, 0}}},
        {"two cannons with the defaults: -60 and -48 in one frame",
         [](Launchers& t) { return t.Arm<MultiCannonGunController>(); },
         {0, 0.25f},
         -1,
         1,
         {{0, 300}, {0, 312}}},
        {"two cannons, holder facing left: 240 and 228",
         [](Launchers& t) { return t.Arm<MultiCannonGunController>(); },
         {0},
         -1,
         1,
         {{0, 240}, {0, 228}},
         false,
         true},
        {"semi-automatic fans: 2 fans of 3, then the cool-down",
         [](Launchers& t) {
             // Each fan goes up from initialAngle by the default 12 degrees: -12 reads as 348,
             // then 0 and 12. The cool-down ends at 0.2 + 0.2 + 0.5 = 0.9, so the Attack at 0.5 is
             // dropped.
             auto* w = t.Arm<MultiCannonSemiAutomaticGunController>();
             w->shootsPerDeltaSecond = 2;
             w->shootRate = 0.2f;
             w->activationDelay = 0.5f;
             w->cannonsNumber = 3;
             w->initialAngle = -12;
             return w;
         },
         {0, 0.5f, 0.9f},
         -1,
         1.2f,
         {{0, 348},
          {0, 0},
          {0, 12},
          {0.2, 348},
          {0.2, 0},
          {0.2, 12},
          {0.9, 348},
          {0.9, 0},
          {0.9, 12},
          {1.1, 348},
          {1.1, 0},
          {1.1, 12}},
         true},
        {"machine gun without bursts: one fan per Attack, no guard",
         [](Launchers& t) {
             // With deltaSecond left alone each Attack is one fan of the default two cannons, at 0
             // and 90; the second Attack 0.1 later fires as well, as no cool-down holds it back.
             auto* w = t.Arm<MultiCannonMachinegunController>();
             w->initialAngle = 0;
             w->deltaAngle = 90;
             return w;
         },
         {0, 0.1f},
         -1,
         1,
         {{0, 0}, {0, 90}, {0.1, 0}, {0.1, 90}}},
        {"machine gun bursts until stopped",
         [](Launchers& t) {
             auto* w = t.Arm<MultiCannonMachinegunController>();
             w->deltaSecond = 0.5f;
             w->shootRate = 0.2f;
             w->initialAngle = 0;
             w->deltaAngle = 90;
             return w;
         },
         {0},
         1,
         2,
         {{0, 0}, {0, 90}, {0.7, 0}, {0.7, 90}}},
        {"sweep: cannonsNumber - 1 shots from initialAngle + deltaAngle, a tenth of the rate apart",
         [](Launchers& t) {
             // Four cannons give three shots, at 10, 20 and 30 degrees, 0.5 / 10 = 0.05 apart.
             // Three such gaps plus the rate of 0.5 make 0.65, so the Attack at 0.3 is dropped and
             // that at 0.65 is taken.
             auto* w = t.Arm<RandomLauncherController>();
             w->cannonsNumber = 4;
             w->initialAngle = 0;
             w->deltaAngle = 10;
             return w;
         },
         {0, 0.3f, 0.65f},
         -1,
         1,
         {{0, 10}, {0.05, 20}, {0.1, 30}, {0.65, 10}, {0.7, 20}, {0.75, 30}},
         true},
        {"sweep of one cannon: nothing, idle after shootRate",
         [](Launchers& t) {
             // 1 - 1 leaves no shot, yet the weapon stays busy for the rate of 0.5, so the case
             // runs to 0.6 to find it idle.
             auto* w = t.Arm<RandomLauncherController>();
             w->cannonsNumber = 1;
             return w;
         },
         {0},
         -1,
         0.6f,
         {}},
        {"several weapons as one: each fires its own pattern",
         [](Launchers& t) {
             Object* second = t.world->CreateObject("Second", t.holder);
             second->transform().SetLocalEulerAngles({0, 0, 90});
             auto* multi = t.weaponObject->AddComponent<MultiCombatRangedGameObject>();
             // The group itself gets no prefab; the two darts come from its members. The row
             // expects it to be still shooting after 1 s, past their cool-down of 0.5.
             multi->combatRanngedObjects = {t.Arm<OneShootController>(), t.Arm<OneShootController>(second)};
             return multi;
         },
         {0},
         -1,
         1,
         {{0, 0}, {0, 90}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rebuild();
        // A half turn about y makes the holder face left and mirrors an angle a to 180 - a: -60
        // becomes 240 and -48 becomes 228.
        holder->transform().SetLocalEulerAngles({0, c.facingLeft ? 180.f : 0.f, 0});
        CombatRangedGameObject* weapon = c.arm(*this);
        seen.clear();
        start = now();
        const int frames = static_cast<int>(std::lround(c.duration * 60));
        // One pass more than the steps: frame 0 takes the Attack at 0 before time moves, and the
        // last pass records without stepping, so IsShooting below is read at the duration itself.
        for (int frame = 0; frame <= frames; ++frame) {
            const double t = now() - start;
            if (c.stopAt >= 0 && std::fabs(t - c.stopAt) < 1e-4) weapon->StopAttack();
            for (float at : c.attacks)
                if (std::fabs(t - at) < 1e-4) weapon->Attack();
            // After the calls and before the step, so a shot fired inside Attack is stamped with
            // that frame's time.
            Record();
            if (frame < frames) Step();
        }
        ASSERT_EQ(seen.size(), c.expected.size());
        for (std::size_t i = 0; i < seen.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(seen[i].at, c.expected[i].at, 1e-3);
            EXPECT_NEAR(seen[i].angle, c.expected[i].angle, 1e-2f);
        }
        EXPECT_EQ(weapon->IsShooting(), c.shootingAtEnd);
    }
}

TEST_F(Launchers, TheAimMirrorsWithAHolderFacingLeftUnlessTheWeaponIgnoresIt) {
    struct Case {
        const char* name;
        float holderY;
        bool notTakeRotationYHolder;
        bool hasHolder;
        float heading;
    };
    const Case cases[] = {
        {"facing right", 0, false, true, 30},
        {"facing left mirrors", 180, false, true, 150},
        {"facing left, ignored", 180, true, true, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        holder->transform().SetLocalEulerAngles({0, c.holderY, 0});
        // The weapon sits apart from the holder, so only the rule turns its aim.
        Object* gun = Make(*world, "Gun", {0, 0});
        gun->transform().SetEulerAngles({0, 0, 30});
        auto* weapon = Arm<OneShootController>(gun);
        weapon->notTakeRotationYHolder = c.notTakeRotationYHolder;
        // Works out the aim without firing, so no dart is left behind.
        weapon->CalculateShootDirection();
        // Mirroring 30 to 150 negates x and keeps y: (0.87, 0.5) becomes (-0.87, 0.5).
        const float a = c.heading * kDeg2Rad;
        EXPECT_NEAR(weapon->shootDirection.x, std::cos(a), 1e-4f);
        EXPECT_NEAR(weapon->shootDirection.y, std::sin(a), 1e-4f);
        world->DestroyNow(gun);
    }
}

TEST_F(Launchers, WithoutAHolderTheAimIsZeroAndTheShotVanishesUnlessItSurvivesZeroSpeed) {
    WriteTemplate("Test/Bolt", R"({ "name": "Bolt", "components": [
        { "type": "Rigidbody2D", "fields": { "gravityScale": 0 } }, { "type": "TargetChaser" } ] })");
    auto* weapon = Arm<OneShootController>();
    weapon->weaponHolder = nullptr;
    weapon->projectilePrefab = TemplateRef("Test/Bolt");
    weapon->Attack();
    EXPECT_EQ(weapon->shootDirection, (Vec2{0, 0}));
    EXPECT_EQ(weapon->shots(), 1);
    // The bolt lacks notDestroyOnZeroSpeed, so its launch at speed zero removes it; the shot has
    // been counted all the same.
    Step();
    EXPECT_TRUE(All<ProjectileGameObject>().empty());
}

TEST_F(Launchers, PrecisionScattersTheSpawnPointsByTenOverPrecisionTimesTheMultiplier) {
    struct Case {
        const char* name;
        float precision;
        float reach;  // the largest offset allowed on each axis
        bool scatters;
    };
    const Case cases[] = {
        {"1: no scatter", 1, 0, false},
        {"the default 0.1: up to 1 unit", 0.1f, 1, true},
        {"0.05: up to 2 units", 0.05f, 2, true},
        {"0: no scatter rather than a division by nothing", 0, 0, false},
        {"negative: no scatter", -0.5f, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Off the origin, so the offsets below are measured from the weapon; 3 and 4 are exact in
        // float and an unscattered shot gives exactly 0.
        weaponObject->transform().SetPosition({3, 4});
        auto* weapon = Arm<CombatRangedGameObject>();
        weapon->weaponPrecision = c.precision;
        float largest = 0;
        // Shoot is called directly, past Attack and its cool-down, to get 200 shots in one frame;
        // that many bring the largest offset near the reach.
        for (int i = 0; i < 200; ++i) weapon->Shoot({1, 0});
        for (ProjectileGameObject* p : All<ProjectileGameObject>()) {
            const Vec3 at = p->transform().position();
            largest = std::max({largest, std::fabs(at.x - 3), std::fabs(at.y - 4)});
            world->DestroyNow(&p->gameObject());
        }
        EXPECT_LE(largest, c.reach + 1e-4f);
        if (c.scatters)
            EXPECT_GT(largest, c.reach * 0.8f);
        else
            EXPECT_EQ(largest, 0);
        world->DestroyNow(weaponObject);
        weaponObject = world->CreateObject("Weapon", holder);
    }
}

TEST_F(Launchers, ShotsCarryTheWeaponsTargetsAndTheHoldersMotion) {
    auto* weapon = Arm<OneShootController>();
    weapon->targetTags = {"Enemy"};
    weapon->targetLayerMask.value = 1u << 9;
    weapon->damagePoints = 7;
    weapon->shootForce = 10;
    // The distance from the aim (1, 0) is about 3.2, over 1, so it is added: 10 * (1, 0) + (0, 3)
    // = (10, 3).
    weapon->SetExternForce({0, 3});
    weapon->Attack();
    // Ends the cool-down, without which the second Attack in the same frame would be ignored.
    weapon->StopShooting();
    weapon->SetExternForce({0.5f, 0});  // closer than 1 to the aim: left out
    weapon->Attack();
    const auto darts = All<ProjectileGameObject>();
    ASSERT_EQ(darts.size(), 2u);
    EXPECT_EQ(darts[0]->targetTags, std::vector<std::string>{"Enemy"});
    EXPECT_EQ(darts[0]->targetLayerMask.value, 1u << 9);
    EXPECT_EQ(darts[0]->damagePoints, 7);
    EXPECT_EQ(darts[0]->GetComponent<Rigidbody2D>()->velocity(), (Vec2{10, 3}));
    EXPECT_EQ(darts[1]->GetComponent<Rigidbody2D>()->velocity(), (Vec2{10, 0}));
}

TEST_F(Launchers, TheMuzzleFlashShowsAtAShotAndHidesAfterItsDelay) {
    Object* flashObject = world->CreateObject("Flash", weaponObject);
    auto* flash = flashObject->AddComponent<ShootEffect>();
    flash->autoDesactivateDelay = 0.25f;
    EXPECT_FALSE(flashObject->activeSelf());
    auto* weapon = Arm<OneShootController>();
    weapon->shootEffect = flash;
    // Shorter than the flash's delay, so the flash outlasting 0.2 s is due to its own 0.25 and not
    // to the cool-down.
    weapon->shootRate = 0.1f;
    weapon->Attack();
    EXPECT_TRUE(flashObject->activeSelf());
    StepSeconds(0.2f);
    EXPECT_TRUE(flashObject->activeSelf());
    StepSeconds(0.1f);
    EXPECT_FALSE(flashObject->activeSelf());
    EXPECT_FALSE(flash->autoDesactivateRunning);
}

TEST_F(Launchers, TheWeaponsWeightPicksTheCameraShakeOfEachShot) {
    struct Case {
        const char* name;
        WeaponWeight weight;
        bool shakes;
        float amplitude;
    };
    const Case cases[] = {
        {"light: none", WeaponWeight::Light, false, 0},
        {"middle: the smooth shake", WeaponWeight::Midle, true, 0.7f},
        {"heavy: the medium shake", WeaponWeight::Heavy, true, 4},
        {"very heavy: the heavy shake", WeaponWeight::VeryHeavy, true, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world drops the camera and shake of the row before.
        Rebuild();
        Object* cameraObject = world->CreateObject("Main Camera");
        cameraObject->SetTag("MainCamera");
        auto* camera = cameraObject->AddComponent<CameraController>();
        auto* weapon = Arm<MultiCannonGunController>();
        weapon->weaponWeight = c.weight;
        // Three shots go out in one Attack, yet the amplitude stays that of one shake: 7 for very
        // heavy, not 21.
        weapon->cannonsNumber = 3;
        weapon->Attack();
        EXPECT_EQ(weapon->shots(), 3);
        EXPECT_EQ(camera->cameraIsShaking, c.shakes);
        EXPECT_FLOAT_EQ(camera->shakeAmplitude, c.amplitude);
    }
}
