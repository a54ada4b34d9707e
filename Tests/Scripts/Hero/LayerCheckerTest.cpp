// Surface probes: every shape runs a fresh query on each read, the kept hit record, the mirrored
// box offset, and the tag checks.
#include <gtest/gtest.h>

#include "Scripts/Hero/LayerChecker.h"
#include "Tests/Scripts/Combat/CombatTestSupport.h"

using namespace combattest;

namespace {

// Checks LayerChecker in a small scene of boxes at round distances, so each expected answer can be
// worked out by hand. Probe builds the scene, Configure sets the shape, and the tests then move
// objects, turn the hero or change the mask and read again without stepping the world. Most checks
// call isTouching() first and compare the other getters with its answer. Masks are built from
// single layer bits: layer 9 gives 512.
constexpr std::uint32_t Bit(int layer) { return 1u << layer; }

// A hero at the origin with a probe child; a crate (layer 9, "Enemy") at (2, 0) and the ground
// (layer 10, "Ground") below.
struct Probe {
    // Members are built in the order they are declared: the world first, then the hero, then the
    // probe created as his child.
    World w;
    Object* hero = Make(w, "Hero", {0, 0}, 8, "Player");
    Object* probeObject = w.CreateObject("Probe", hero);
    LayerChecker* probe = probeObject->AddComponent<LayerChecker>();
    Object* crate = Make(w, "Crate", {2, 0}, 9, "Enemy");
    Object* ground = Make(w, "Ground", {0, -2}, 10, "Ground");

    Probe() {
        // The default box is one unit wide, so the crate's near edge lies at x = 1.5.
        AddBox(crate);
        AddBox(ground, {20, 1});
        // Only the crate's layer is looked for. The ground stays unseen until a test changes the
        // mask.
        probe->targetLayerMask.value = Bit(9);
    }
    // A size or offset left out is set back to zero, so nothing of an earlier square remains. The
    // mask is not touched.
    void Configure(LayerCheckerType type, float angle, float distance, Vec2 size = {}, Vec2 offset = {}) {
        probe->SetLayerCheckerType(type);
        probe->angle = angle;
        probe->SetDistance(distance);
        probe->size = size;
        probe->offset = offset;
    }
};

struct Shape {
    const char* name;
    LayerCheckerType type;
    float angle, distance;
    Vec2 size, offset;
};
// Every row reaches the crate at (2, 0): the rays are 3 long, the circle's radius of 2 passes the
// near edge at 1.5, and the square lies right on the crate.
const Shape kShapes[] = {
    {"Ray", LayerCheckerType::Ray, 0, 3, {}, {}},
    {"Circle", LayerCheckerType::Circle, 90, 2, {}, {}},  // the angle only sets the direction
    {"Square", LayerCheckerType::Square, 0, 0, {1, 1}, {2, 0}},
    {"StaticRayCast", LayerCheckerType::StaticRayCast, 0, 3, {}, {}},
    {"AutomaticRayCast", LayerCheckerType::AutomaticRayCast, 0, 3, {}, {}},
};

}  // namespace

TEST(LayerChecker, EveryShapeAnswersAFreshQueryOnEachRead) {
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(s.name);
        // A new scene for each shape, so no moved crate or changed mask carries over.
        Probe p;
        p.Configure(s.type, s.angle, s.distance, s.size, s.offset);
        ASSERT_TRUE(p.probe->isTouching());
        EXPECT_EQ(p.probe->GetCollisionObject(), p.crate);
        EXPECT_EQ(p.probe->GetTouchingObjectTagName(), "Enemy");
        EXPECT_EQ(p.probe->colliderTouched.get(), p.crate->GetComponent<Collider2D>());
        // The distance runs to the object's position, so it is 2 for all the shapes and not the
        // 1.5 to the crate's surface.
        EXPECT_FLOAT_EQ(p.probe->DistanceToObjectTouched(), 2);
        EXPECT_TRUE(p.probe->IsTouching(TagId::Enemy));

        // Moved away, no frame run: the next read already knows.
        p.crate->transform().SetPosition({2, 10});
        EXPECT_FALSE(p.probe->isTouching());
        EXPECT_EQ(p.probe->GetCollisionObject(), nullptr);
        EXPECT_EQ(p.probe->GetTouchingObjectTagName(), "");
        EXPECT_FALSE(p.probe->_isTouching);
        // -1 means nothing is touched, which a real distance cannot be.
        EXPECT_EQ(p.probe->DistanceToObjectTouched(), -1);

        p.crate->transform().SetPosition({2, 0});
        // Touching again first, so the refusal that follows can only come from the mask.
        EXPECT_TRUE(p.probe->isTouching());
        p.probe->targetLayerMask.value = Bit(3);
        EXPECT_FALSE(p.probe->isTouching()) << "the crate's layer is not in the mask";
    }
}

TEST(LayerChecker, OnlyTheKeepingRayShapesRecordTheHit) {
    Probe p;
    p.Configure(LayerCheckerType::Ray, 0, 3);
    ASSERT_TRUE(p.probe->isTouching());
    EXPECT_EQ(p.probe->GetHitPoint(), (Vec3{0, 0, 0}));
    EXPECT_FALSE(p.probe->IsInDistance(TagId::Enemy, 10)) << "no kept hit, no distance";
    EXPECT_EQ(p.probe->GetDirection(), (Vec2{1, 0}));

    p.Configure(LayerCheckerType::StaticRayCast, 0, 3);
    ASSERT_TRUE(p.probe->isTouching());
    EXPECT_NEAR(p.probe->GetHitPoint().x, 1.5f, 1e-4f);
    EXPECT_NEAR(p.probe->GetHitPoint().y, 0, 1e-4f);
    // The distance compared is the 2 to the crate's position. Measured to the hit point it would
    // be 1.5, and the limit of 2 below would pass.
    EXPECT_TRUE(p.probe->IsInDistance(TagId::Enemy, 2.5f));
    EXPECT_FALSE(p.probe->IsInDistance(TagId::Enemy, 2)) << "strictly below";
    EXPECT_FALSE(p.probe->IsInDistance(TagId::Player, 10));

    // A later Ray read leaves the kept record alone.
    p.Configure(LayerCheckerType::Ray, 0, 3);
    // The near edge is now at x = 2, so a hit recorded by this read would show as 2 and not 1.5.
    p.crate->transform().SetPosition({2.5f, 0});
    ASSERT_TRUE(p.probe->isTouching());
    EXPECT_NEAR(p.probe->GetHitPoint().x, 1.5f, 1e-4f);
}

TEST(LayerChecker, AutomaticRayCastAimsAtWhatIsInItsCircle) {
    Probe p;
    // An angle of 180 points away from the crate, so a touch proves the aim came from the circle.
    // The crate's centre is about 2.12 away, within the radius of 3.
    p.Configure(LayerCheckerType::AutomaticRayCast, 180, 3);
    p.crate->transform().SetPosition({1.5f, 1.5f});
    ASSERT_TRUE(p.probe->isTouching()) << "the angle is not used";
    EXPECT_NEAR(p.probe->GetDirection().x, 0.7071f, 1e-3f);
    EXPECT_NEAR(p.probe->GetDirection().y, 0.7071f, 1e-3f);

    // Even the nearest corner, (4.5, 4.5), is about 6.4 away, and the direction falls back to
    // zero.
    p.crate->transform().SetPosition({5, 5});
    EXPECT_FALSE(p.probe->isTouching());
    EXPECT_EQ(p.probe->GetDirection(), (Vec2{0, 0}));
    EXPECT_EQ(p.probe->GetCollisionObject(), nullptr);
}

TEST(LayerChecker, SquareOffsetIsMirroredWhenTheParentFacesLeftAndTheBoxNeverTurns) {
    Probe p;
    // Same layer and tag at the mirrored place, so only the side the box is on decides which one
    // is found.
    Object* behind = Make(p.w, "Behind", {-2, 0}, 9, "Enemy");
    AddBox(behind);
    p.Configure(LayerCheckerType::Square, 0, 0, {1, 1}, {2, 0});
    ASSERT_TRUE(p.probe->isTouching());
    EXPECT_EQ(p.probe->GetCollisionObject(), p.crate);

    // Facing left is a half turn about y on the parent. The box's centre goes from x = 2 to x =
    // -2.
    p.hero->transform().SetEulerAngles({0, 180, 0});
    ASSERT_TRUE(p.probe->isTouching());
    EXPECT_EQ(p.probe->GetCollisionObject(), behind);

    // A hero tilted about z: neither the offset nor the long flat box turns with it.
    p.hero->transform().SetEulerAngles({0, 0, 60});
    // Turned by 60 degrees, the offset would land near (1, 1.73) and miss the crate.
    EXPECT_TRUE(p.probe->isTouching());
    EXPECT_EQ(p.probe->GetCollisionObject(), p.crate);
    behind->transform().SetPosition({-2, 5});
    // The box spans x from -2 to 2 and overlaps the crate's edge at 1.5. Tilted, its end would
    // stop near x = 1.
    p.Configure(LayerCheckerType::Square, 0, 0, {4, 0.2f}, {0, 0});
    EXPECT_TRUE(p.probe->isTouching());
    p.crate->transform().SetPosition({0, 2});
    // The flat box reaches up to y = 0.1 only, well below the crate's lower edge at 1.5.
    EXPECT_FALSE(p.probe->isTouching());
}

TEST(LayerChecker, TagCheckAsksForTheTouchedObjectsTag) {
    Probe p;
    // Straight down, where the ground's top lies at -1.5, within the ray's length of 3.
    p.Configure(LayerCheckerType::Ray, -90, 3);
    p.probe->targetLayerMask.value = Bit(10);
    EXPECT_TRUE(p.probe->isTouching());
    EXPECT_FALSE(p.probe->IsTouching(TagId::Enemy)) << "touching ground, not an enemy";
    EXPECT_TRUE(p.probe->IsTouching(TagId::Ground));
    EXPECT_FLOAT_EQ(p.probe->DistanceToObjectTouched(), 2);
}
