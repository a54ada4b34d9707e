// The hero on its feet: jumps and the double jump, walking off a ledge, facing, the
// animations running and landing keep, the touch pad, and the store's hold.
#include "Tests/Scripts/Hero/HeroTestSupport.h"

using namespace herotest;

namespace {

class HeroMovement : public HeroTest {};

}  // namespace

TEST_F(HeroMovement, OneGroundJumpOneDoubleJumpAndNoThird) {
    ASSERT_TRUE(Land());
    const float kick = hero->jumpForce / rb->mass();

    Tap("Jump");
    EXPECT_TRUE(hero->canDoubleJump);
    EXPECT_NEAR(velocity().y, kick, 0.5f);
    StepSeconds(0.3f);
    ASSERT_FALSE(hero->playerIsOnGround);
    const float before = velocity().y;
    ASSERT_LT(before, kick - 1);  // slowed by gravity, so the double jump shows

    Tap("Jump");
    EXPECT_FALSE(hero->canDoubleJump);
    EXPECT_TRUE(hero->playerIsDoubleJumping);
    EXPECT_NEAR(velocity().y, hero->doubleJumpForce / rb->mass(), 0.5f);  // the velocity was cleared first
    EXPECT_EQ(animation->currentAnimation, AnimationId::DoubleJump);
    StepSeconds(0.3f);

    const float falling = velocity().y;
    Tap("Jump");
    EXPECT_LT(velocity().y, falling);  // nothing but gravity
    EXPECT_FALSE(hero->canDoubleJump);
}

TEST_F(HeroMovement, LedgeAfterAGroundJumpStillAllowsTheDoubleJumpBeforeAnyJumpNone) {
    for (bool jumpedFirst : {false, true}) {  // the first round's hero has never jumped
        SCOPED_TRACE(jumpedFirst ? "jumped before" : "never jumped");
        hero->UpdatePosition(0, 0.5f);
        ASSERT_TRUE(Land());
        if (jumpedFirst) {
            Tap("Jump");
            ASSERT_TRUE(Land());
            StepSeconds(0.3f);  // the landing animation ends
        }
        Axis("Horizontal", 1);  // off the ledge at x = 5
        ASSERT_TRUE(StepUntil([&] { return heroObject->transform().position().x > 6 && !hero->playerIsOnGround; }, 3));
        Axis("Horizontal", 0);
        StepSeconds(0.2f);
        ASSERT_LT(velocity().y, -0.5f);
        const float falling = velocity().y;
        Tap("Jump");
        if (jumpedFirst) {
            EXPECT_NEAR(velocity().y, hero->doubleJumpForce / rb->mass(), 0.5f);
            EXPECT_FALSE(hero->canDoubleJump);
        } else {
            EXPECT_LT(velocity().y, falling);
        }
    }
}

TEST_F(HeroMovement, FacingFollowsTheLastNonZeroInput) {
    ASSERT_TRUE(Land());
    struct Turn {
        float input;
        float facing;
    };
    const Turn turns[] = {{-1, 180}, {0, 180}, {0.5f, 0}, {0, 0}, {-0.2f, 180}, {0, 180}};
    for (const Turn& s : turns) {
        Axis("Horizontal", s.input);
        StepSeconds(0.1f);
        EXPECT_FLOAT_EQ(hero->rotation.y, s.facing) << "input " << s.input;
        EXPECT_NEAR(heroObject->transform().eulerAngles().y, s.facing, 1e-3f) << "input " << s.input;
    }
}

TEST_F(HeroMovement, RunAndIdleWaitForTheAttackAndTheLanding) {
    hero->speed = 2;  // stays on the slab through the long jump
    hero->UpdatePosition(-15, 0.5f);
    ASSERT_TRUE(Land());
    Axis("Horizontal", 1);
    StepSeconds(0.1f);
    EXPECT_EQ(animation->currentAnimation, AnimationId::Run);

    // The running attack keeps its animation while the hero runs on.
    Tap("Attack");
    EXPECT_TRUE(hero->playerIsAttacking);
    StepSeconds(0.3f);
    EXPECT_EQ(animation->currentAnimation, AnimationId::Attack);
    EXPECT_GT(velocity().x, 0.5f);
    StepSeconds(0.2f);
    EXPECT_EQ(animation->currentAnimation, AnimationId::Run);

    // A jump long enough to count lands with its own animation, which Run does not cut.
    Tap("Jump");
    ASSERT_TRUE(StepUntil([&] { return hero->isRestoringFromFall; }, 4));
    EXPECT_EQ(animation->currentAnimation, AnimationId::FallOnGround);
    Step(4);
    EXPECT_EQ(animation->currentAnimation, AnimationId::FallOnGround);
    ASSERT_TRUE(StepUntil([&] { return !hero->isRestoringFromFall; }, 0.5f));
    Step();
    EXPECT_EQ(animation->currentAnimation, AnimationId::Run);
    Axis("Horizontal", 0);
    Step();
    EXPECT_EQ(animation->currentAnimation, AnimationId::Idle);
}

TEST_F(HeroMovement, AirborneAnimationsRiseThenFall) {
    ASSERT_TRUE(Land());
    Tap("Jump");
    Step();
    EXPECT_EQ(animation->currentAnimation, AnimationId::Jump);
    ASSERT_TRUE(StepUntil([&] { return velocity().y < 0; }, 3));
    Step();
    EXPECT_EQ(animation->currentAnimation, AnimationId::Fall);
}

TEST_F(HeroMovement, TheTouchPadSteersOnPhonesAndOnlyThere) {
    ASSERT_TRUE(Land());
    Axis("Horizontal", 1);
    Axis("DPad.x", -1);
    Step();
    EXPECT_FLOAT_EQ(velocity().x, hero->speed);

    manager->platformId = PlatformId::Android;
    Step();
    EXPECT_FLOAT_EQ(velocity().x, -hero->speed);
}

TEST_F(HeroMovement, TheStoreStopsTheHeroAtOnceAndGravityKeepsActing) {
    hero->UpdatePosition(0, 3);
    Axis("Horizontal", 1);
    Step(5);
    ASSERT_GT(velocity().x, 1);
    hero->OnShowStore();
    EXPECT_FLOAT_EQ(velocity().x, 0);
    const float y = heroObject->transform().position().y;
    Step(5);
    EXPECT_FLOAT_EQ(velocity().x, 0);
    EXPECT_LT(heroObject->transform().position().y, y);
    hero->OnHideStore();
    Step();
    EXPECT_FLOAT_EQ(velocity().x, hero->speed);
}

TEST_F(HeroMovement, NothingMovesOutsideThePlay) {
    ASSERT_TRUE(Land());
    manager->gameState = GameState::GameOver;
    Axis("Horizontal", 1);
    Tap("Jump");
    EXPECT_FLOAT_EQ(velocity().x, 0);
    EXPECT_FALSE(hero->canDoubleJump);
}
