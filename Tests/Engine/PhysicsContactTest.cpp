// Contact events: trigger and solid, enter and exit, the layer matrix, and what must not fire.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/World.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Physics/CircleCollider2D.h"
#include "Engine/Physics/Collision2D.h"
#include "Engine/Physics/EdgeCollider2D.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/Rigidbody2D.h"

using namespace engine;

namespace {

using Calls = std::vector<std::string>;

// Writes "Kind:Other" for every contact call it gets.
class ContactLog : public Component {
public:
    std::vector<std::string> calls;
    std::vector<Collision2D> records;
    Calls* journal = nullptr;  // outlives the component, for objects that get removed
    void OnTriggerEnter2D(const Collision2D& c) override { Note("TriggerEnter", c); }
    void OnTriggerExit2D(const Collision2D& c) override { Note("TriggerExit", c); }
    void OnCollisionEnter2D(const Collision2D& c) override { Note("CollisionEnter", c); }
    void OnCollisionExit2D(const Collision2D& c) override { Note("CollisionExit", c); }

private:
    // Turns one callback into a "Kind:Other" string. A destroyed other side leaves c.gameObject
    // empty, so the name comes from the tag stored in the record instead: removing an object
    // tagged HeroTag gives "TriggerExit:(gone HeroTag)".
    void Note(const char* kind, const Collision2D& c) {
        calls.push_back(std::string(kind) + ":" + (c.gameObject ? c.gameObject->name() : "(gone " + c.tag + ")"));
        // Stored in step with calls, so records[i] holds the point, normal and layers behind
        // calls[i].
        records.push_back(c);
        if (journal) journal->push_back(calls.back());
    }
};

// Static means no Rigidbody2D at all, only a collider; the other two get a body.
enum class Kind { Static, Kinematic, Dynamic };

// An object with a box collider, a body of the given kind (gravity off) and a contact log.
struct Thing {
    Object* object;
    ContactLog* log;
    // Stays null for Kind::Static, so tests may use it only on kinematic and dynamic things.
    Rigidbody2D* body = nullptr;
    BoxCollider2D* box;
};

// Builds the object but runs no step, so no contact is reported until the test calls Steps or
// Step. The tag is the name plus "Tag", which lets a log line still tell who the other side was
// after its removal.
Thing Make(World& w, const char* name, Kind kind, Vec2 pos, bool trigger, Vec2 size = {1, 1}) {
    Thing t;
    t.object = w.CreateObject(name);
    t.object->SetTag(std::string(name) + "Tag");
    t.object->transform().SetPosition(pos);
    if (kind != Kind::Static) {
        t.body = t.object->AddComponent<Rigidbody2D>();
        t.body->SetGravityScale(0);
        // A dynamic thing relies on the default type of Rigidbody2D; only the kinematic one is set
        // here.
        if (kind == Kind::Kinematic) t.body->SetBodyType(RigidbodyType2D::Kinematic);
    }
    t.box = t.object->AddComponent<BoxCollider2D>();
    t.box->SetSize(size);
    t.box->SetTrigger(trigger);
    t.log = t.object->AddComponent<ContactLog>();
    return t;
}

// The distances in these tests follow from a step of 1/60 second: 60 steps are one second of
// motion.
void Steps(World& w, int n) {
    for (int i = 0; i < n; ++i) w.Step();
}

}  // namespace

// A mover crosses a trigger: one enter and one exit on each side, for every kind of pair,
// the ones Box2D never pairs (no dynamic body) included.
TEST(PhysicsContact, TriggerEnterAndExitForEveryPairKind) {
    struct Case {
        const char* name;
        // Must not be Static in this table, because the loop sets a velocity through mover.body.
        Kind mover;
        bool moverIsTrigger;
        Kind zone;
        bool zoneIsTrigger;
    };
    const Case cases[] = {
        {"dynamic into static trigger", Kind::Dynamic, false, Kind::Static, true},
        {"kinematic into static trigger", Kind::Kinematic, false, Kind::Static, true},
        {"kinematic trigger over static solid", Kind::Kinematic, true, Kind::Static, false},
        {"kinematic into kinematic trigger", Kind::Kinematic, false, Kind::Kinematic, true},
        {"dynamic trigger into dynamic", Kind::Dynamic, true, Kind::Dynamic, false},
    };
    for (const Case& c : cases) {
        // A fresh world for each row keeps bodies and logs of one pair out of the next.
        World w;
        Thing zone = Make(w, "Zone", c.zone, {0, 0}, c.zoneIsTrigger, {2, 2});
        Thing mover = Make(w, "Mover", c.mover, {-4, 0}, c.moverIsTrigger);
        // At 6 units a second, 30 steps cover 3 units, from x = -4 to -1, and 60 more end at x =
        // 5. The zone reaches 1 from its centre and the mover 0.5, so they touch between x = -1.5
        // and 1.5.
        mover.body->SetVelocity({6, 0});
        Steps(w, 30);  // at x = -1: touching since about x = -1.5
        // The whole list is compared, so an enter repeated on a later step of the overlap fails as
        // surely as a missing one.
        EXPECT_EQ(mover.log->calls, Calls{"TriggerEnter:Zone"}) << c.name;
        EXPECT_EQ(zone.log->calls, Calls{"TriggerEnter:Mover"}) << c.name;
        Steps(w, 60);  // at x = 5: clear of it
        EXPECT_EQ(mover.log->calls, (Calls{"TriggerEnter:Zone", "TriggerExit:Zone"})) << c.name;
        EXPECT_EQ(zone.log->calls, (Calls{"TriggerEnter:Mover", "TriggerExit:Mover"})) << c.name;
    }
}

TEST(PhysicsContact, SolidContactCarriesPointNormalAndTheOtherSide) {
    World w;
    // The top of the ground is at y = 0.5. The crate, half a unit tall from its centre, falls 2
    // units from y = 3 and lands after roughly 0.64 seconds, well within the 60 steps.
    Thing ground = Make(w, "Ground", Kind::Static, {0, 0}, false, {10, 1});
    ground.object->SetLayer(8);
    Thing crate = Make(w, "Crate", Kind::Dynamic, {0, 3}, false);
    crate.body->SetGravityScale(1);
    Steps(w, 60);
    // These must hold before going on, since records[0] of both logs is read below. They also show
    // that the landing is one contact, without an exit or a second enter.
    ASSERT_EQ(crate.log->calls, Calls{"CollisionEnter:Ground"});
    ASSERT_EQ(ground.log->calls, Calls{"CollisionEnter:Crate"});
    // Each record is written from its receiver's view: collider is the receiver's own, while
    // otherCollider, tag, layer and rigidbody belong to the other side.
    const Collision2D& c = crate.log->records[0];
    EXPECT_EQ(c.collider, crate.box);
    EXPECT_EQ(c.otherCollider, ground.box);
    EXPECT_EQ(c.tag, "GroundTag");
    EXPECT_EQ(c.layer, 8);
    // The ground has only a collider, so there is no body to report.
    EXPECT_FALSE(c.rigidbody);
    ASSERT_TRUE(c.hasContact);
    EXPECT_NEAR(c.normal.y, 1.0f, 1e-4f) << "from the ground towards the crate";
    // The contact lies on the ground's top face at y = 0.5; the tolerance leaves room for a slight
    // gap or overlap when the solver reports it.
    EXPECT_NEAR(c.point.y, 0.5f, 0.05f);
    const Collision2D& g = ground.log->records[0];
    // The same contact seen from the ground, so the normal is reversed and now points away from
    // the crate.
    EXPECT_NEAR(g.normal.y, -1.0f, 1e-4f);
    EXPECT_EQ(g.rigidbody, crate.body);
}

TEST(PhysicsContact, LayerMatrixLetsIgnoredLayersPassThrough) {
    World w;
    PhysicsWorld& physics = w.GetSystem<PhysicsWorld>();
    Thing ground = Make(w, "Ground", Kind::Static, {0, 0}, false, {20, 1});
    ground.object->SetLayer(8);
    // Ghost and crate fall 4 units apart, so neither can touch the other and each log shows only
    // what happened with the ground.
    Thing ghost = Make(w, "Ghost", Kind::Dynamic, {-2, 2}, false);
    ghost.object->SetLayer(9);
    ghost.body->SetGravityScale(1);
    Thing crate = Make(w, "Crate", Kind::Dynamic, {2, 2}, false);
    crate.object->SetLayer(10);
    crate.body->SetGravityScale(1);
    // Set after the colliders exist, so the matrix has to apply to shapes already made. Only the
    // pair 8 and 9 is switched off; the crate on layer 10 still lands.
    physics.SetLayerCollision(8, 9, false);
    Steps(w, 90);
    // Free fall for 1.5 seconds covers about 11 units, so a ghost that passes through is far below
    // -2, while one that was stopped would rest at y = 1.
    EXPECT_LT(ghost.object->transform().position().y, -2.0f);
    EXPECT_NEAR(crate.object->transform().position().y, 1.0f, 0.05f);
    EXPECT_TRUE(ghost.log->calls.empty());
    EXPECT_EQ(ground.log->calls, Calls{"CollisionEnter:Crate"});
}

TEST(PhysicsContact, LayerMatrixAlsoFiltersTriggersAndALayerChangeRefilters) {
    World w;
    PhysicsWorld& physics = w.GetSystem<PhysicsWorld>();
    // Here the pair is switched off before any object exists, the opposite order to the test
    // above.
    physics.SetLayerCollision(3, 4, false);
    Thing zone = Make(w, "Zone", Kind::Static, {0, 0}, true, {2, 2});
    zone.object->SetLayer(3);
    // The hero sits inside the zone from the start and never moves, so the layer changes alone
    // must cause the events that follow.
    Thing hero = Make(w, "Hero", Kind::Kinematic, {0, 0}, false);
    hero.object->SetLayer(4);
    Steps(w, 3);
    EXPECT_TRUE(hero.log->calls.empty());
    // Layer 5 still meets layer 3, so the existing overlap has to be found again on the next step.
    hero.object->SetLayer(5);
    Steps(w, 1);
    EXPECT_EQ(hero.log->calls, Calls{"TriggerEnter:Zone"});
    // Back on the ignored layer the shapes still overlap, yet the contact must end with an exit.
    hero.object->SetLayer(4);
    Steps(w, 1);
    EXPECT_EQ(hero.log->calls, (Calls{"TriggerEnter:Zone", "TriggerExit:Zone"}));
}

TEST(PhysicsContact, DisablingOrRemovingAnOverlappingColliderSendsExit) {
    for (bool remove : {false, true}) {
        World w;
        Thing zone = Make(w, "Zone", Kind::Static, {0, 0}, true, {2, 2});
        Thing hero = Make(w, "Hero", Kind::Dynamic, {0, 0}, false);
        Steps(w, 2);
        ASSERT_EQ(zone.log->calls, Calls{"TriggerEnter:Hero"});
        // Destroying takes the box and the log with it, so hero's pointers must not be used again
        // on this path.
        if (remove) w.Destroy(hero.object);
        else hero.box->SetEnabled(false);
        Steps(w, 2);
        // After a removal the zone's record can no longer reach the object and Note falls back to
        // the tag; a disabled collider still has its object and name.
        const char* exit = remove ? "TriggerExit:(gone HeroTag)" : "TriggerExit:Hero";
        EXPECT_EQ(zone.log->calls, (Calls{"TriggerEnter:Hero", exit})) << (remove ? "removed" : "disabled");
        if (!remove) {
            // The hero stays active with only its box disabled, so it hears the exit as well.
            EXPECT_EQ(hero.log->calls, (Calls{"TriggerEnter:Zone", "TriggerExit:Zone"}));
            // Enabling the box inside the zone starts a new contact, although nothing moved.
            hero.box->SetEnabled(true);
            Steps(w, 1);
            EXPECT_EQ(hero.log->calls.back(), "TriggerEnter:Zone");
        }
    }
}

TEST(PhysicsContact, DeactivatingTheOtherObjectSendsExit) {
    World w;
    Thing zone = Make(w, "Zone", Kind::Static, {0, 0}, true, {2, 2});
    Thing hero = Make(w, "Hero", Kind::Kinematic, {0, 0}, false);
    Steps(w, 2);
    zone.object->SetActive(false);
    Steps(w, 1);
    EXPECT_EQ(hero.log->calls, (Calls{"TriggerEnter:Zone", "TriggerExit:Zone"}));
    EXPECT_EQ(zone.log->calls, Calls{"TriggerEnter:Hero"}) << "an inactive object hears nothing";
}

TEST(PhysicsContact, SwitchingBodyTypeWhileTouchingSendsNothing) {
    World w;
    Thing zone = Make(w, "Zone", Kind::Static, {0, 0}, true, {4, 4});
    Thing hero = Make(w, "Hero", Kind::Dynamic, {0, 0}, false);
    // The crate's left edge is at 0.45 and the hero's right edge at 0.5, an overlap of 0.05. With
    // the zone around both, each of the three objects logs two enters.
    Thing crate = Make(w, "Crate", Kind::Dynamic, {0.95f, 0}, false);  // a solid neighbour, just touching
    Steps(w, 2);
    ASSERT_EQ(zone.log->calls.size(), 2u);
    ASSERT_EQ(crate.log->calls.size(), 2u);
    const Calls zoneBefore = zone.log->calls, crateBefore = crate.log->calls;
    for (int i = 0; i < 4; ++i) {
        // Alternates kinematic, dynamic, kinematic, dynamic. Each switch must keep the running
        // contacts instead of ending and starting them again.
        hero.body->SetBodyType(i % 2 == 0 ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
        // Both velocities are cleared so that a push from the solver cannot carry the boxes apart
        // and cause a real exit.
        hero.body->SetVelocity({});
        crate.body->SetVelocity({});
        Steps(w, 2);
    }
    EXPECT_EQ(zone.log->calls, zoneBefore);
    EXPECT_EQ(crate.log->calls, crateBefore);
    ASSERT_EQ(hero.log->calls.size(), 2u);
}

TEST(PhysicsContact, ReshapingWhileTouchingSendsNothingAndGrowingIntoReachSendsEnter) {
    World w;
    Object* lamp = w.CreateObject("Lamp");
    auto* light = lamp->AddComponent<CircleCollider2D>();
    light->SetTrigger(true);
    light->SetRadius(0.5f);
    auto* lampLog = lamp->AddComponent<ContactLog>();
    // The moth's left edge is at x = 1.5, one unit beyond the lamp's first radius of 0.5. Only the
    // lamp's log is read, so the returned Thing is dropped.
    Make(w, "Moth", Kind::Kinematic, {2, 0}, false);
    Steps(w, 2);
    EXPECT_TRUE(lampLog->calls.empty());
    // The circle now reaches x = 2 and covers the moth's edge, so growth without motion must send
    // an enter.
    light->SetRadius(2);
    Steps(w, 1);
    EXPECT_EQ(lampLog->calls, Calls{"TriggerEnter:Moth"});
    // Radius and position change before the same step. The circle then reaches x = 2.3, so the
    // contact holds throughout and no exit and enter pair may appear.
    light->SetRadius(2.2f);
    lamp->transform().SetPosition({0.1f, 0, 0});  // moved and reshaped, still touching
    Steps(w, 2);
    EXPECT_EQ(lampLog->calls, Calls{"TriggerEnter:Moth"});
}

TEST(PhysicsContact, ObjectsMarkedForRemovalHearNothing) {
    World w;
    struct Remover : ContactLog {
        // A handle rather than a raw pointer, as the object is destroyed during the test.
        Handle<Object> victim;
        // Logs first and destroys second, so the call is recorded while the other object is still
        // there. The destruction happens in the middle of delivery, before the hero's own enter is
        // due.
        void OnTriggerEnter2D(const Collision2D& c) override {
            ContactLog::OnTriggerEnter2D(c);
            world().Destroy(victim.get());
        }
    };
    Object* zoneObj = w.CreateObject("Zone");
    zoneObj->AddComponent<BoxCollider2D>()->SetTrigger(true);  // lower collider id: told first
    auto* remover = zoneObj->AddComponent<Remover>();
    Thing hero = Make(w, "Hero", Kind::Kinematic, {0, 0}, false);
    remover->victim = hero.object;
    // Kept outside the hero, because its log may be gone once the step is over.
    Calls heroCalls;
    hero.log->journal = &heroCalls;
    w.Step();
    EXPECT_EQ(remover->calls, Calls{"TriggerEnter:Hero"});
    EXPECT_TRUE(heroCalls.empty());
}

TEST(PhysicsContact, EdgeChainStopsABodyFromEitherSide) {
    World w;
    Object* floor = w.CreateObject("Floor");
    // The chain rises from y = 0 at both ends to 0.5 in the middle, so at x = -3 and x = 3 it lies
    // at y = 0.2.
    floor->AddComponent<EdgeCollider2D>()->SetPoints({{-5, 0}, {0, 0.5f}, {5, 0}});
    Thing above = Make(w, "Above", Kind::Dynamic, {-3, 2}, false, {0.5f, 0.5f});
    above.body->SetGravityScale(1);
    Thing below = Make(w, "Below", Kind::Dynamic, {3, -2}, false, {0.5f, 0.5f});
    // Negative gravity makes this box rise into the chain from underneath.
    below.body->SetGravityScale(-1);
    Steps(w, 90);
    EXPECT_GT(above.object->transform().position().y, 0.0f);
    // The box is 0.25 tall from its centre and meets the line near y = 0.2, which holds the centre
    // just under 0. Had it passed through, it would be many units above.
    EXPECT_LT(below.object->transform().position().y, 0.0f);
    EXPECT_EQ(above.log->calls, Calls{"CollisionEnter:Floor"});
    EXPECT_EQ(below.log->calls, Calls{"CollisionEnter:Floor"});
}
