// The hero on walls, ledges, ladders and moving chains: the wall slide and the wall
// jump (refused under a ceiling, pushed along the last input), the ledge grab and its
// two-stage jump, taking hold of a ladder, jumping off it, the re-grab guard, and the
// chains' speeds.
#include "Engine/Physics/Collision2D.h"
#include "Scripts/Hero/MovableChainController.h"
#include "Tests/Scripts/Hero/HeroTestSupport.h"

using namespace herotest;

namespace {

constexpr int kLadderLayer = 12;
constexpr int kLedgeLayer = 19;

class HeroClimbing : public HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        // A box in front, as on the hero's template, so the wall is found on either side.
        LayerChecker* wall = hero->wallChecker.get();
        wall->layerCheckerType = LayerCheckerType::Square;
        wall->size = {0.12f, 0.7f};
        wall->offset = {0.06f, 0};
        hero->upBlockChecker = Probe(heroObject, "UpBlock", {0, 0.45f}, 90, 0.3f, kGroundLayer);
        hero->grabWallChecker = Circle("GrabWall", {0.38f, 0.5f}, 0.12f, kLedgeLayer);
        hero->ropeChecker = Circle("Rope", {0, 0}, 0.25f, kLadderLayer);
        hero->ladderCheckerUp = Circle("LadderUp", {0, 0.4f}, 0.2f, kLadderLayer);
        hero->ladderCheckerDown = Circle("LadderDown", {0, -0.4f}, 0.2f, kLadderLayer);
        hero->jumpForceFromLadder = {4, 10};
        hero->jumpForceFromCorner = {3, 10};
        ASSERT_TRUE(Land());
    }
    LayerChecker* Circle(const std::string& name, Vec2 local, float radius, int layer) {
        LayerChecker* probe = Probe(heroObject, name, local, 0, radius, layer);
        probe->layerCheckerType = LayerCheckerType::Circle;
        return probe;
    }
    // A fresh press in the next frame, which is then stepped (the frame before is stepped
    // too, so the button reads as up there).
    void Press(const std::string& button) {
        Step();
        input->taps.push_back(button);
        Step();
    }
    // Falls from `at` along a wall on the side of `side` until it slides.
    void SlideOnWall(float side, Vec2 at) {
        Box("Wall", {at.x + side * 1.05f, at.y}, {1, 12}, kWallLayer);
        Axis("Horizontal", side);  // faces the wall
        hero->UpdatePosition(at.x, at.y);
        Step();
        Axis("Horizontal", 0);
        ASSERT_TRUE(StepUntil([&] { return hero->playerIsSliding; }, 1));
        Step(3);
    }
    // A ladder (a climbable trigger) standing at x from y0 to y1.
    Object* Ladder(float x, float y0, float y1) {
        return Box("Ladder", {x, (y0 + y1) / 2}, {0.4f, y1 - y0}, kLadderLayer, "Untagged", true);
    }
    void TakeHold(float x, float y) {
        hero->UpdatePosition(x, y);
        ASSERT_TRUE(StepUntil([&] { return hero->playerIsClimbing; }, 1));
        Step();
    }
};

}  // namespace

TEST_F(HeroClimbing, AWallSlideGoesDownSlowlyAndEndsOnTheGround) {
    SlideOnWall(1, {0, 3});
    EXPECT_TRUE(rb->isKinematic());
    EXPECT_FALSE(hero->playerCanMove);
    EXPECT_FLOAT_EQ(velocity().y, -0.7f);
    EXPECT_EQ(animation->currentAnimation, AnimationId::WallSliding);
    const float facing = hero->rotation.y;
    Axis("Horizontal", -1);  // the facing stays on the wall
    Step(5);
    EXPECT_FLOAT_EQ(hero->rotation.y, facing);
    Axis("Horizontal", 0);
    ASSERT_TRUE(StepUntil([&] { return hero->playerIsOnGround; }, 6));
    Step();
    EXPECT_FALSE(hero->playerIsSliding);
    EXPECT_FALSE(rb->isKinematic());
    EXPECT_TRUE(hero->playerCanMove);
}

TEST_F(HeroClimbing, AWallJumpPushesTwoUnitsAlongTheLastInputAndArmsTheDoubleJump) {
    for (float side : {1.f, -1.f}) {
        SCOPED_TRACE(side);
        SlideOnWall(side, {-12 + 2 * side, 4});
        hero->canDoubleJump = false;
        Press("Jump");
        EXPECT_FALSE(hero->playerIsSliding);
        EXPECT_TRUE(hero->playerIsJumpingFromWall);
        EXPECT_TRUE(hero->canDoubleJump);
        EXPECT_NEAR(velocity().x, side * 2 / rb->mass(), 1e-3f);
        EXPECT_NEAR(velocity().y, hero->jumpForce / rb->mass() - 0.7f, 1e-3f);  // on top of the slide
        Axis("Horizontal", -side);  // away from the wall, which it would slide down again
        StepSeconds(0.45f);
        EXPECT_FALSE(hero->playerIsJumpingFromWall);
        Axis("Horizontal", 0);
        ASSERT_TRUE(Land());
    }
}

TEST_F(HeroClimbing, NoWallJumpWithACeilingRightAboveTheHead) {
    SlideOnWall(1, {0, 4});
    const float head = heroObject->transform().position().y + 0.5f;
    Box("Ceiling", {0, head + 0.6f}, {3, 1}, kGroundLayer);
    Press("Jump");
    EXPECT_TRUE(hero->playerIsSliding);
    EXPECT_FALSE(hero->playerIsJumpingFromWall);
    EXPECT_FLOAT_EQ(velocity().y, -0.7f);
}

TEST_F(HeroClimbing, ALedgeJumpWithNoInputPushesAlongTheLastInputEverGiven) {
    // Steered left once, long ago; the stick is at rest since.
    Axis("Horizontal", -1);
    Step();
    Axis("Horizontal", 0);
    StepSeconds(0.5f);
    hero->UpdatePosition(0, 4);
    Box("Ledge", {-0.38f, 3.6f}, {0.3f, 0.3f}, kLedgeLayer, "Untagged", true);
    ASSERT_TRUE(StepUntil([&] { return hero->playerIsGrabOnWall; }, 1));
    EXPECT_TRUE(rb->isKinematic());
    EXPECT_EQ(animation->currentAnimation, AnimationId::GrabOnWall);
    Step(10);
    EXPECT_FLOAT_EQ(velocity().y, 0);  // hangs on

    hero->canDoubleJump = false;
    Press("Jump");
    EXPECT_TRUE(hero->playerIsJumpingFromCorner);
    EXPECT_FALSE(hero->playerIsGrabOnWall);
    EXPECT_TRUE(hero->canDoubleJump);
    EXPECT_NEAR(velocity().y, hero->jumpForceFromCorner.y / rb->mass(), 1e-3f);
    EXPECT_FLOAT_EQ(velocity().x, 0);
    // The sideways push comes 0.1 s later.
    ASSERT_TRUE(StepUntil([&] { return velocity().x != 0; }, 0.3f));
    EXPECT_NEAR(velocity().x, -hero->jumpForceFromCorner.x / rb->mass(), 1e-3f);
    StepSeconds(0.5f);
    EXPECT_FALSE(hero->playerIsJumpingFromCorner);
    EXPECT_TRUE(hero->playerCanMove);
}

TEST_F(HeroClimbing, TakingHoldOfALadderCentresTheHeroAndClimbsAtClimbSpeed) {
    Ladder(3, 1.5f, 9);
    TakeHold(3.15f, 4);
    EXPECT_FLOAT_EQ(heroObject->transform().position().x, 3);
    EXPECT_FLOAT_EQ(rb->gravityScale(), 0);
    EXPECT_FALSE(hero->playerCanMove);
    EXPECT_EQ(animation->currentAnimation, AnimationId::Climb);
    const struct {
        float v;
        bool slide;
        float expected;
    } moves[] = {{1, false, 4}, {0, false, 0}, {-1, false, -4}, {-1, true, -10}, {0, false, 0}};
    for (const auto& m : moves) {
        Axis("Vertical", m.v);
        Hold("Jump", m.slide);
        Step();
        EXPECT_FLOAT_EQ(velocity().y, m.expected) << "input " << m.v << (m.slide ? " sliding" : "");
        EXPECT_EQ(hero->playerIsSlidingOnRope, m.slide);
    }
    // Up into a ceiling stops; down from there goes.
    const float head = heroObject->transform().position().y + 0.5f;
    Box("Ceiling", {3, head + 0.6f}, {3, 1}, kGroundLayer);
    Axis("Vertical", 1);
    Step();
    EXPECT_FLOAT_EQ(velocity().y, 0);
    Axis("Vertical", -1);
    Step();
    EXPECT_FLOAT_EQ(velocity().y, -4);
}

TEST_F(HeroClimbing, JumpingOffALadderNeedsASidewaysInputAndArmsTheDoubleJump) {
    Ladder(3, 1.5f, 9);
    TakeHold(3, 4);
    hero->canDoubleJump = false;
    for (float x : {0.f, 0.2f, -0.2f}) {
        Axis("Horizontal", x);
        Press("Jump");
        EXPECT_TRUE(hero->playerIsClimbing) << "input " << x;
        EXPECT_FALSE(hero->canDoubleJump) << "input " << x;
    }
    Axis("Horizontal", 0.5f);
    Press("Jump");
    EXPECT_FALSE(hero->playerIsClimbing);
    EXPECT_TRUE(hero->canDoubleJump);
    EXPECT_FLOAT_EQ(rb->gravityScale(), 1);
    EXPECT_NEAR(velocity().x, 4 * 0.5f / rb->mass(), 1e-3f);
    EXPECT_NEAR(velocity().y, 10 / rb->mass(), 1e-3f);
    EXPECT_FALSE(hero->canCheckRope);  // not straight back on for a while
    StepSeconds(0.1f);
    EXPECT_FALSE(hero->playerIsClimbing);
    StepSeconds(0.15f);
    EXPECT_TRUE(hero->canCheckRope);
    EXPECT_FALSE(hero->startClimbing);
}

TEST_F(HeroClimbing, LeavingTheLadderAtItsEndLetsGo) {
    Ladder(3, 1.5f, 4);
    TakeHold(3, 3);
    Axis("Vertical", -1);
    ASSERT_TRUE(StepUntil([&] { return !hero->playerIsClimbing; }, 2));
    EXPECT_FALSE(hero->playerIsOnRope);
    EXPECT_FLOAT_EQ(rb->gravityScale(), 1);
    EXPECT_TRUE(hero->playerCanMove);
}

TEST_F(HeroClimbing, MovingChainsCarryAndTheInputAddsToTheirSpeed) {
    const struct {
        MovableChainType type;
        float v;
        bool slide;
        float expected;  // chainSpeed 6, climbSpeed 4, slide 6
    } cases[] = {
        {MovableChainType::Up, 0, false, 6},    {MovableChainType::Up, -1, false, 2},
        {MovableChainType::Up, 1, false, 10},   {MovableChainType::Up, -1, true, 8},
        {MovableChainType::Down, 0, false, -6}, {MovableChainType::Down, -1, false, -10},
        {MovableChainType::Down, 1, false, -2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " input " + std::to_string(c.v) +
                     (c.slide ? " sliding" : ""));
        world->BeginConstruction();
        Object* chain = Box("Chain", {-6, 30}, {1, 40}, kLadderLayer, "Untagged", true);
        chain->SetLayer(0);  // the volume that finds the hero is not itself climbable
        Object* climbable = Box("Climbable", {0, 0}, {0.4f, 40}, kLadderLayer, "Untagged", true);
        climbable->SetParent(chain, false);
        auto* controller = chain->AddComponent<MovableChainController>();
        controller->movableChainType = c.type;
        controller->chainSpeed = 6;
        controller->chainCollider = climbable->GetComponent<BoxCollider2D>();
        world->EndConstruction();
        EXPECT_FALSE(climbable->GetComponent<BoxCollider2D>()->enabled());

        TakeHold(-6, 30);
        EXPECT_TRUE(hero->playerIsOnMovableChain);
        Axis("Vertical", c.v);
        Hold("Jump", c.slide);
        Step();
        EXPECT_FLOAT_EQ(velocity().y, c.expected);

        Axis("Vertical", 0);
        Hold("Jump", false);
        world->DestroyNow(chain);
        ASSERT_TRUE(StepUntil([&] { return !hero->playerIsClimbing; }, 1));
        EXPECT_FALSE(hero->playerIsOnMovableChain);
        ASSERT_TRUE(Land());
        StepSeconds(0.3f);
    }
}

TEST_F(HeroClimbing, AHeroCarriedByAPlatformWhenAFloorIsLeftGoesOnWithoutIt) {
    Object* platform = Box("Platform", {0, -0.25f}, {3, 0.5f}, kGroundLayer, "Ground");
    heroObject->SetParent(platform);
    hero->OnLoadSceneStart();
    EXPECT_EQ(heroObject->parent(), nullptr);
    world->RemoveSceneObjects();
    EXPECT_NE(world->Find("Hero"), nullptr);
}
