// Rigid bodies: gravity, impulses, kinematic motion, teleports, riding parents, facing and scale.
#include <gtest/gtest.h>

#include "Engine/Core/World.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Physics/CircleCollider2D.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/Rigidbody2D.h"

using namespace engine;

namespace {

// Steps small scenes and checks that rigid bodies and object transforms stay in agreement, whether
// physics, a script or a parent does the moving. Body makes an object with a rigid body and leaves
// colliders to the test; a gravity scale of 0 isolates the push under test. A step lasts 1/60 s,
// so after 60 steps a distance equals the speed. Ground has a collider and no rigid body, so it
// stays put with its top at y = 0.5.
Object* Ground(World& w) {
    Object* g = w.CreateObject("Ground");
    g->AddComponent<BoxCollider2D>()->SetSize({20, 1});
    return g;
}

Rigidbody2D* Body(World& w, const char* name, Vec2 pos, float gravityScale = 1) {
    Object* o = w.CreateObject(name);
    o->transform().SetPosition(pos);
    auto* rb = o->AddComponent<Rigidbody2D>();
    rb->SetGravityScale(gravityScale);
    return rb;
}

void Steps(World& w, int n) {
    for (int i = 0; i < n; ++i) w.Step();
}

}  // namespace

TEST(PhysicsBody, FallingBodyLandsOnGround) {
    World w;
    Ground(w);
    Rigidbody2D* ball = Body(w, "Ball", {0, 5});
    ball->gameObject().AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    Steps(w, 30);
    EXPECT_LT(ball->transform().position().y, 5.0f);  // falling, and the object follows the body
    EXPECT_LT(ball->velocity().y, -1.0f);
    // Three seconds in all, while the fall of 4 units takes about 0.9, so the ball has time to
    // settle. Its centre rests one radius above the ground's top, 0.5 + 0.5 = 1.
    Steps(w, 150);
    EXPECT_NEAR(ball->transform().position().y, 1.0f, 0.03f);
    EXPECT_NEAR(ball->velocity().y, 0.0f, 0.05f);
}

// Mass 2 with impulse (4, -2) turns the starting velocity (1, 1) into (1 + 2, 1 - 1) = (3, 0).
TEST(PhysicsBody, ImpulseChangesVelocityByImpulseOverMass) {
    struct Case {
        float mass;
        Vec2 impulse;
    };
    for (Case c : {Case{1, {3, 0}}, Case{2, {4, -2}}, Case{0.5f, {0, 1}}}) {
        World w;
        Rigidbody2D* rb = Body(w, "Body", {0, 0}, 0);
        rb->gameObject().AddComponent<BoxCollider2D>()->SetSize({2, 2});  // the shape must not change the mass
        rb->SetMass(c.mass);
        rb->SetVelocity({1, 1});
        rb->AddForce(c.impulse, ForceMode2D::Impulse);
        // Read before any step: an impulse changes the velocity at once, while a plain force needs
        // a step to act.
        EXPECT_NEAR(rb->velocity().x, 1 + c.impulse.x / c.mass, 1e-4f) << "mass " << c.mass;
        EXPECT_NEAR(rb->velocity().y, 1 + c.impulse.y / c.mass, 1e-4f) << "mass " << c.mass;
        w.Step();  // and the step keeps it (no gravity)
        EXPECT_NEAR(rb->velocity().x, 1 + c.impulse.x / c.mass, 1e-3f);
    }
}

TEST(PhysicsBody, ForceActsOverOneStep) {
    World w;
    Rigidbody2D* rb = Body(w, "Body", {0, 0}, 0);
    rb->gameObject().AddComponent<CircleCollider2D>();
    rb->SetMass(2);
    // 120 / 2 is an acceleration of 60, and one step of 1/60 s turns that into a speed of 1.
    rb->AddForce({120, 0});
    w.Step();
    EXPECT_NEAR(rb->velocity().x, 120.0f / 2 / 60, 1e-3f);  // a = F / m for one 1/60 s step
}

TEST(PhysicsBody, GravityScaleScalesTheFall) {
    World w;
    Rigidbody2D* full = Body(w, "Full", {0, 0}, 1);
    Rigidbody2D* half = Body(w, "Half", {5, 0}, 0.5f);
    Rigidbody2D* none = Body(w, "None", {10, 0}, 0);
    // After one second the speed equals the acceleration, so the scale can be read off directly.
    Steps(w, 60);
    EXPECT_NEAR(full->velocity().y, -9.81f, 0.05f);
    EXPECT_NEAR(half->velocity().y, -9.81f * 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(none->velocity().y, 0.0f);
    EXPECT_FLOAT_EQ(none->transform().position().y, 0.0f);
}

TEST(PhysicsBody, KinematicIgnoresGravityAndImpulses) {
    World w;
    Rigidbody2D* rb = Body(w, "Platform", {0, 2});
    rb->gameObject().AddComponent<BoxCollider2D>();
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    rb->SetVelocity({1, 0});
    // Given after the switch to kinematic. If it counted, the platform would leave y = 2; its own
    // velocity still carries it one unit along x.
    rb->AddForce({0, 50}, ForceMode2D::Impulse);
    Steps(w, 60);
    EXPECT_NEAR(rb->transform().position().x, 1.0f, 1e-3f);
    EXPECT_NEAR(rb->transform().position().y, 2.0f, 1e-5f);
    EXPECT_NEAR(rb->velocity().y, 0.0f, 1e-6f);
}

TEST(PhysicsBody, SettingTheTransformTeleportsAndKeepsVelocity) {
    World w;
    Rigidbody2D* rb = Body(w, "Body", {0, 0}, 0);
    rb->gameObject().AddComponent<CircleCollider2D>();
    rb->SetVelocity({3, 0});
    w.Step();
    // Moved after a step, so physics already holds an older place that must not overwrite this
    // one.
    rb->transform().SetPosition({10, 10});
    EXPECT_NEAR(rb->position().x, 10.0f, 1e-5f) << "a query or a read sees the move at once";
    w.Step();
    // One step on from the new place, 10 + 0.05. The jump itself must not be taken for speed,
    // which stays 3.
    EXPECT_NEAR(rb->transform().position().x, 10 + 3.0f / 60, 1e-4f);
    EXPECT_NEAR(rb->transform().position().y, 10.0f, 1e-5f);
    EXPECT_NEAR(rb->velocity().x, 3.0f, 1e-4f);
}

TEST(PhysicsBody, ChildWithItsOwnBodyRidesAScriptMovedParent) {
    World w;
    Object* platform = w.CreateObject("Platform");
    Rigidbody2D* hero = Body(w, "Hero", {0, 1}, 0);
    hero->gameObject().AddComponent<BoxCollider2D>();
    hero->gameObject().SetParent(platform);
    hero->SetVelocity({0, 1});
    for (int i = 0; i < 60; ++i) {
        // The parent moves before the step, so each step has to add the parent's 2/60 along x to
        // the hero's own 1/60 along y. After 60 frames that is 2 across and 1 up from (0, 1).
        platform->transform().Translate({2.0f / 60, 0, 0});
        w.Step();
    }
    EXPECT_NEAR(hero->transform().position().x, 2.0f, 1e-3f);
    EXPECT_NEAR(hero->transform().position().y, 2.0f, 1e-3f);
    // The body must have come along too, not just the transform.
    EXPECT_NEAR(hero->position().x, 2.0f, 1e-3f);
}

TEST(PhysicsBody, ChildWithItsOwnBodyRidesAPhysicsMovedParent) {
    World w;
    Rigidbody2D* platform = Body(w, "Platform", {0, 0});
    platform->gameObject().AddComponent<BoxCollider2D>()->SetSize({4, 0.5f});
    platform->SetBodyType(RigidbodyType2D::Kinematic);
    platform->SetVelocity({2, 0});
    Rigidbody2D* hero = Body(w, "Hero", {0, 3}, 0);
    // The hero has no collider, so contact cannot carry it; the ride comes from the parent link
    // alone.
    hero->gameObject().SetParent(&platform->gameObject());
    hero->SetVelocity({0, 1});
    Steps(w, 60);
    EXPECT_NEAR(platform->transform().position().x, 2.0f, 1e-3f);
    // The parent's motion must count exactly once: missed it would leave x at 0, applied twice it
    // would give 4.
    EXPECT_NEAR(hero->transform().position().x, 2.0f, 1e-3f);
    EXPECT_NEAR(hero->transform().position().y, 4.0f, 1e-3f);
    EXPECT_NEAR(hero->transform().localPosition().x, 0.0f, 1e-3f);
}

TEST(PhysicsBody, RotationIsWrittenBackUnlessFrozen) {
    World w;
    Rigidbody2D* spinning = Body(w, "Spinning", {0, 0}, 0);
    spinning->gameObject().AddComponent<BoxCollider2D>();
    // Without drag the spin holds its speed: 90 degrees per second for half a second is 45.
    spinning->SetAngularDrag(0);
    spinning->SetAngularVelocity(90);
    Rigidbody2D* frozen = Body(w, "Frozen", {5, 0}, 0);
    frozen->gameObject().AddComponent<BoxCollider2D>();
    frozen->SetFreezeRotation(true);
    frozen->SetAngularVelocity(90);
    Steps(w, 30);
    EXPECT_NEAR(spinning->transform().eulerAngles().z, 45.0f, 0.1f);
    EXPECT_FLOAT_EQ(frozen->transform().eulerAngles().z, 0.0f);
}

TEST(PhysicsBody, FacingLeftBodyKeepsItsFacingWhileItTurns) {
    World w;
    Rigidbody2D* rb = Body(w, "Hero", {0, 0}, 0);
    rb->gameObject().AddComponent<BoxCollider2D>()->SetOffset({1, 0});
    rb->transform().SetEulerAngles({0, 180, 10});
    rb->SetAngularDrag(0);
    // 60 degrees per second for half a second turns it by 30. Being mirrored, its z goes from 10
    // to -20, which reads as 340.
    rb->SetAngularVelocity(60);  // counter-clockwise on screen
    Steps(w, 30);
    Vec3 e = rb->transform().eulerAngles();
    EXPECT_NEAR(e.y, 180.0f, 1e-3f);
    // Seen from the front a counter-clockwise turn lowers z of a mirrored object.
    EXPECT_NEAR(e.z, 340.0f, 0.1f);
    // The offset shape stays on the facing side: right() points left.
    Vec2 shape = rb->transform().TransformPoint({1, 0, 0}).xy();
    // The query goes to the physics side, so it shows that the shape itself was mirrored and
    // turned like the transform.
    EXPECT_EQ(w.GetSystem<PhysicsWorld>().OverlapPoint(shape), rb->gameObject().GetComponent<BoxCollider2D>());
}

TEST(PhysicsBody, RemovingTheBodyLeavesItsCollidersStatic) {
    World w;
    Rigidbody2D* rb = Body(w, "Crate", {0, 5});
    auto* box = rb->gameObject().AddComponent<BoxCollider2D>();
    Steps(w, 10);
    w.Destroy(rb);
    w.Step();  // the body goes at the end of this frame
    // Taken after the step that removes the body, so a last bit of falling in that frame does not
    // count.
    float y = box->transform().position().y;
    Steps(w, 30);
    EXPECT_FLOAT_EQ(box->transform().position().y, y);
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    // The box must still be found where it stopped; losing the body must not take its shape out of
    // the world.
    EXPECT_EQ(w.GetSystem<PhysicsWorld>().OverlapPoint({0, y}), box);
}

TEST(PhysicsBody, ColliderBelowABodyMovesWithIt) {
    World w;
    Rigidbody2D* rb = Body(w, "Hero", {0, 5});
    Object* foot = w.CreateObject("Foot", &rb->gameObject());
    foot->transform().SetLocalPosition({0, -1, 0});
    auto* probe = foot->AddComponent<CircleCollider2D>();
    probe->SetRadius(0.25f);
    Steps(w, 20);
    // The collider's own object has no body, so it attaches to the one on its parent.
    EXPECT_EQ(probe->attachedRigidbody(), rb);
    EXPECT_EQ(w.GetSystem<PhysicsWorld>().bodyCount(), 1u) << "the child collider has no body of its own";
    // The query uses the foot's current place after the fall, so a shape left behind at the start
    // would be missed.
    EXPECT_EQ(w.GetSystem<PhysicsWorld>().OverlapPoint(foot->transform().position().xy()), probe);
}
