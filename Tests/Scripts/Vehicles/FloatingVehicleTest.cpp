// The floating vehicle: tilt, flames, sinking, boarding, hits and the explosion, restart.
#include <gtest/gtest.h>

#include <string>

#include "Engine/Animation/Animator.h"
#include "Engine/Physics/CircleCollider2D.h"
#include "Scripts/CombatSystem2D/DamageFeedbackEffect.h"
#include "Scripts/Hero/LayerChecker.h"
#include "Scripts/Mechanisms/WayPointManager.h"
#include "Scripts/Vehicles/FloatingVehicleController.h"
#include "Scripts/Vehicles/VehicleFire.h"
#include "Scripts/Vehicles/VehicleSkin.h"
#include "Tests/Engine/RenderTestSupport.h"
#include "Tests/Scripts/Combat/CombatTestSupport.h"

using namespace combattest;

namespace {

// Used both as the hero's layer and as the bit in the probes' mask. The two must agree, or the
// probes would never see the hero.
constexpr int kHeroLayer = 8;

// A vehicle at (0, 0): a solid deck, a body sprite with two skins, flames A (right end) and B
// (left end), three hero probes, and a hero standing wherever a test puts it.
struct VehicleScene {
    // Must stay the first member: members are initialised in the order they are declared, and the
    // objects below are made in this world.
    World w;
    Object* vehicle = MakeBody(w, "Vehicle", {0, 0}, 10, "Ground");
    Object* body = Make(w, "Body", {0, 0});
    SpriteRenderer* bodySprite = body->AddComponent<SpriteRenderer>();
    VehicleSkin* skin = body->AddComponent<VehicleSkin>();
    VehicleFire* fireA = nullptr;
    VehicleFire* fireB = nullptr;
    // Starts 30 units up, well away from the probes, so nothing is loaded until a test calls
    // Stand.
    Object* hero = Make(w, "Hero", {0, 30}, kHeroLayer, "Player");
    FloatingVehicleController* v = nullptr;
    std::shared_ptr<const Sprite> skin1 = rendertest::Solid(rendertest::kRed);
    std::shared_ptr<const Sprite> skin2 = rendertest::Solid(rendertest::kBlue);

    // Builds the children first and then wires them into the controller by hand. Tests change the
    // controller's fields after this and before their first step, so they take effect from the
    // first update.
    VehicleScene() {
        body->SetParent(vehicle);
        bodySprite->SetSprite(skin1);
        skin->skinSprites.resize(2);
        skin->skinSprites[0].Set(skin1);
        skin->skinSprites[1].Set(skin2);
        // The ends are named by x: A at 1.5 and B at -1.5, the same as the end probes below.
        fireA = Fire("FireA", {1.5f, -0.6f});
        fireB = Fire("FireB", {-1.5f, -0.6f});
        AddBox(hero, {0.4f, 0.4f});
        v = vehicle->AddComponent<FloatingVehicleController>();
        v->fireA = fireA;
        v->fireB = fireB;
        v->playerCheckerA = Probe("ProbeA", {1.5f, 0.6f});
        v->playerCheckerCentral = Probe("ProbeCentral", {0, 0.6f});
        v->playerCheckerB = Probe("ProbeB", {-1.5f, 0.6f});
        v->spriteHolder = bodySprite;
        v->damageFeedbackEffect = body->AddComponent<DamageFeedbackEffect>();
    }
    // Makes a holder under the vehicle with the drawn flame as its child. The fire component is
    // added last, when the child with the Animator is already in place. The vehicle stands
    // unturned at the origin while this runs, so the given point is both its world and its local
    // position.
    VehicleFire* Fire(const std::string& name, Vec2 at) {
        Object* f = Make(w, name, at);
        f->SetParent(vehicle);
        Object* flame = Make(w, name + "Flame", at);
        flame->SetParent(f);
        flame->AddComponent<SpriteRenderer>();
        flame->AddComponent<Animator>();
        return f->AddComponent<VehicleFire>();
    }
    // The probe reacts to the hero's layer only, so the vehicle's own deck cannot set it off. Its
    // reach of 0.3 is small against the 1.5 units between neighbouring probes, so a narrow hero
    // touches one at a time.
    LayerChecker* Probe(const std::string& name, Vec2 at) {
        Object* p = Make(w, name, at);
        p->SetParent(vehicle);
        auto* probe = p->AddComponent<LayerChecker>();
        probe->layerCheckerType = LayerCheckerType::Circle;
        probe->distance = 0.3f;
        probe->targetLayerMask.value = 1u << kHeroLayer;
        return probe;
    }
    // Takes a point in the vehicle's own space, so the hero lands on the deck even after it has
    // moved or tilted. It places him once and does not attach him; that takes Board.
    void Stand(Vec2 local) { hero->transform().SetPosition(vehicle->transform().TransformPoint(local)); }
    // Calls the contact handler directly instead of waiting for the physics to report a touch, so
    // boarding happens at a known moment.
    void Board() { v->OnPhysicsEnter(hero); }
    float Tilt() const { return mechanisms_Delta(vehicle->transform().eulerAngles().z); }
    // Euler angles come back as 0 to 360, so a tilt down to the right reads as, say, 345. Taking
    // off 360 gives -15, which can be compared with the signed limits.
    static float mechanisms_Delta(float a) { return a > 180 ? a - 360 : a; }
};

}  // namespace

TEST(FloatingVehicle, FlameSizesAndColoursFollowBalanceFuelAndHealth) {
    struct Case {
        CenterMassType mass;
        VehicleWeight weight;
        bool facingRight;
        FuelLevel fuel;
        HealthLevel health;
        // Expected sizes of flame A, then flame B.
        AnimationSize a, b;
        const char* state;  // of flame A
        float right, left;  // the tilt limits
    };
    // The loaded end gets the larger flame. Turning the vehicle round swaps the flames' sizes but
    // not the tilt limits, as the second and third rows show. Fuel sets the colour (blue, purple,
    // green), and Midle health gives orange even with full fuel. Big and VeryBig share one
    // animation state. The limits shrink with weight: RightNormal on a Middle vehicle gives 45 *
    // 0.45 = 20.25 to the right.
    const Case cases[] = {
        {CenterMassType::CentralHard, VehicleWeight::Light, true, FuelLevel::Full, HealthLevel::Full,
         AnimationSize::Small, AnimationSize::Small, "BlueSmall", 78, 78},
        {CenterMassType::RightHard, VehicleWeight::Light, true, FuelLevel::Full, HealthLevel::Full,
         AnimationSize::VeryBig, AnimationSize::Small, "BlueBig", 60, 90},
        {CenterMassType::RightHard, VehicleWeight::Light, false, FuelLevel::Middle, HealthLevel::Full,
         AnimationSize::Small, AnimationSize::VeryBig, "PurpleSmall", 60, 90},
        {CenterMassType::RightNormal, VehicleWeight::Middle, true, FuelLevel::AlmostEmpty, HealthLevel::Full,
         AnimationSize::Big, AnimationSize::Small, "GreenBig", 45 * 0.45f, 57 * 0.45f},
        {CenterMassType::LeftEasy, VehicleWeight::Heavy, true, FuelLevel::Full, HealthLevel::Midle,
         AnimationSize::Small, AnimationSize::Normal, "OrangeSmall", 33 * 0.35f, 20 * 0.35f},
        {CenterMassType::None, VehicleWeight::Light, true, FuelLevel::Full, HealthLevel::Full, AnimationSize::Small,
         AnimationSize::Small, "BlueSmall", 0, 0},
    };
    for (const Case& c : cases) {
        // A fresh world for each row, so no flame or limit is left over from the row before.
        VehicleScene s;
        s.v->centerMassType = c.mass;
        s.v->vehicleWeight = c.weight;
        s.v->fuelLevel = c.fuel;
        s.v->healthLevel = c.health;
        // Facing left is a half turn about the y axis, not a negative scale, and it has to be set
        // before the step that picks the flames.
        if (!c.facingRight) s.vehicle->transform().SetEulerAngles({0, 180, 0});
        s.w.Step();
        const std::string what = std::to_string(static_cast<int>(c.mass)) + (c.facingRight ? " right" : " left");
        EXPECT_EQ(s.fireA->sizeId, c.a) << what;
        EXPECT_EQ(s.fireB->sizeId, c.b) << what;
        EXPECT_EQ(VehicleFire::StateName(s.fireA->color, s.fireA->sizeId), c.state) << what;
        EXPECT_NEAR(s.v->maxRotationRight, c.right, 1e-4f) << what;
        EXPECT_NEAR(s.v->maxRotationLeft, c.left, 1e-4f) << what;
    }
    VehicleScene s;  // the flame's drawn size goes with its size
    s.v->centerMassType = CenterMassType::RightHard;
    s.w.Step();
    // RightHard gives A a VeryBig flame and B a Small one. The two share an animation set, so the
    // scale is what tells VeryBig from Big.
    EXPECT_EQ(s.fireA->animator->transform().localScale(), (Vec3{18, 16, 1}));
    EXPECT_EQ(s.fireB->animator->transform().localScale(), (Vec3{5, 6, 1}));
}

TEST(FloatingVehicle, TiltsTowardsTheLoadedEndWithinItsLimitsAndStaysTilted) {
    VehicleScene s;
    s.v->centerMassType = CenterMassType::CentralEasy;  // 15 each way
    s.w.Step();
    s.Stand({1.5f, 0.6f});  // end A
    Steps(s.w, 120);
    // The angle is signed: negative tips end A down, positive tips end B down. The margin of just
    // over 1 lets the tilt come to rest within a degree of its limit.
    EXPECT_NEAR(s.v->angle, -15, 1.01f) << "A tips the right end down";
    EXPECT_LT(s.Tilt(), -10);
    s.Stand({0, 30});  // off the vehicle: it stays tilted
    Steps(s.w, 30);
    EXPECT_NEAR(s.v->angle, -15, 1.01f);

    VehicleScene both;  // a hero wide enough to touch both end probes
    // 4 units wide and centred, the box reaches from -2 to 2 and so covers the probes at -1.5 and
    // 1.5 together.
    both.hero->GetComponent<BoxCollider2D>()->SetSize({4, 0.4f});
    both.w.Step();
    both.Stand({0, 0.6f});
    Steps(both.w, 10);
    EXPECT_GT(both.v->angle, 0) << "both ends at once: towards end B";
}

TEST(FloatingVehicle, BoardingAtMidleHealthBlowsItUpASecondLaterWithTheHeroOnBoard) {
    VehicleScene s;
    s.v->healthLevel = HealthLevel::Midle;
    s.w.Step();
    // rfind with position 0 matches only at the start of the name, so this checks the colour and
    // leaves the size open.
    EXPECT_EQ(VehicleFire::StateName(s.fireA->color, s.fireA->sizeId).rfind("Orange", 0), 0u);
    s.Stand({0, 0.6f});
    s.Board();
    EXPECT_EQ(s.hero->parent(), s.vehicle) << "the hero rides along";
    EXPECT_TRUE(s.v->isGoingToExplode);
    EXPECT_TRUE(s.v->damageFeedbackEffect->playBlinkEffect) << "blinking";
    // At 60 steps a second, 55 steps are about 0.92 s and the 10 below bring it to about 1.08 s.
    // The explosion has to fall between the two, a second after boarding.
    Steps(s.w, 55);
    EXPECT_FALSE(s.v->destroyed);
    EXPECT_EQ(s.hero->parent(), s.vehicle) << "still on board while it blinks";
    Steps(s.w, 10);
    EXPECT_TRUE(s.v->destroyed);
    EXPECT_EQ(s.v->healthLevel, HealthLevel::Empty);
    EXPECT_FALSE(s.bodySprite->enabled()) << "the body is gone";
    EXPECT_EQ(s.hero->parent(), nullptr) << "the wreck lets go of the hero";
    EXPECT_FALSE(s.vehicle->GetComponent<BoxCollider2D>()->enabled()) << "and is no longer solid";

    // The flag is acted on in the next step. Health returns to Midle, the value the vehicle was
    // set up with, and not to Full, so boarding it again would be just as dangerous.
    s.v->restartObject = true;  // a restart brings it back whole and solid
    s.w.Step();
    EXPECT_FALSE(s.v->destroyed);
    EXPECT_EQ(s.v->healthLevel, HealthLevel::Midle);
    EXPECT_TRUE(s.bodySprite->enabled());
    EXPECT_TRUE(s.vehicle->GetComponent<BoxCollider2D>()->enabled());
}

TEST(FloatingVehicle, OnlyALightVehicleIsBrokenByHits) {
    for (VehicleWeight weight : {VehicleWeight::Light, VehicleWeight::Middle, VehicleWeight::Heavy}) {
        VehicleScene s;
        s.v->vehicleWeight = weight;
        s.w.Step();
        s.v->OnTakeDamage();
        // Just over a second, the time the explosion takes to follow boarding. With a shorter run,
        // a vehicle about to blow up could pass for one that withstood the hit.
        Steps(s.w, 62);
        EXPECT_EQ(s.v->destroyed, weight == VehicleWeight::Light) << static_cast<int>(weight);
    }
}

TEST(FloatingVehicle, LowFuelSinksUnderTheHeroAndOnlyHalfFullRisesBack) {
    for (FuelLevel fuel : {FuelLevel::Middle, FuelLevel::AlmostEmpty, FuelLevel::Full}) {
        VehicleScene s;
        s.v->fuelLevel = fuel;
        s.w.Step();
        s.Stand({0, 0.6f});
        s.Board();
        // One second of load at a unit a second, which should leave the vehicle at y = -1. With
        // full fuel it must not move at all, so that case is compared exactly.
        Steps(s.w, 60);
        const float sunk = s.vehicle->transform().position().y;
        if (fuel == FuelLevel::Full)
            EXPECT_EQ(sunk, 0);
        else
            EXPECT_NEAR(sunk, -1, 0.05f) << "a unit a second while loaded";
        // The hero is moved out of reach as well as reported gone, so neither the probes nor the
        // contact handler still count him as a load.
        s.Stand({0, 30});
        s.v->OnPhysicsExit(s.hero);
        EXPECT_EQ(s.hero->parent(), nullptr);
        // Two seconds, twice the time spent sinking, so a vehicle that can rise has time to get
        // back.
        Steps(s.w, 120);
        const float after = s.vehicle->transform().position().y;
        if (fuel == FuelLevel::Middle) {
            // It may settle up to 0.1 from its starting height; the extra 1e-4 only covers float
            // rounding.
            EXPECT_NEAR(after, 0, 0.1f + 1e-4f) << "back up to its height";
        } else if (fuel == FuelLevel::AlmostEmpty) {
            // Compared exactly: with almost no fuel it neither rises nor goes on sinking once the
            // hero is off.
            EXPECT_EQ(after, sunk) << "it stays where it sank";
        }
    }
}

TEST(FloatingVehicle, PicksItsSkinAndKeepsItsLookWithoutAny) {
    VehicleScene s;
    // The list holds two skins, so an id past its end falls back to the second one and does not
    // read outside the list.
    s.v->vehicleSkinId = VehicleSkinId::Skin6;  // past the list: the last skin
    s.w.Step();
    EXPECT_EQ(s.bodySprite->sprite(), s.skin2);

    VehicleScene bare;
    bare.skin->skinSprites.clear();
    // Has to exist before the step, because the complaint is logged during the first update.
    testsupport::ErrorLog errors;
    bare.w.Step();
    // With no skins to choose from, the sprite keeps what the constructor gave it.
    EXPECT_EQ(bare.bodySprite->sprite(), bare.skin1);
    int skinLines = 0;  // (the bare flames here have no animation to play, and say so too)
    // Each match adds 1 through the bool, so this counts the lines that mention VehicleSkin.
    for (const std::string& line : errors.lines) skinLines += line.find("VehicleSkin") != std::string::npos;
    EXPECT_EQ(skinLines, 1);
}

TEST(FloatingVehicle, ASceneChangeLetsGoOfTheHeroSoItIsNotTakenAlong) {
    VehicleScene s;
    s.w.Step();
    s.Stand({0, 0.6f});
    s.Board();
    ASSERT_EQ(s.hero->parent(), s.vehicle);
    // Called directly, with no scene actually loading. Once the parent is null, whatever happens
    // to the vehicle can no longer reach the hero through the hierarchy.
    s.v->OnLoadSceneStart();
    EXPECT_EQ(s.hero->parent(), nullptr);
}

namespace {

// A path of three points to the right, the first where the vehicle stands.
WayPointManager* Path(VehicleScene& s, std::initializer_list<Vec2> points) {
    // The path sits at the origin, so the points are world positions. They are parented in the
    // order given, and before the manager is added, so it starts with all of them in place. An
    // empty list gives a path with no points.
    Object* path = Make(s.w, "Path", {0, 0});
    for (Vec2 p : points) Make(s.w, "Point", p)->SetParent(path);
    auto* manager = path->AddComponent<WayPointManager>();
    s.v->wayPointManager = manager;
    return manager;
}

}  // namespace

TEST(FloatingVehicle, ActivatedByTheHeroItRidesThePathToItsEndAndStopsThere) {
    VehicleScene s;
    Path(s, {{0, 0}, {4, 0}, {8, 0}});
    s.v->floatingVehicleType = FloatingVehicleType::FollowPathActivateByPlayer;
    s.v->followPointsInLoop = true;
    // Looping is switched on as well, so this also shows that stopping at the final point wins
    // over going round again.
    s.v->stopOnFinalWayPoint = true;
    s.v->moveSpeed = 4;
    Steps(s.w, 120);
    EXPECT_EQ(s.vehicle->transform().position().x, 0) << "waits for the hero";
    s.Stand({0, 0.6f});
    s.Board();
    // Half a second at 4 units a second is at most 2 units, so asking for more than 1 leaves room
    // for a short delay at the start.
    Steps(s.w, 30);
    EXPECT_GT(s.vehicle->transform().position().x, 1) << "on its way with the hero";
    EXPECT_EQ(s.hero->parent(), s.vehicle);
    s.v->OnPhysicsExit(s.hero);  // gone, but it was started: on it goes
    // 2.5 s at 4 units a second would cover 10 units, more than the whole path, so it must have
    // arrived by then.
    Steps(s.w, 150);
    EXPECT_NEAR(s.vehicle->transform().position().x, 8, 0.5f) << "at the last point";
    EXPECT_FALSE(s.v->activeFollowPoints);
    const float x = s.vehicle->transform().position().x;
    Steps(s.w, 60);
    // Compared exactly, so even a slow drift or a new lap would fail.
    EXPECT_EQ(s.vehicle->transform().position().x, x) << "and stays there";
}

TEST(FloatingVehicle, ANonLoopingPathJumpsBackToItsFirstPointAtItsEnd) {
    VehicleScene s;
    Path(s, {{0, 0}, {3, 0}});
    s.v->floatingVehicleType = FloatingVehicleType::FollowPathAutonomous;
    // With no delay and a speed of 6, the ride to the end takes about half a second, well inside
    // the two seconds the loop allows.
    s.v->delayActivateFollowPoints = 0;
    s.v->moveSpeed = 6;
    float farthest = 0;
    bool back = false;
    for (int i = 0; i < 120 && !back; ++i) {
        s.w.Step();
        const float xNow = s.vehicle->transform().position().x;
        // The end is at 3 and counts as reached from 2.5 on, so 2.4 shows it got there. The
        // vehicle has to be at exactly 0, the first point, afterwards.
        back = farthest > 2.4f && xNow == 0;  // it turns back within half a unit of the end
        farthest = std::max(farthest, xNow);
    }
    EXPECT_TRUE(back) << "jumped back after reaching " << farthest;
}

TEST(FloatingVehicle, WithThePlayerOnlyItWaitsWheneverTheHeroIsOff) {
    VehicleScene s;
    Path(s, {{0, 0}, {10, 0}});
    s.v->floatingVehicleType = FloatingVehicleType::FollowPathWithPlayer;
    s.v->delayActivateFollowPoints = 0;
    s.w.Step();
    s.Stand({0, 0.6f});
    s.Board();
    Steps(s.w, 30);
    const float moved = s.vehicle->transform().position().x;
    EXPECT_GT(moved, 0.5f);
    s.Stand({0, 30});
    s.v->OnPhysicsExit(s.hero);
    Steps(s.w, 30);
    // The small margin allows for a last bit of movement as the hero leaves; at the pace it rode
    // before, another half second would go well past it.
    EXPECT_NEAR(s.vehicle->transform().position().x, moved, 0.1f) << "waits for the hero";
}

TEST(FloatingVehicle, AnEmptyPathLeavesItStillWithOneErrorLineEvenWhenStatic) {
    for (FloatingVehicleType type : {FloatingVehicleType::FollowPathAutonomous, FloatingVehicleType::Static}) {
        VehicleScene s;
        // Stands away from the path's own origin, so being pulled to (0, 0) would show.
        s.vehicle->transform().SetPosition({2, 1});
        Path(s, {});
        s.v->floatingVehicleType = type;
        s.v->delayActivateFollowPoints = 0;
        testsupport::ErrorLog errors;
        Steps(s.w, 60);
        EXPECT_EQ(s.vehicle->transform().position(), (Vec3{2, 1, 0})) << static_cast<int>(type);
        int pathLines = 0;
        for (const std::string& line : errors.lines) pathLines += line.find("path") != std::string::npos;
        // 60 steps were run, so a single line means that the complaint is not repeated every
        // frame.
        EXPECT_EQ(pathLines, 1) << static_cast<int>(type);
        // Dividing a vector of no length by its length would give NaN, which would then spread
        // into the position.
        EXPECT_EQ(s.v->directionPath, (Vec2{})) << "a path direction of no length is zero";
    }
}
