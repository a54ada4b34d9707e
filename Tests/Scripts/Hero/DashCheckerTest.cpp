// The dash-target finder: picking a target in the air, the marker, a blocked way, going idle.
#include <gtest/gtest.h>

#include "Scripts/Hero/DashChecker.h"
#include "Scripts/Hero/IDashCheckerOwner.h"
#include "Scripts/Hero/IDashTarget.h"
#include "Tests/Scripts/Combat/CombatTestSupport.h"

using namespace combattest;

namespace {

// These are layer numbers, not masks: each mask is built as 1u << number, so 12 gives 4096 and 11
// gives 2048. The two must differ, because one picks what can be a target and the other what
// blocks the way to it.
constexpr int kDashLayer = 12;
constexpr int kWallLayer = 11;

// Answers the owner's three questions from plain flags that a test flips directly. With all three
// false the hero counts as airborne, the state in which the finder looks for targets.
class Hero : public Component, public IDashCheckerOwner {
public:
    bool onGround = false, climbing = false, onRope = false;
    bool PlayerIsOnGround() const override { return onGround; }
    bool PlayerIsClimbing() const override { return climbing; }
    bool PlayerIsOnRope() const override { return onRope; }
};

class Lantern : public Component, public IDashTarget {
public:
    int desactivated = 0;
    void Desactivate() override { ++desactivated; }
};

// An airborne hero at the origin with the finder on a child (a circle probe of radius 5 on the
// dash layer), a lantern up and to the right, and a hidden marker.
struct Dash {
    // Members are initialised in the order they are declared, so the world must stay first and
    // each object must stand before the components and children made from it.
    World w;
    Object* heroObject = Make(w, "Hero", {0, 0}, 8, "Player");
    Hero* hero = heroObject->AddComponent<Hero>();
    Object* checkerObject = w.CreateObject("DashChecker", heroObject);
    LayerChecker* probe = checkerObject->AddComponent<LayerChecker>();
    DashChecker* finder = checkerObject->AddComponent<DashChecker>();
    Object* lanternObject = Make(w, "Lantern", {3, 3}, kDashLayer);
    Lantern* lantern = lanternObject->AddComponent<Lantern>();
    Object* marker = w.CreateObject("Marker");

    Dash() {
        AddBox(lanternObject, {0.5f, 0.5f}, true);
        probe->SetLayerCheckerType(LayerCheckerType::Circle);
        probe->SetDistance(5);
        probe->targetLayerMask.value = 1u << kDashLayer;
        finder->layerChecker = probe;
        finder->layerMaskBlock.value = 1u << kWallLayer;
        finder->fireFeedback = marker;
        // Hidden before any step, so a marker seen active later was switched on by the finder.
        marker->SetActive(false);
    }
    Object* Wall(Vec2 at) {
        Object* wall = Make(w, "Wall", at, kWallLayer);
        AddBox(wall, {0.5f, 0.5f});
        return wall;
    }
    // Idle means both references are cleared, no dash is allowed and the marker is hidden.
    // Distance and direction are not covered here; the grounded test checks those itself.
    void ExpectIdle() {
        EXPECT_FALSE(finder->currentTarget);
        EXPECT_FALSE(finder->currentObject);
        EXPECT_FALSE(finder->CanDoADash());
        EXPECT_FALSE(marker->activeSelf());
    }
};

// Turning both sides into matrices makes equal rotations compare equal: 90 and -270 degrees about
// z give the same nine entries, though the numbers differ.
void ExpectAngles(Vec3 actual, Vec3 expected) {
    // Compare the axes, not the numbers: the same turn has more than one spelling.
    Mat3 a = Mat3::FromEuler(actual), e = Mat3::FromEuler(expected);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(a.m[r][c], e.m[r][c], 1e-4f) << r << "," << c;
}

}  // namespace

TEST(DashChecker, AirborneHeroGetsAMarkedReachableTarget) {
    Dash d;
    // A single step has to be enough to find the target, judge the way and show the marker.
    d.w.Step();
    EXPECT_EQ(d.finder->currentTarget.get(), d.lanternObject);
    EXPECT_EQ(d.finder->currentObject.get(), d.lanternObject);
    EXPECT_TRUE(d.finder->CanDoADash());
    EXPECT_TRUE(d.marker->activeSelf());
    EXPECT_EQ(d.marker->transform().position(), (Vec3{3, 3, 0}));
    // The unit vector from the origin to (3, 3) is 3 / sqrt(18) = 0.7071 on each axis, and the
    // distance is sqrt(18) = 4.2426, inside the probe's radius of 5.
    EXPECT_NEAR(d.finder->GetDirection().x, 0.7071f, 1e-3f);
    EXPECT_NEAR(d.finder->GetDistance(), 4.2426f, 1e-3f);
    EXPECT_FALSE(d.finder->WayIsBlocked());

    // The marker follows the target and turns towards it: up-right is a quarter turn.
    d.lanternObject->transform().SetPosition({3, 2});
    d.w.Step();
    EXPECT_EQ(d.marker->transform().position(), (Vec3{3, 2, 0}));
    // By plain geometry (3, 2) lies about 33.7 degrees above the horizontal, yet a full 90 is
    // expected, so this must not be rewritten as the exact angle to the target.
    ExpectAngles(d.marker->transform().eulerAngles(), {0, 0, 90});
}

TEST(DashChecker, FacingLeftTurnsTheMarkerAboutTheVerticalAxis) {
    struct Case {
        Vec2 target;
        Vec3 rotation;
    };
    for (const Case& c : {Case{{-3, 3}, {0, 180, 90}}, Case{{-3, -3}, {0, 180, 0}}}) {
        // Both cases share x = -3, so the y value alone tells which one failed.
        SCOPED_TRACE(c.target.y);
        Dash d;
        d.heroObject->transform().SetEulerAngles({0, 180, 0});
        d.lanternObject->transform().SetPosition(c.target);
        d.w.Step();  // found
        d.w.Step();  // tracked and turned
        ASSERT_EQ(d.finder->currentTarget.get(), d.lanternObject);
        ExpectAngles(d.marker->transform().eulerAngles(), c.rotation);
    }
}

TEST(DashChecker, GroundClimbingOrRopeIdlesInTheSameFrame) {
    for (int which = 0; which < 3; ++which) {
        SCOPED_TRACE(which);
        Dash d;
        d.w.Step();
        // Proves the marker was showing first, so the idle check after the next step sees a real
        // change and not a finder that never started.
        ASSERT_TRUE(d.marker->activeSelf());
        (which == 0 ? d.hero->onGround : which == 1 ? d.hero->climbing : d.hero->onRope) = true;
        d.w.Step();
        d.ExpectIdle();
        // With no target the distance reads -1, which no real length can be, and the direction is
        // the zero vector.
        EXPECT_EQ(d.finder->GetDistance(), -1);
        EXPECT_EQ(d.finder->GetDirection(), (Vec2{0, 0}));
    }
}

TEST(DashChecker, NoHeroMeansNoDash) {
    Dash d;
    // The owner goes before the first step, so the finder never runs a frame with it in place,
    // although the lantern is in reach.
    d.w.Destroy(static_cast<Component*>(d.hero));
    d.w.Step();
    d.w.Step();
    d.ExpectIdle();
}

TEST(DashChecker, TargetFirstSeenBehindAWallStaysUnmarkedUntilLostAndFoundAgain) {
    Dash d;
    // Halfway between the hero at (0, 0) and the lantern at (3, 3), so the straight way crosses
    // the box.
    Object* wall = d.Wall({1.5f, 1.5f});
    d.w.Step();
    EXPECT_EQ(d.finder->currentTarget.get(), d.lanternObject);
    EXPECT_TRUE(d.finder->WayIsBlocked());
    EXPECT_FALSE(d.finder->CanDoADash());
    EXPECT_FALSE(d.marker->activeSelf());

    // Removed at once, so the very next step must already report a clear way.
    d.w.DestroyNow(wall);
    d.w.Step();
    EXPECT_FALSE(d.finder->WayIsBlocked());
    EXPECT_EQ(d.finder->currentTarget.get(), d.lanternObject);
    EXPECT_FALSE(d.finder->CanDoADash()) << "the way clearing does not mark a target already held";
    EXPECT_FALSE(d.marker->activeSelf());

    // About 42 units away against a radius of 5, so the target is lost. Only when it comes back
    // with the way open is it a new find, and that is what marks it.
    d.lanternObject->transform().SetPosition({30, 30});
    d.w.Step();
    d.ExpectIdle();
    d.lanternObject->transform().SetPosition({3, 3});
    d.w.Step();
    EXPECT_TRUE(d.finder->CanDoADash());
    EXPECT_TRUE(d.marker->activeSelf());
}

TEST(DashChecker, DashConsumesTheTarget) {
    Dash d;
    d.w.Step();
    d.finder->DesactivateCurrentObject();
    EXPECT_EQ(d.lantern->desactivated, 1);
    EXPECT_FALSE(d.marker->activeSelf());
    EXPECT_FALSE(d.finder->currentTarget);
    EXPECT_EQ(d.finder->currentObject.get(), d.lanternObject) << "kept as it was";

    // Nothing in reach: the target is not switched off, the marker still goes.
    d.lanternObject->transform().SetPosition({30, 30});
    // The first call already hid the marker, so it is switched on by hand; otherwise the last
    // check would pass without the second call doing anything.
    d.marker->SetActive(true);
    d.finder->DesactivateCurrentObject();
    EXPECT_EQ(d.lantern->desactivated, 1);
    EXPECT_FALSE(d.marker->activeSelf());
}
