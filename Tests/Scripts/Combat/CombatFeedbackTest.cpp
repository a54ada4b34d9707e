// The hit flash and the two relays: a child hit box to its parent, and visibility to other objects.
#include <gtest/gtest.h>

#include <cmath>

#include "Scripts/CombatSystem2D/ChildCollision.h"
#include "Scripts/CombatSystem2D/DamageFeedbackEffect.h"
#include "Scripts/CombatSystem2D/InvisibleReport.h"
#include "Scripts/CombatSystem2D/InvisibleReporter.h"
#include "Tests/Engine/LogCapture.h"
#include "Tests/Engine/RenderTestSupport.h"
#include "Tests/Scripts/Combat/CombatTestSupport.h"

using namespace combattest;
using Calls = std::vector<std::string>;

namespace {

// A sprite with the effect, in view of the camera.
struct Flash {
    rendertest::Scene scene;
    SpriteRenderer* sprite = scene.Add("Enemy", rendertest::Solid(rendertest::kRed));
    DamageFeedbackEffect* effect = sprite->gameObject().AddComponent<DamageFeedbackEffect>();

    Flash() {
        effect->maxAmount = 0.8f;
        // Thirty steps are half a second. There the wave is cos(5), about 0.28, which cannot be
        // mistaken for the full 1 it has at time zero.
        Steps(scene.world, 30);  // somewhere along the wave, away from t = 0
    }
    float amount() const { return sprite->GetFloat("_FlashAmount"); }
    double now() { return scene.world.time().time; }
    // One round of the wave takes 2 pi / 10, about 0.63 seconds or 38 steps, so the loops of 40
    // steps below cover both its halves.
    float Wave() { return static_cast<float>(std::cos(now() * 10.0)); }
    // The wave is scaled by maxAmount, and a negative value is replaced by a flat 0.5 that is not
    // scaled: a wave of 0.6 gives 0.48, a wave of -0.6 gives 0.5.
    float Timed() {
        float v = Wave() * 0.8f;
        return v < 0 ? 0.5f : v;
    }
    // The same rule without maxAmount: a wave of 0.6 stays 0.6.
    float Endless() {
        float v = Wave();
        return v < 0 ? 0.5f : v;
    }
};

}  // namespace

TEST(CombatFeedback, SingleFlashLastsThreeTenths) {
    Flash f;
    f.effect->PlayDamageEffect();
    EXPECT_EQ(f.amount(), 1);
    // 17 steps are 0.283 seconds and 19 are 0.317. Step 18 falls right on 0.3, where rounding
    // decides, so it is not checked.
    Steps(f.scene.world, 17);
    EXPECT_EQ(f.amount(), 1);
    Steps(f.scene.world, 2);
    EXPECT_EQ(f.amount(), 0);
}

TEST(CombatFeedback, TimedBlinkFollowsTheWaveThenResetsOneStepAfterItsTime) {
    Flash f;
    f.effect->PlayBlinkDamageEffect(0.2f);
    EXPECT_FLOAT_EQ(f.amount(), f.Timed());
    int steps = 0;
    bool wasCleared = false;
    while (steps < 30) {
        // Read before the step: the step in which the time runs out still writes a wave value and
        // clears the flag, and the next one sets 0. So wasCleared is true just for that last step.
        wasCleared = !f.effect->playBlinkEffect;
        f.scene.world.Step();
        ++steps;
        if (wasCleared) break;
        EXPECT_FLOAT_EQ(f.amount(), f.Timed()) << "step " << steps;
    }
    EXPECT_TRUE(wasCleared);
    EXPECT_EQ(f.amount(), 0) << "the step after the time is up resets the flash";
    // 0.2 seconds are 12 steps; the range of 12 to 13 leaves room for rounding in the summed time.
    EXPECT_GE(steps, 12);
    EXPECT_LE(steps, 13);
}

TEST(CombatFeedback, TimedBlinkOfZeroSetsOneValueThenResets) {
    Flash f;
    f.effect->PlayBlinkDamageEffect(0);
    EXPECT_FLOAT_EQ(f.amount(), f.Timed());
    EXPECT_NE(f.amount(), 0);
    // The flag is already down when the call returns, but the value it wrote stays until the next
    // step.
    EXPECT_FALSE(f.effect->playBlinkEffect);
    f.scene.world.Step();
    EXPECT_EQ(f.amount(), 0);
}

TEST(CombatFeedback, TimedRequestIsRefusedWhileEndlessRunsEndlessReplacesTimed) {
    Flash f;
    f.effect->PlayBlinkDamageEffect();
    f.effect->PlayBlinkDamageEffect(0.2f);  // refused
    for (int i = 0; i < 40; ++i) {
        f.scene.world.Step();
        // A timed blink would give 0.8 of the wave's positive values and would end after about 12
        // of these 40 steps, so either would show here.
        ASSERT_FLOAT_EQ(f.amount(), f.Endless()) << "frame " << i << ": maxAmount is not applied, nothing ended";
    }
    f.effect->StopBlinkDamageEffect();
    // The stop sets 0 at once; the three steps after it check that no routine writes a value
    // again.
    EXPECT_EQ(f.amount(), 0);
    Steps(f.scene.world, 3);
    EXPECT_EQ(f.amount(), 0);

    f.effect->PlayBlinkDamageEffect(0.2f);
    f.scene.world.Step();
    f.effect->PlayBlinkDamageEffect();  // replaces the timed one at once
    for (int i = 0; i < 40; ++i) {
        // The loop outlasts the 0.2 seconds of the replaced blink, so an ending left over from it
        // would show.
        f.scene.world.Step();
        ASSERT_FLOAT_EQ(f.amount(), f.Endless()) << "frame " << i;
    }
    EXPECT_TRUE(f.effect->playBlinkEffect);
}

TEST(CombatFeedback, DeactivationMidBlinkLeavesTheEffectReadyAgain) {
    Flash f;
    f.effect->PlayBlinkDamageEffect();
    Steps(f.scene.world, 2);
    f.sprite->gameObject().SetActive(false);
    f.sprite->gameObject().SetActive(true);
    EXPECT_EQ(f.amount(), 0);
    // A timed request is refused while an endless blink runs, so its being taken here shows that
    // the deactivation dropped the endless one.
    f.effect->PlayBlinkDamageEffect(0.2f);
    EXPECT_TRUE(f.effect->playBlinkEffect);
    EXPECT_FLOAT_EQ(f.amount(), f.Timed());
}

// A teleporting enemy's sprite is hidden while it is away; a hit then shows nothing,
// logs nothing, and the blinks after it reappears still play.
TEST(CombatFeedback, AskedWhileHiddenItDoesNothingAndBlinksAgainOnceShown) {
    Flash f;
    f.sprite->gameObject().SetActive(false);
    {
        testsupport::ErrorLog errors;
        f.effect->PlayBlinkDamageEffect(0.2f);
        f.effect->PlayDamageEffect();
        f.effect->PlayBlinkDamageEffect();
        // The message is built only on failure, when there is a first entry to show.
        EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
    }
    EXPECT_FALSE(f.effect->playBlinkEffect);
    f.sprite->gameObject().SetActive(true);
    // Steps after reappearing, to check that none of the three requests was kept for later.
    Steps(f.scene.world, 3);
    EXPECT_EQ(f.amount(), 0);
    f.effect->PlayBlinkDamageEffect(0.2f);
    EXPECT_TRUE(f.effect->playBlinkEffect);
    EXPECT_FLOAT_EQ(f.amount(), f.Timed());
}

namespace {

class Parent : public Component, public IChildCollisionReporter {
public:
    Calls calls;
    // A null object is written down as (gone) instead of being dereferenced for its name.
    void OnPhysicsEnter(Object* o) override { calls.push_back("Enter:" + (o ? o->name() : "(gone)")); }
    void OnPhysicsExit(Object* o) override { calls.push_back("Exit:" + (o ? o->name() : "(gone)")); }
    void OnTakeDamage() override { calls.push_back("OnTakeDamage"); }
};

}  // namespace

TEST(CombatChildCollision, RelaysHitsAndContactsToTheParent) {
    World w;
    Object* boss = Make(w, "Boss", {0, 0});
    auto* parent = boss->AddComponent<Parent>();
    Object* weakPoint = w.CreateObject("WeakPoint", boss);
    AddBox(weakPoint, {1, 1}, true);
    auto* child = weakPoint->AddComponent<ChildCollision>();
    Object* sword = MakeBody(w, "Sword", {5, 0}, 13, "Untagged");

    LogLines log;
    // The amount is not passed on: OnTakeDamage has no argument. Die adds nothing to the parent's
    // calls.
    child->TakeDamage(9);
    EXPECT_TRUE(log.Has("TakeDamage"));
    child->Die();
    EXPECT_EQ(parent->calls, Calls{"OnTakeDamage"});

    sword->transform().SetPosition({0, 0});
    Steps(w, 2);
    sword->transform().SetPosition({5, 0});
    Steps(w, 2);
    EXPECT_EQ(parent->calls, (Calls{"OnTakeDamage", "Enter:Sword", "Exit:Sword"}));

    // No reporter above: every call is skipped.
    Object* loose = Make(w, "Loose", {0, 0});
    auto* orphan = loose->AddComponent<ChildCollision>();
    orphan->TakeDamage(1);
    orphan->OnTriggerEnter2D(ContactWith(*sword, true));
    EXPECT_FALSE(orphan->collisionReporter);
}

namespace {

class Watcher : public Component, public InvisibleReport {
public:
    Calls calls;
    void OnInvisible() override { calls.push_back("OnInvisible"); }
    void OnVisible() override { calls.push_back("OnVisible"); }
};

}  // namespace

TEST(CombatInvisibleReporter, RelaysBecameVisibleAndInvisibleWhileActive) {
    rendertest::Scene scene;
    SpriteRenderer* sprite = scene.Add("Bat", rendertest::Solid(rendertest::kRed));
    Object& bat = sprite->gameObject();
    auto* reporter = bat.AddComponent<InvisibleReporter>();
    Object* brain = scene.world.CreateObject("Brain");
    auto* first = brain->AddComponent<Watcher>();
    Object* rock = scene.world.CreateObject("Rock");  // carries no report
    reporter->targetReport = rock;
    reporter->targetReportSecondary = brain;

    LogLines log;
    scene.world.Step();
    EXPECT_EQ(first->calls, Calls{"OnVisible"}) << "a target without a report does not stop the other";
    EXPECT_TRUE(log.Has("imp null"));

    bat.transform().SetPosition({20, 0, 0});
    scene.world.Step();
    EXPECT_EQ(first->calls, (Calls{"OnVisible", "OnInvisible"}));

    reporter->Desactivate();
    bat.transform().SetPosition({0, 0, 0});
    // Back in view while switched off: the change is dropped, not kept. The final list has no
    // second OnVisible, even after Activate.
    scene.world.Step();
    EXPECT_EQ(first->calls.size(), 2u);

    reporter->Activate();
    // A null first target does not keep the second from being told.
    reporter->targetReport = nullptr;
    bat.transform().SetPosition({20, 0, 0});
    scene.world.Step();
    EXPECT_EQ(first->calls, (Calls{"OnVisible", "OnInvisible", "OnInvisible"}));
}
