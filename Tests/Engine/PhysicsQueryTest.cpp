// Ray and overlap queries against a small room, and how colliders follow facing and scale.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Physics/CircleCollider2D.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Physics/PolygonCollider2D.h"
#include "Engine/Physics/Rigidbody2D.h"

using namespace engine;

namespace {

// Layer must be within 0..31, as a shift by 32 or more is undefined. Bit(8) is 256, and masks are
// joined with |.
constexpr std::uint32_t Bit(int layer) { return 1u << layer; }

// Ground (layer 8) along y = 0, a trigger ring (layer 9) at (5, 5), a crate (layer 10) at (-5, 5).
struct Room {
    // The world holds the objects; the raw pointers below are good only while it lives and the
    // object has not been destroyed.
    World w;
    Object* ground;
    Object* ring;
    Object* crate;
    Room() {
        ground = w.CreateObject("Ground");
        ground->SetLayer(8);
        // No body, so the ground is a static shape; its top face is at y = 0.5.
        ground->AddComponent<BoxCollider2D>()->SetSize({20, 1});
        ring = w.CreateObject("Ring");
        ring->SetLayer(9);
        ring->transform().SetPosition({5, 5});
        auto* c = ring->AddComponent<CircleCollider2D>();
        c->SetRadius(1);
        c->SetTrigger(true);
        crate = w.CreateObject("Crate");
        crate->SetLayer(10);
        crate->transform().SetPosition({-5, 5});
        // With gravity off the crate stays at (-5, 5) through every step, which the expected
        // points depend on.
        crate->AddComponent<Rigidbody2D>()->SetGravityScale(0);
        crate->AddComponent<BoxCollider2D>();
        // One step settles the room, so whatever a test changes afterwards is a change that no
        // step has processed yet.
        w.Step();
    }
};

// Accepts null and gives it a name, so a miss can be compared in the same way as a hit.
std::string NameOf(const Collider2D* c) { return c ? c->gameObject().name() : "nothing"; }

}  // namespace

TEST(PhysicsQuery, Raycasts) {
    struct Case {
        const char* name;
        // May be empty, for a query on the untouched room.
        std::function<void(Room&)> before;  // changes made this frame, before the query
        // The direction need not have length 1: the first row uses (0, -2) and is still expected
        // to reach 10 units, not 20.
        Vec2 origin, direction;
        float distance;
        std::uint32_t mask;
        // For "nothing" the point, normal and fraction of the row are placeholders that the loop
        // never compares.
        const char* hit;
        Vec2 point, normal;
        // Share of the ray's distance travelled before the hit. From y = 5 down to the ground's
        // top at 0.5 is 4.5 of 10 units, so 0.45. A ray that starts inside a shape hits at 0, with
        // the origin as the point and a normal against the ray.
        float fraction;
    };
    const std::uint32_t all = Physics2D::kAllLayers;
    const Case cases[] = {
        {"down onto the ground", nullptr, {0, 5}, {0, -2}, 10, all, "Ground", {0, 0.5f}, {0, 1}, 0.45f},
        {"sideways into the crate", nullptr, {-10, 5}, {1, 0}, 10, all, "Crate", {-5.5f, 5}, {-1, 0}, 0.45f},
        {"origin inside the ground", nullptr, {0, 0}, {1, 0}, 10, all, "Ground", {0, 0}, {-1, 0}, 0},
        {"mask excludes the ground", nullptr, {0, 5}, {0, -1}, 10, Bit(9) | Bit(10), "nothing", {}, {}, 0},
        {"too short", nullptr, {0, 5}, {0, -1}, 4, all, "nothing", {}, {}, 0},
        {"trigger seen", nullptr, {5, 10}, {0, -1}, 10, Bit(9), "Ring", {5, 6}, {0, 1}, 0.4f},
        {"crate moved this frame", [](Room& r) { r.crate->transform().SetPosition({0, 3}); }, {0, 5}, {0, -1}, 10,
         all, "Crate", {0, 3.5f}, {0, 1}, 0.15f},
        {"ground moved to another layer this frame", [](Room& r) { r.ground->SetLayer(11); }, {0, 5}, {0, -1}, 10,
         Bit(11), "Ground", {0, 0.5f}, {0, 1}, 0.45f},
        {"collider added this frame",
         [](Room& r) {
             // Created without a step, so the query itself must take in the new collider. Its
             // circle has radius 0.5 and its top at y = 2.5, so it is hit before the ground: 2.5
             // of 10 units is 0.25.
             Object* o = r.w.CreateObject("Late");
             o->transform().SetPosition({0, 2});
             o->AddComponent<CircleCollider2D>();
         },
         {0, 5}, {0, -1}, 10, all, "Late", {0, 2.5f}, {0, 1}, 0.25f},
        // Layers that hold only static shapes are searched apart from the moving bodies: moves,
        // new members and shapes left behind by a body must reach that search too.
        {"lone collider moved this frame, its layer alone asked",
         [](Room& r) { r.ground->transform().SetPosition({0, 2}); }, {0, 5}, {0, -1}, 10, Bit(8), "Ground",
         {0, 2.5f}, {0, 1}, 0.25f},
        {"a body joins the ground's layer this frame",
         [](Room& r) {
             // Layer 8 now holds a static ground and a crate with a body. The crate's top at y =
             // 3.5 is nearer than the ground's at 0.5, so a search of static shapes alone would
             // give the wrong answer.
             r.crate->SetLayer(8);
             r.crate->transform().SetPosition({0, 3});
         },
         {0, 5}, {0, -1}, 10, Bit(8), "Crate", {0, 3.5f}, {0, 1}, 0.15f},
        {"the crate's body removed: its box stays where it was",
         [](Room& r) {
             // The move comes before the body goes, so the box that remains must be left at (0, 3)
             // and not at the place the last step saw.
             r.crate->transform().SetPosition({0, 3});
             r.w.Destroy(r.crate->GetComponent<Rigidbody2D>());
             // Lets the removal take effect, so that the ray meets a box without a body.
             r.w.Step();
         },
         {0, 5}, {0, -1}, 10, Bit(10), "Crate", {0, 3.5f}, {0, 1}, 0.15f},
        {"disabled collider unseen",
         [](Room& r) { r.ground->GetComponent<Collider2D>()->SetEnabled(false); }, {0, 5}, {0, -1}, 10, all,
         "nothing", {}, {}, 0},
    };
    for (const Case& c : cases) {
        // Each row may move or destroy things, so it gets a room of its own.
        Room room;
        if (c.before) c.before(room);
        RaycastHit2D hit = Physics2D::Raycast(room.w, c.origin, c.direction, c.distance, c.mask);
        // Stops at the wrong collider, since comparing its point and normal would only add noise.
        ASSERT_EQ(NameOf(hit.collider.get()), c.hit) << c.name;
        // An expected miss ends here.
        if (!hit) continue;
        EXPECT_NEAR(hit.point.x, c.point.x, 1e-3f) << c.name;
        EXPECT_NEAR(hit.point.y, c.point.y, 1e-3f) << c.name;
        EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-3f) << c.name;
        EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-3f) << c.name;
        EXPECT_NEAR(hit.fraction, c.fraction, 1e-3f) << c.name;
        // Distance is in world units, so it must equal the fraction times the length asked for:
        // 0.45 of 10 is 4.5.
        EXPECT_NEAR(hit.distance, c.fraction * c.distance, 1e-3f) << c.name;
    }
}

TEST(PhysicsQuery, RaycastAllListsNearestFirst) {
    Room room;
    // No step follows, so the query has to see the move by itself.
    room.crate->transform().SetPosition({0, 3});
    std::vector<RaycastHit2D> hits;
    ASSERT_EQ(Physics2D::RaycastAll(room.w, {0, 3}, {0, -1}, 10, Physics2D::kAllLayers, hits), 2);
    EXPECT_EQ(NameOf(hits[0].collider.get()), "Crate");  // holds the origin
    EXPECT_EQ(hits[0].fraction, 0.0f);
    EXPECT_EQ(NameOf(hits[1].collider.get()), "Ground");
    // From y = 3 to the ground's top at 0.5. The ring at (5, 5) is off the ray, which leaves two
    // hits.
    EXPECT_NEAR(hits[1].distance, 2.5f, 1e-3f);
}

TEST(PhysicsQuery, Overlaps) {
    struct Case {
        const char* name;
        // Takes the world as an argument, so the table can be written before the room exists.
        std::function<Collider2D*(World&)> query;
        const char* hit;
    };
    const std::uint32_t all = Physics2D::kAllLayers;
    // The circle rows turn on the ring's lowest point at (5, 4): from (5, 3) it is 1 away, so
    // radius 1.05 reaches and 0.95 does not. From (5, 3.2) with radius 3 the ring is 0.8 away and
    // the ground 2.7, so both are in reach and the nearer wins until the mask leaves only the
    // ground. The flat box at x = -3.6 reaches to -4.6, past the crate's edge at -4.5; turned, it
    // reaches only to -3.7.
    const Case cases[] = {
        {"point in crate", [&](World& w) { return Physics2D::OverlapPoint(w, {-5.4f, 5.4f}, all); }, "Crate"},
        {"point just outside crate", [&](World& w) { return Physics2D::OverlapPoint(w, {-5.6f, 5}, all); }, "nothing"},
        {"point in trigger", [&](World& w) { return Physics2D::OverlapPoint(w, {5, 5.9f}, all); }, "Ring"},
        {"circle reaching the ring", [&](World& w) { return Physics2D::OverlapCircle(w, {5, 3}, 1.05f, all); }, "Ring"},
        {"circle short of the ring", [&](World& w) { return Physics2D::OverlapCircle(w, {5, 3}, 0.95f, all); },
         "nothing"},
        {"circle nearest of two", [&](World& w) { return Physics2D::OverlapCircle(w, {5, 3.2f}, 3, all); }, "Ring"},
        {"circle masked to ground", [&](World& w) { return Physics2D::OverlapCircle(w, {5, 3.2f}, 3, Bit(8)); },
         "Ground"},
        // A 2 x 0.2 box at (-3, 5): flat it misses the crate; turned 90 degrees neither; at 0 moved left it hits.
        {"box flat, clear", [&](World& w) { return Physics2D::OverlapBox(w, {-3, 5}, {2, 0.2f}, 0, all); }, "nothing"},
        {"box flat, touching", [&](World& w) { return Physics2D::OverlapBox(w, {-3.6f, 5}, {2, 0.2f}, 0, all); },
         "Crate"},
        {"box turned, clear", [&](World& w) { return Physics2D::OverlapBox(w, {-3.6f, 5}, {2, 0.2f}, 90, all); },
         "nothing"},
        {"area between corners", [&](World& w) { return Physics2D::OverlapArea(w, {-4.6f, 5.2f}, {-4, 7}, all); },
         "Crate"},
        {"area masked out", [&](World& w) { return Physics2D::OverlapArea(w, {-4.6f, 5.2f}, {-4, 7}, Bit(8)); },
         "nothing"},
    };
    // One room serves all rows, because these queries change nothing.
    Room room;
    for (const Case& c : cases) EXPECT_EQ(NameOf(c.query(room.w)), c.hit) << c.name;

    std::vector<Collider2D*> found;
    // The area covers ground, ring and crate, the trigger counted too. Only the number is checked,
    // so no order is promised.
    EXPECT_EQ(Physics2D::OverlapAreaAll(room.w, {-10, -1}, {10, 10}, Physics2D::kAllLayers, found), 3);
}

TEST(PhysicsQuery, CollidersFollowFacingOfTheirBody) {
    World w;
    Object* hero = w.CreateObject("Hero");
    hero->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    // The sword has no body of its own; its collider has to follow the hero, its parent.
    Object* sword = w.CreateObject("Sword", hero);
    sword->transform().SetLocalPosition({2, 0, 0});
    auto* blade = sword->AddComponent<BoxCollider2D>();
    blade->SetSize({1, 0.2f});
    // The hilt is at x = 2, so the blade covers x from 2 to 3.
    blade->SetOffset({0.5f, 0});  // the blade reaches forward from the hilt
    Object* lone = w.CreateObject("Lone");
    lone->transform().SetPosition({0, 5});
    auto* sign = lone->AddComponent<BoxCollider2D>();
    // Covers x from 0.5 to 1.5 at y = 5. This object has no body, so the same turn is also tried
    // on a plain static collider.
    sign->SetOffset({1, 0});
    w.Step();
    PhysicsWorld& p = w.GetSystem<PhysicsWorld>();
    EXPECT_EQ(p.OverlapPoint({2.8f, 0}), blade);
    EXPECT_EQ(p.OverlapPoint({1, 5}), sign);

    // Half a turn about y mirrors x: the blade should now cover -3 to -2 and the sign -1.5 to
    // -0.5. The checks come before any step, so the queries must pick up the turn themselves.
    hero->transform().SetLocalEulerAngles({0, 180, 0});
    lone->transform().SetLocalEulerAngles({0, 180, 0});
    // The old place has to be empty too, or the mirrored shape would merely have been added to the
    // first.
    EXPECT_EQ(p.OverlapPoint({2.8f, 0}), nullptr);
    EXPECT_EQ(p.OverlapPoint({-2.8f, 0}), blade);
    EXPECT_EQ(p.OverlapPoint({-1, 5}), sign);
    EXPECT_EQ(p.OverlapPoint({1, 5}), nullptr);
    w.Step();  // the body keeps the facing through a step
    EXPECT_EQ(p.OverlapPoint({-2.8f, 0}), blade);
    // A 2D body knows only a turn about z, so the step must not wipe the turn about y when it
    // updates the transform.
    EXPECT_FLOAT_EQ(hero->transform().eulerAngles().y, 180.0f);
}

TEST(PhysicsQuery, CollidersFollowScaleAndRotation) {
    World w;
    Object* o = w.CreateObject("Slab");
    o->transform().SetLocalScale({4, 2, 1});
    o->AddComponent<BoxCollider2D>();  // 1 x 1, so 4 x 2 in the world
    Object* c = w.CreateObject("Ball");
    c->transform().SetPosition({10, 0});
    c->transform().SetLocalScale({2, 2, 1});
    auto* ball = c->AddComponent<CircleCollider2D>();  // radius 0.5, so 1
    Object* p = w.CreateObject("Wedge");
    p->transform().SetPosition({-10, 0});
    // A quarter turn takes a local point (x, y) to (-y, x). The point (-10.5, 2.5) is thus local
    // (2.5, 0.5), inside the long arm, and (-11.5, 1.5) is local (1.5, 1.5), in the notch that a
    // convex hull would have filled.
    p->transform().SetLocalEulerAngles({0, 0, 90});
    // An L shape (concave), turned a quarter: its long arm now points up.
    p->AddComponent<PolygonCollider2D>()->SetPoints({{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 2}, {0, 2}});
    // This test never steps; every query works on colliders and scales set just now.
    PhysicsWorld& phys = w.GetSystem<PhysicsWorld>();
    // Scaled, the slab reaches 2 to the side and 1 up, so this point is just inside and the next
    // two just outside.
    EXPECT_NE(phys.OverlapPoint({1.9f, 0.9f}), nullptr);
    EXPECT_EQ(phys.OverlapPoint({2.1f, 0}), nullptr);
    EXPECT_EQ(phys.OverlapPoint({0, 1.1f}), nullptr);
    EXPECT_EQ(phys.OverlapPoint({10.95f, 0}), ball);
    EXPECT_EQ(phys.OverlapPoint({-10.5f, 2.5f}), p->GetComponent<Collider2D>());
    EXPECT_EQ(phys.OverlapPoint({-11.5f, 1.5f}), nullptr) << "the notch of the L";
    // Now the slab reaches only 0.5 each way, and the point that hit before must miss.
    o->transform().SetLocalScale({1, 1, 1});
    EXPECT_EQ(phys.OverlapPoint({1.9f, 0.9f}), nullptr) << "a scale change this frame is seen";
    EXPECT_NEAR(ball->bounds().size().x, 2.0f, 1e-4f);
}

TEST(PhysicsQuery, LayerNamesAndMasks) {
    World w;
    PhysicsSettings s;
    s.SetLayerName(8, "Ground");
    s.SetLayerName(9, "Hero");
    w.GetSystem<PhysicsWorld>().SetSettings(s);
    EXPECT_EQ(Physics2D::NameToLayer(w, "Hero"), 9);
    EXPECT_EQ(Physics2D::NameToLayer(w, "Nope"), -1);
    EXPECT_EQ(Physics2D::LayerToName(w, 8), "Ground");
    // A number beyond the last layer gives an empty name instead of failing.
    EXPECT_EQ(Physics2D::LayerToName(w, 40), "");
    // The count runs on through the whole program, so only its growth is compared.
    int errors = Log::errorCount();
    // The unknown name costs one error and is left out; the known ones still form the mask, 256 |
    // 512 = 768.
    EXPECT_EQ(Physics2D::GetMask(w, {"Ground", "Hero", "Nope"}), Bit(8) | Bit(9));
    EXPECT_EQ(Log::errorCount(), errors + 1);
}
