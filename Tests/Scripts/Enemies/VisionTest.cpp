// The field of view, its trigger segments, and the axis-aware probe.
#include <gtest/gtest.h>

#include <cmath>

#include "Scripts/AI/Vision/AxisVisionController.h"
#include "Scripts/AI/Vision/EnemyFieldVisionController.h"
#include "Tests/Engine/LogCapture.h"
#include "Tests/Scripts/Enemies/EnemyTestSupport.h"

using namespace enemytest;

namespace {

// Places a watcher with an eye and the hero at chosen offsets, steps the world and reads what the
// eye reports. Watcher builds the eye as a child, so turning the watcher turns the view; PutHero
// moves the hero and runs the frames the eye needs, so it has to come after Watcher and before the
// checks. The last two tests build their own objects instead: a probe asked directly through
// InVision, and a plain collection of triggers.
class VisionTest : public EnemyTest {
protected:
    Object* watcher = nullptr;
    EnemyFieldVisionController* eye = nullptr;
    // An eye on a watcher standing at `at`, facing right (or left), looking for the hero's layer.
    void Watcher(Vec2 at, bool facingRight = true, float fieldAngle = 10, float range = 8) {
        watcher = world->CreateObject("Watcher");
        watcher->transform().SetPosition(at);
        watcher->transform().SetEulerAngles({0, facingRight ? 0.0f : 180.0f, 0});
        Object* o = world->CreateObject("Eye", watcher);
        eye = o->AddComponent<EnemyFieldVisionController>();
        eye->fieldAngle = fieldAngle;
        eye->frontVisionRange = range;
        eye->targetLayerMask.value = 1u << kPlayerLayer;
    }
    void PutHero(Vec2 at) {
        heroObject->transform().SetPosition(at);
        // Without gravity or leftover velocity the hero stays at the given offset while the frames
        // run.
        rb->SetGravityScale(0);
        rb->SetVelocity({0, 0});
        Step(2);  // a new eye looks from its second frame: physics ticks come before first ticks
    }
};

TEST_F(VisionTest, ANarrowFieldSeesAheadOnTheFacingSideOnly) {
    struct Case {
        const char* name;
        bool facingRight;
        Vec2 hero;  // relative to the watcher at (-6, 0.5)
        bool seen;
    };
    const Case cases[] = {
        {"straight ahead", true, {4, 0}, true},
        {"30 degrees up", true, {4, 4 * std::tan(30 * kDeg2Rad)}, false},
        {"behind", true, {-4, 0}, false},
        {"ahead facing left", false, {-4, 0}, true},
        {"behind facing left", false, {4, 0}, false},
        {"out of range", true, {9, 0}, false},
    };
    for (const Case& c : cases) {
        Watcher({-6, 0.5f}, c.facingRight);
        PutHero(Vec2{-6, 0.5f} + c.hero);
        EXPECT_EQ(eye->playerIsInEnemyVision, c.seen) << c.name;
        // Each case has a new eye, so the first-sighting flag starts unset and must match the
        // plain sighting.
        EXPECT_EQ(eye->playerSpottedFirstTime, c.seen) << c.name;
        EXPECT_EQ(eye->parentWatchingRight, c.facingRight) << c.name;
        world->DestroyNow(watcher);
    }
}

TEST_F(VisionTest, AFullCircleIgnoresFacingAndAngle) {
    // The hero at (-8, 3) is behind the watcher and about 3.2 units away, inside the range of 5.
    // At (-12, 3) the distance is 6.5, so only range can rule it out.
    Watcher({-6, 0.5f}, true, 360, 5);
    PutHero({-8, 3});
    EXPECT_TRUE(eye->playerIsInEnemyVision);
    PutHero({-12, 3});
    EXPECT_FALSE(eye->playerIsInEnemyVision);
}

TEST_F(VisionTest, TriggerSegmentsLieEndToEndAndNeedTheHeroSeen) {
    // The range of 12 exceeds the 9 units the three segments cover together, so the eye's reach
    // never cuts a segment short.
    Watcher({-6, 0.5f}, true, 10, 12);
    // Each range is a length added to the ones before it: 2, 3 and 4 give segments from 0 to 2, 2
    // to 5 and 5 to 9. A hero 3.5 out spans 3.1 to 3.9 and touches just the second.
    for (float r : {2.0f, 3.0f, 4.0f}) {
        EnemyFieldVisionTrigger t;
        t.triggerRange = r;
        eye->visionTriggers.push_back(t);
    }
    struct Case {
        float heroDx;
        bool facingRight;
        std::vector<bool> touching;
    };
    // The hero's box is 0.8 wide, so it reaches 0.4 towards the eye.
    const Case cases[] = {
        {1.0f, true, {true, false, false}},
        {3.5f, true, {false, true, false}},
        {6.5f, true, {false, false, true}},
        {3.5f, false, {false, false, false}},  // not seen: no segment counts
    };
    for (const Case& c : cases) {
        // The same eye serves all cases, so the last one also shows that the touch left by the
        // case before it is cleared once the hero is out of view.
        watcher->transform().SetEulerAngles({0, c.facingRight ? 0.0f : 180.0f, 0});
        PutHero({-6 + c.heroDx, 0.5f});
        EXPECT_EQ(eye->touching, c.touching) << "hero " << c.heroDx << " out";
    }
}

TEST_F(VisionTest, InactiveEyesDoNothing) {
    Watcher({-6, 0.5f});
    // Switched off before its first look, the eye has no earlier sighting to keep. The hero stands
    // 4 units straight ahead, which an active eye would see.
    eye->Desactivate();
    PutHero({-2, 0.5f});
    EXPECT_FALSE(eye->playerIsInEnemyVision);
    eye->Activate();
    Step(2);
    EXPECT_TRUE(eye->playerIsInEnemyVision);
}

TEST_F(VisionTest, AxisProbeMeasuresAlongTheAxisItIsAskedFor) {
    Object* o = world->CreateObject("Probe");
    o->transform().SetPosition({-3, 3.5f});  // hero at (0, 0.5): 3 across, 3 down
    auto* probe = o->AddComponent<AIEnemies::EnemyFieldVision::EnemyFieldVisionController>();
    probe->SetVisionType(AIEnemies::EnemyFieldVision::VisionType::Circle);
    // Greater than the 4.24 units to the hero, so the ranges in the table decide the results.
    probe->distance = 6;
    probe->targetLayerMask.value = 1u << kPlayerLayer;
    Step(1);
    struct Case {
        bool onlyX, onlyY;
        float range;
        bool inVision;
    };
    // Both gaps are 3, so 3.2 is enough along one axis but would fail against the 2D distance of
    // 4.24. With both flags set, even a range of 100 gives false.
    const Case cases[] = {
        {false, false, 4.5f, true},                              // 4.24 in 2D
        {false, false, 4.0f, false}, {true, false, 3.2f, true},  // the vertical gap, 3
        {false, true, 2.9f, false},                              // the horizontal gap, 3
        {true, true, 100, false},                                // both flags: never
    };
    for (const Case& c : cases) {
        EnemyVisionObject vision;
        vision.onlyX = c.onlyX;
        vision.onlyY = c.onlyY;
        vision.visionRange = c.range;
        EXPECT_EQ(probe->InVision(&vision), c.inVision) << c.onlyX << c.onlyY << " " << c.range;
    }
    // The log must exist before the null call to catch its message; a null vision object gives
    // false and an error, not a crash.
    testsupport::ErrorLog errors;
    EXPECT_FALSE(probe->InVision(nullptr));
    EXPECT_TRUE(errors.Has("ERROR VISION NULL:"));
}

TEST_F(VisionTest, TriggerCollectionAddsAndRemoves) {
    EnemyFieldVisionTriggerCollection collection;
    collection.AddFieldVisionTrigger();
    collection.AddFieldVisionTrigger(EnemyFieldVisionTrigger{"Far", 8});
    ASSERT_EQ(collection.GetTriggers().size(), 2u);
    EXPECT_EQ(collection.GetTriggers()[0].name, "Trgger");
    // Removal goes by name, so the text must match the default name exactly, as spelled. The
    // remaining trigger moves to index 0.
    collection.RemoveTrigger("Trgger");
    ASSERT_EQ(collection.GetEnemyFieldVisionTriggers().size(), 1u);
    EXPECT_EQ(collection.GetTriggers()[0].triggerRange, 8);
}

}  // namespace
