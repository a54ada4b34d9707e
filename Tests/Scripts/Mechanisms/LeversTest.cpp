// Levers and blockers: one throw per hit while it moves, the wait for a busy
// mechanism, the side told a second later, and the blocker's states.
#include <gtest/gtest.h>

#include "Scripts/Mechanisms/BlockerMechanism.h"
#include "Scripts/Mechanisms/LeverController.h"
#include "Scripts/Presentation/Animation/AnimatorController.h"
#include "Tests/Scripts/Mechanisms/MechanismsTestSupport.h"

using namespace mechanismstest;

namespace {

// The mechanisms are recorders that note what they are asked and told. The animator is added
// before the lever, on the same object.
struct LeverScene {
    World w;
    Object* leverObject = Make(w, "Lever", {0, 0});
    AnimatorController* animation = leverObject->AddComponent<AnimatorController>();
    LeverController* lever = leverObject->AddComponent<LeverController>();
    Mechanism* a = Make(w, "A", {2, 0})->AddComponent<Mechanism>();
    Mechanism* b = Make(w, "B", {4, 0})->AddComponent<Mechanism>();
    Object* plain = Make(w, "Plain", {6, 0});  // not a mechanism: skipped

    // The plain object stands between the two mechanisms, so skipping it must not end the walk
    // through the list before B.
    LeverScene() { lever->mechanisms = {&a->gameObject(), plain, &b->gameObject()}; }
};

}  // namespace

TEST(Lever, AHitThrowsItOnceAndTheSideIsToldASecondLater) {
    LeverScene s;
    s.lever->TakeDamage(1);
    s.lever->TakeDamage(5);  // while it moves: ignored
    EXPECT_TRUE(s.lever->movingLever);
    EXPECT_EQ(s.animation->currentAnimation, AnimationId::MoveRight);
    // The lever still counts as being on the left while it moves; the flag changes with the report
    // to the mechanisms.
    EXPECT_TRUE(s.lever->leftPosition);
    Seconds(s.w, 0.9f);
    s.lever->TakeDamage(1);
    // After 0.9 s and a third hit, A has been asked once and told nothing, so hits during the move
    // neither restart the throw nor queue another.
    EXPECT_EQ(s.a->calls, (std::vector<std::string>{"can?"}));
    Seconds(s.w, 0.2f);
    EXPECT_EQ(s.a->calls, (std::vector<std::string>{"can?", "right"}));
    EXPECT_EQ(s.b->calls, (std::vector<std::string>{"can?", "right"}));
    EXPECT_FALSE(s.lever->movingLever);

    // The next throw goes the other way; Die does nothing.
    s.lever->Die();
    EXPECT_FALSE(s.lever->movingLever);
    s.lever->TakeDamage(1);
    EXPECT_EQ(s.animation->currentAnimation, AnimationId::MoveLeft);
    Seconds(s.w, 1.1f);
    EXPECT_EQ(s.a->calls.back(), "left");
    EXPECT_EQ(s.b->calls.back(), "left");
    EXPECT_FALSE(s.lever->leftPosition);
}

// A stays locked for the whole test. The lever asks it once, waits a frame, goes on to B and then
// throws, so a lock delays the lever by one frame and cannot stop it.
TEST(Lever, WaitsOneFrameForALockedMechanismThenThrowsAnyway) {
    LeverScene s;
    s.w.Step();
    s.a->locked = true;
    const std::uint64_t hit = s.w.time().frameCount;
    s.lever->TakeDamage(1);
    // A is asked within the hit itself, before any step, so its frame number is that of the hit.
    EXPECT_EQ(s.a->askedAt, hit);
    EXPECT_TRUE(s.b->calls.empty());  // B is asked only after the frame's wait
    s.w.Step();
    EXPECT_EQ(s.b->askedAt, hit + 1);
    EXPECT_EQ(s.animation->currentAnimation, AnimationId::MoveRight);
    Seconds(s.w, 1.1f);
    EXPECT_EQ(s.a->calls, (std::vector<std::string>{"can?", "right"}));  // asked once, told anyway
    // The waiting is over before the throw begins, so both mechanisms hear the new side in the
    // same frame.
    EXPECT_EQ(s.b->toldAt, s.a->toldAt);
}

TEST(Blocker, EitherSideFlipsItAndTheMoveLocksItForASecond) {
    struct Case {
        BlockerMechanismState initial;
        AnimationId idle;
        std::vector<AnimationId> throws;  // the animation after each throw
    };
    const Case cases[] = {
        {BlockerMechanismState::IdleRise, AnimationId::IdleRise, {AnimationId::Hide, AnimationId::Rise}},
        {BlockerMechanismState::IdleHide,
         AnimationId::IdleHide,
         {AnimationId::Rise, AnimationId::Hide, AnimationId::Rise}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.initial));
        World w;
        w.BeginConstruction();
        Object* o = Make(w, "Blocker", {0, 0});
        auto* animation = o->AddComponent<AnimatorController>();
        auto* blocker = o->AddComponent<BlockerMechanism>();
        // Set before EndConstruction, because the blocker picks its idle animation from this state
        // at creation.
        blocker->blockerMechanismState = c.initial;
        w.EndConstruction();
        EXPECT_EQ(animation->currentAnimation, c.idle);
        EXPECT_TRUE(blocker->CanMoveMechanism());
        bool right = false;  // alternate the lever's sides: the blocker does not care
        for (AnimationId expected : c.throws) {
            right = !right;
            if (right)
                blocker->LeverIsInRightState();
            else
                blocker->LeverIsInLeftState();
            EXPECT_EQ(animation->currentAnimation, expected);
            // The lock is set inside the call, with no step in between, so a lever asking in the
            // same frame is already refused.
            EXPECT_FALSE(blocker->CanMoveMechanism());
            // Slightly more than the lock's one second, so the next throw finds the blocker free.
            Seconds(w, 1.05f);
            EXPECT_TRUE(blocker->CanMoveMechanism());
        }
    }
}

TEST(Blocker, AThrownLeverWaitsForTheBlockerStillMoving) {
    LeverScene s;
    Object* gate = Make(s.w, "Gate", {8, 0});
    gate->AddComponent<AnimatorController>();
    auto* blocker = gate->AddComponent<BlockerMechanism>();
    s.lever->mechanisms = {gate};
    s.lever->TakeDamage(1);
    // The gate is told about a second after the hit, and its own one-second lock starts just then.
    // At 1.05 s it is therefore hiding and still locked.
    Seconds(s.w, 1.05f);
    EXPECT_EQ(blocker->blockerMechanismState, BlockerMechanismState::Hide);
    EXPECT_FALSE(blocker->CanMoveMechanism());
    s.lever->TakeDamage(1);  // the gate is still going down
    // The lever waits one frame for the gate and reports a second later, about frame 61 of the 63
    // stepped here. The gate's lock has run out by then, and the report turns it to Rise.
    Seconds(s.w, 1.05f);
    EXPECT_EQ(blocker->blockerMechanismState, BlockerMechanismState::Rise);
    // SwitchStates alone changes the state and plays nothing.
    blocker->SwitchStates();
    EXPECT_EQ(blocker->blockerMechanismState, BlockerMechanismState::Hide);
    EXPECT_EQ(gate->GetComponent<AnimatorController>()->currentAnimation, AnimationId::Rise);
}
