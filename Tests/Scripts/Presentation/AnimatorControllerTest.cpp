// AnimatorController against a real animator and clips, and the ground remover that drives one.
#include <gtest/gtest.h>

#include <locale>
#include <string>

#include "Engine/Animation/AnimationAssets.h"
#include "Engine/Animation/AnimationClipRef.h"
#include "Scripts/Presentation/Animation/AnimatorController.h"
#include "Scripts/Presentation/Animation/IAnimationReporter.h"
#include "Scripts/Presentation/Effects/RemoveGroundEffect.h"
#include "Scripts/World/CameraController.h"
#include "Tests/Engine/AnimationTestSupport.h"

using namespace engine;

namespace {

// Checks that animation requests made by identifier or by clip reach the animator, and that clip
// events travel back out to a listener, to observers on other objects and to the object's local
// position. The fixture writes one small clip file, builds an animator on it and puts the
// controller on the same object. Tests then step the world by 1/60 s, so each event falls at a
// known step count. The listener and observer only count calls. The final test plays the same
// clips through the ground remover, which goes from Remove to Hide on a timer and also shakes the
// camera.
struct Listener : Component, IAnimatorController {
    int attacks = 0, powerUps = 0;
    void OnAnimationAttack() override { ++attacks; }
    void OnUsePowerUp() override { ++powerUps; }
};
struct Observer : Component, IAnimationReporter {
    int attacks = 0;
    void OnAttack() override { ++attacks; }
};

// The default state is Walk, so a first Idle request can be told apart from the default.
constexpr const char* kClips = R"({ "sheet": "sheet.png", "default": "Walk", "clips": {
    "Walk": { "loop": true, "frames": [ { "sprite": "f0" } ] },
    "Idle": { "loop": true, "frames": [ { "sprite": "f1" } ] },
    "Run": { "loop": true, "frames": [ { "sprite": "f2", "duration": 1 } ] },
    "Attack": { "frames": [ { "sprite": "f3", "duration": 0.1 }, { "sprite": "f0", "duration": 0.1 } ],
      "events": [ { "frame": 1, "function": "Attack" },
                  { "time": 0.05, "function": "ChangeLocalPosition", "string": "1.5,2" },
                  { "time": 0.15, "function": "ChangeLocalPositionX", "float": -0.5 },
                  { "time": 0.2, "function": "UsePowerUp" } ] },
    "Remove": { "frames": [ { "sprite": "f1" } ] },
    "Hide": { "frames": [ { "sprite": "f2" } ] } } })";

class AnimatorControllerTest : public animtest::AnimationTest {
protected:
    // Call this before Clip(): it writes the hero.anim.json that Clip() reads.
    AnimatorController* Controlled() {
        Write("hero.anim.json", kClips);
        Animator* a = Animated(Path("hero.anim.json"), "Hero");
        return a->gameObject().AddComponent<AnimatorController>();
    }
    // The part after '#' picks one clip from the file. A failed load is reported as a test
    // failure, but the reference is still returned.
    AnimationClipRef Clip(const std::string& name) {
        AnimationClipRef ref(Path("hero.anim.json") + "#" + name);
        std::string error;
        EXPECT_TRUE(ref.Load(error)) << error;
        return ref;
    }
};

}  // namespace

TEST_F(AnimatorControllerTest, PlaysByIdentifierWithoutRestartingAndClipsLeaveTheIdentifierAlone) {
    AnimatorController* c = Controlled();
    Animator& a = *c->animator;
    // The controller starts with Idle as its identifier while the animator shows Walk. Requests
    // are compared with the identifier, not with the state on screen.
    EXPECT_EQ(c->currentAnimation, AnimationId::Idle);
    c->PlayAnimation(AnimationId::Idle);
    EXPECT_EQ(a.currentStateName(), "Walk") << "Idle is already current: the default state stays";

    c->PlayAnimation(AnimationId::Run);
    // Ten steps are about 0.17 s, well inside Run's single one-second frame, so a restart would
    // show up as a state time near zero.
    Steps(10);
    c->PlayAnimation(AnimationId::Run);
    EXPECT_NEAR(a.stateTime(), animtest::AnimationTest::After(10), 1e-9) << "not restarted";

    // The clip overload changes what the animator plays but leaves currentAnimation at Run, which
    // is why the next Run request counts as a repeat.
    c->PlayAnimation(Clip("Attack"));
    EXPECT_EQ(a.currentStateName(), "Attack");
    EXPECT_EQ(c->currentAnimation, AnimationId::Run);
    c->PlayAnimation(AnimationId::Run);
    EXPECT_EQ(a.currentStateName(), "Attack") << "Run was still current, so nothing happens";
    c->PlayAnimation(AnimationClipRef());  // no clip: ignored
    EXPECT_EQ(a.currentStateName(), "Attack");

    c->PauseAnimation();
    EXPECT_EQ(a.speed(), 0.0f);
    c->UnpauseAnimation();
    EXPECT_EQ(a.speed(), 1.0f);
}

TEST_F(AnimatorControllerTest, ClipEventsReachTheListenerTheObserversAndThePosition) {
    AnimatorController* c = Controlled();
    Object& hero = c->gameObject();
    auto* listener = hero.AddComponent<Listener>();
    c->Initialize(listener);
    Object* buddy = world_.CreateObject("Buddy");
    auto* observer = buddy->AddComponent<Observer>();
    Object* gone = world_.CreateObject("Gone");
    // The list mixes a live object, one that is destroyed on the next line and an empty handle.
    // Delivering Attack has to skip the last two and still reach the first.
    c->animationObservers = {Handle<Object>(buddy), Handle<Object>(gone), Handle<Object>()};
    world_.DestroyNow(gone);
    // The z of 7 is there to be lost: the position events write z as 0.
    hero.transform().SetLocalPosition({0, 0, 7});

    c->PlayAnimation(AnimationId::Attack);
    // Four steps make about 0.067 s: the 0.05 s event has fired, but frame 1 starts at 0.1 s, so
    // no attack has been counted yet.
    Steps(4);  // past 0.05 s
    EXPECT_EQ(hero.transform().localPosition(), (Vec3{1.5f, 2, 0}));
    EXPECT_EQ(listener->attacks, 0);
    Steps(6);  // past the second frame at 0.1 s and 0.15 s
    EXPECT_EQ(listener->attacks, 1);
    EXPECT_EQ(observer->attacks, 1);
    // The X event replaces x alone and keeps the y of 2 set by the earlier event.
    EXPECT_EQ(hero.transform().localPosition(), (Vec3{-0.5f, 2, 0}));
    // Fourteen steps in all, about 0.23 s. UsePowerUp sits at 0.2 s, exactly where the two 0.1 s
    // frames end, and must still fire.
    Steps(4);
    EXPECT_EQ(listener->powerUps, 1);
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

// The decimal point is '.', whatever the locale says.
namespace {
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};
}  // namespace

TEST_F(AnimatorControllerTest, ChangeLocalPositionReadsDotDecimalsAndIgnoresMalformedText) {
    // The locale object owns the new facet, so nothing deletes it here. The previous global locale
    // is kept because the setting is process-wide and would otherwise leak into later tests.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    AnimatorController* c = Controlled();
    Transform& t = c->transform();
    struct Case {
        const char* text;
        bool moves;
        Vec3 to;
    };
    // Both numbers must parse completely. A third one is dropped, so "4,5,6" gives (4, 5, 0),
    // while "1,5;2" fails because "5;2" is not a number.
    const Case cases[] = {
        {"1.5,2", true, {1.5f, 2, 0}},
        {" -0.25 , 3 ", true, {-0.25f, 3, 0}},
        {"4,5,6", true, {4, 5, 0}},
        {"", false, {}},
        {"1.5", false, {}},
        {"1,5;2", false, {}},
        {"a,b", false, {}},
        {"1.5,", false, {}},
        {",2", false, {}},
        {"1.5.2,3", false, {}},
        {"2x,3", false, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        // Starting from nines separates the outcomes: ignored text leaves z at 9, accepted text
        // sets it to 0.
        t.SetLocalPosition({9, 9, 9});
        c->ChangeLocalPosition(k.text);
        EXPECT_EQ(t.localPosition(), (k.moves ? k.to : Vec3{9, 9, 9}));
    }
    t.SetLocalPosition({1, 2, 3});
    c->ChangeLocalPositionY(-4);
    EXPECT_EQ(t.localPosition(), (Vec3{1, -4, 0}));
    EXPECT_TRUE(errors_.empty());
    std::locale::global(previous);
}

TEST_F(AnimatorControllerTest, RemoveGroundPlaysRemoveShakesTheCameraThenHidesAndIsReadyAgain) {
    Write("ground.anim.json", kClips);
    Animator* a = Animated(Path("ground.anim.json"), "Floor");
    auto* remover = a->gameObject().AddComponent<RemoveGroundEffect>();
    remover->delayDisable = 1;
    auto* camera = world_.CreateObject("Main Camera")->AddComponent<CameraController>();

    remover->RemoveGround();
    EXPECT_TRUE(remover->removed);
    EXPECT_EQ(a->currentStateName(), "Remove");
    EXPECT_TRUE(camera->cameraIsShaking);
    EXPECT_EQ(camera->shakeAmplitude, 4.0f) << "the medium preset";
    // Walk is forced by hand so that a second RemoveGround() would be visible if it played Remove
    // again.
    a->Play("Walk");
    remover->RemoveGround();  // already removed: ignored
    EXPECT_EQ(a->currentStateName(), "Walk");

    // Just over the one-second delayDisable. Hide is playing by now, but the removed flag stays
    // set for a while longer and is clear after two more seconds.
    Steps(61);
    EXPECT_EQ(a->currentStateName(), "Hide");
    EXPECT_TRUE(remover->removed);
    Steps(120);
    EXPECT_FALSE(remover->removed);
}
