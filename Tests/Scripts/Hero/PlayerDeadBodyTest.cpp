// The dead body: the cap of 30, landing on the ground, the blood under it, and which
// scene changes it outlives.
#include "Engine/Physics/Collision2D.h"
#include "Engine/Resources/Instantiate.h"
#include "Scripts/Hero/PlayerDeadBody.h"
#include "Tests/Scripts/Hero/HeroTestSupport.h"

using namespace herotest;

namespace {

// Bodies are instantiated from a template written during set-up, and the tests call their trigger
// and scene hooks directly instead of waiting for physics or a real scene load. Removals are
// checked after a Step, so every test steps the world between an action and its result. References
// that must outlive a removal are kept as handles. The last test takes the other route and lets
// the hero's own death create the body.
class DeadBody : public HeroTest {
protected:
    // A body with a limb that has its own body and collider, copied like the hero's.
    PlayerDeadBody* Body(Vec2 at) {
        Object* copy = Instantiate(*world, TemplateRef("Hero/TestDeadBody"), {at.x, at.y, 0});
        // A template that fails to instantiate gives null, which the tests check before using the
        // body.
        return copy ? copy->GetComponent<PlayerDeadBody>() : nullptr;
    }
    void SetUp() override {
        HeroTest::SetUp();
        // The limb carries its own physics parts so that the scene change test can tell whether
        // stripping reaches the children.
        const flowtest::json limb = {{"name", "Arm"},
                                     {"components", {{{"type", "Rigidbody2D"}}, {{"type", "BoxCollider2D"}}}}};
        WriteTemplate("Hero/TestDeadBody", {{"name", "DeadBody"},
                                            {"components", {{{"type", "Rigidbody2D"}}, {{"type", "PlayerDeadBody"}}}},
                                            {"children", {limb}}});
    }
    // Builds the contact by hand, with tag and layer copied from the touched object, since those
    // tell ground from wall.
    static Collision2D Touch(Object& other) {
        Collision2D c;
        c.gameObject = &other;
        c.tag = other.tag();
        c.layer = other.layer();
        c.isTrigger = true;
        return c;
    }
};

}  // namespace

TEST_F(DeadBody, TheThirtyFirstBodyClearsAwayAllOlderOnes) {
    std::vector<Handle<PlayerDeadBody>> bodies;
    // Exactly the cap, so all thirty must still be there after a step.
    for (int i = 0; i < 30; ++i) bodies.emplace_back(Body({float(i), 3}));
    Step();
    for (auto& b : bodies) EXPECT_TRUE(b);
    EXPECT_EQ(bodies.back()->bodyCount, 30);

    Handle<PlayerDeadBody> last = Body({0, 3});
    Step();
    EXPECT_TRUE(last);
    // The count goes on to 31 although one body is left: it is not lowered when the older ones are
    // cleared.
    EXPECT_EQ(last->bodyCount, 31);
    for (auto& b : bodies) EXPECT_FALSE(b);
    EXPECT_EQ(world->FindAll<PlayerDeadBody>().size(), 1u);
}

TEST_F(DeadBody, ItLandsOnceOnTheGroundAndLiesThere) {
    PlayerDeadBody* body = Body({0, 3});
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->gameObject().persistent());
    EXPECT_EQ(body->bodyScene, SceneId::Floor1);
    // A wall contact comes first to show that touching something is not enough to land.
    Object* wall = Box("Wall", {3, 3}, {1, 1}, kWallLayer, "Wall");
    body->OnTriggerEnter2D(Touch(*wall));
    EXPECT_FALSE(body->onGround);
    body->OnTriggerEnter2D(Touch(*ground));
    Step();
    EXPECT_TRUE(body->onGround);
    EXPECT_EQ(body->GetComponent<Rigidbody2D>(), nullptr);
    body->OnTriggerEnter2D(Touch(*ground));  // a second touch changes nothing
    EXPECT_TRUE(body->onGround);
}

TEST_F(DeadBody, ItStaysOnItsFloorAndGoesWhenAnotherIsEntered) {
    Handle<PlayerDeadBody> body = Body({0, 3});
    ASSERT_TRUE(body);
    // Fetched before the scene change, so the same limb can be examined after its components are
    // gone.
    Object* limb = body->transform().GetChild(0) ? &body->transform().GetChild(0)->gameObject() : nullptr;
    ASSERT_NE(limb, nullptr);
    body->OnLoadSceneStart();
    Step();
    EXPECT_TRUE(body->componentRemoved);
    EXPECT_EQ(limb->GetComponent<Rigidbody2D>(), nullptr);
    EXPECT_EQ(limb->GetComponent<Collider2D>(), nullptr);

    body->OnNewSceneLoaded();  // the same floor again
    Step();
    ASSERT_TRUE(body);
    // The body remembers Floor1 from its creation, so only now does the active scene differ from
    // its own.
    world->SetActiveSceneName("Floor2");
    body->OnNewSceneLoaded();
    Step();
    EXPECT_FALSE(body);
}

TEST_F(DeadBody, TheHerosDeathLeavesOneWhereItDied) {
    hero->damagePrefab = TemplateRef("Hero/TestDeadBody");
    // Away from the starting point, so a body left at a default position would fail the check on
    // x.
    hero->UpdatePosition(-3, 2);
    hero->Die();
    Step();
    ASSERT_EQ(world->FindAll<PlayerDeadBody>().size(), 1u);
    PlayerDeadBody* body = world->FindFirst<PlayerDeadBody>();
    EXPECT_FLOAT_EQ(body->transform().position().x, -3);
    EXPECT_TRUE(body->gameObject().persistent());
}
