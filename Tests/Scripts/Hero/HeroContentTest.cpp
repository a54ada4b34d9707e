// The hero's content: its templates load cleanly and are wired, its probes find
// the surfaces they are meant for, every state the hero plays is in its animator
// with its events, the jump the tuning gives is the one the content promises, and
// the training floor loads and plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Engine/Animation/Animator.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/World.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/InputFrame.h"
#include "Engine/Input/InputSource.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Physics/PhysicsSettings.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Render/ParticleEmitter.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Resources/Instantiate.h"
#include "Scripts/CombatSystem2D/DamageDeliver.h"
#include "Scripts/CombatSystem2D/DamageFeedbackEffect.h"
#include "Scripts/Game/GameManager.h"
#include "Scripts/Hero/AppleController.h"
#include "Scripts/Hero/DashChecker.h"
#include "Scripts/Hero/DashObject.h"
#include "Scripts/Hero/LayerChecker.h"
#include "Scripts/Hero/PlayerController.h"
#include "Scripts/Hero/PlayerDeadBody.h"
#include "Scripts/Hero/SwordController.h"
#include "Scripts/Mechanisms/TrainingTarget.h"
#include "Scripts/Presentation/Animation/AnimatorController.h"
#include "Scripts/Presentation/Animation/IAnimatorController.h"
#include "Scripts/Presentation/Effects/BloodSplat.h"
#include "Scripts/Presentation/Effects/FloatingTextController.h"
#include "Scripts/Presentation/Effects/SplatParticles.h"
#include "Scripts/Presentation/Effects/SpriteFadeEffect.h"
#include "Scripts/UI/LoadingScreen.h"
#include "Scripts/World/ScenePortal.h"
#include "Tests/Engine/InputTaps.h"
#include "Tests/Engine/LogCapture.h"
#include "Tests/RoadRun.h"
#include "Tests/Scripts/Game/GameFlowTestSupport.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

constexpr float kHeroHeight = 1.5f;  // 24 texels at 16 a unit
// Half the hero's height, and the local height expected of the body sprite in the two dash states.
constexpr float kBodyCentre = 0.75f;

// The states the hero's code plays.
const char* const kHeroStates[] = {"Idle",         "Run",         "Attack",     "Jump",   "Fall",
                                   "FallOnGround", "DoubleJump",  "DashAttack", "DashUp", "UsePowerUp",
                                   "Hurt",         "WallSliding", "GrabOnWall", "Climb"};

// Hears the animation events the AnimatorController relays.
class EventListener : public Component, public IAnimatorController {
public:
    // Plain totals over every state played, so an event fired by the wrong clip shows up as well
    // as a missing one.
    int attacks = 0, powerUps = 0;
    void OnUsePowerUp() override { ++powerUps; }
    void OnAnimationAttack() override { ++attacks; }
};

class HeroContent : public flowtest::ContentTest {
protected:
    void SetUp() override {
        // A fatal failure in the base only leaves the base's own SetUp. The wrapper ends this one
        // too, before it uses a world that may not be there.
        ASSERT_NO_FATAL_FAILURE(ContentTest::SetUp());
        world->SetActiveSceneName("Floor1");
    }

    // The result can be null when a template fails to load, so callers assert on it before use.
    Object* Spawn(const std::string& path, Vec3 at = {}) { return Instantiate(*world, TemplateRef(path), at); }
    Object* Box(const std::string& name, Vec2 centre, Vec2 size, int layer, const std::string& tag = "Untagged") {
        Object* o = world->CreateObject(name);
        o->SetLayer(layer);
        o->SetTag(tag);
        o->transform().SetPosition({centre.x, centre.y, 0});
        o->AddComponent<BoxCollider2D>()->SetSize(size);
        return o;
    }
};

// `o` is `root` or below it: a template wires its own parts, never a stranger.
bool Below(const Object& root, const Object* o) {
    // Climbs the parents until it meets the root or runs out. The root itself counts as inside,
    // and a null object gives false.
    for (; o; o = o->parent())
        if (o == &root) return true;
    return false;
}

}  // namespace

// Each template is paired with a check of the components, and for some the tag or layer, that make
// it what it is. Loading alone would not notice a template that has lost its main component.
TEST_F(HeroContent, EveryTemplateLoadsWithoutAnErrorAndCarriesItsComponent) {
    struct Case {
        const char* path;
        std::function<bool(Object&)> has;
    };
    const std::vector<Case> cases = {
        {"Hero/Player",
         [](Object& o) { return o.GetComponent<PlayerController>() && o.CompareTag("Player") && o.layer() == 8; }},
        {"Hero/PlayerDeadBody",
         [](Object& o) { return o.GetComponent<PlayerDeadBody>() && o.GetComponent<Rigidbody2D>(); }},
        {"Hero/DashTarget", [](Object& o) { return o.GetComponent<DashObject>() && o.GetComponent<Collider2D>(); }},
        {"Apple/Apple", [](Object& o) { return o.GetComponent<AppleController>() && o.GetComponent<Rigidbody2D>(); }},
        {"Mechanisms/Spikes", [](Object& o) { return o.GetComponent<DamageDeliver>() && o.CompareTag("Spikes"); }},
        {"Mechanisms/TrainingTarget",
         [](Object& o) { return o.GetComponent<TrainingTarget>() && o.CompareTag("Enemy"); }},
        {"Effects/BloodSplat",
         [](Object& o) { return o.GetComponent<BloodSplat>() && o.GetComponent<SpriteRenderer>(); }},
        {"Effects/BloodParticles",
         [](Object& o) {
             // The order of the conditions matters: the fields of the component are read only once
             // it is known to exist.
             auto* splats = o.GetComponent<SplatParticles>();
             return splats && splats->particles && !splats->splatPrefab.empty() && o.GetComponent<ParticleEmitter>();
         }},
    };
    // All the templates stay in the same world, at the same spot, and are stepped together
    // afterwards.
    for (const Case& c : cases) {
        Object* o = Spawn(c.path, {0, 3, 0});
        ASSERT_NE(o, nullptr) << c.path << "\n" << Errors();
        EXPECT_TRUE(c.has(*o)) << c.path;
    }
    // Errors can also come from the first frames a template lives through, so the log is judged
    // after two steps and not straight after loading.
    Step(2);
    EXPECT_TRUE(errors.lines.empty()) << Errors();
}

// Looks at wiring only: each reference must be set, and most must point inside the hero's own
// tree. Whether the probes really find anything is left to the next test.
TEST_F(HeroContent, TheHeroTemplateWiresEveryProbeWeaponAndEffectToItsOwnParts) {
    Object* o = Spawn("Hero/Player", {0, 3, 0});
    ASSERT_NE(o, nullptr) << Errors();
    auto* hero = o->GetComponent<PlayerController>();
    ASSERT_NE(hero, nullptr);
    EXPECT_NE(o->GetComponent<Rigidbody2D>(), nullptr);
    EXPECT_NE(o->GetComponent<Collider2D>(), nullptr);

    const std::pair<const char*, LayerChecker*> probes[] = {
        {"footA", hero->footA.get()},
        {"footB", hero->footB.get()},
        {"wallChecker", hero->wallChecker.get()},
        {"upBlockChecker", hero->upBlockChecker.get()},
        {"grabWallChecker", hero->grabWallChecker.get()},
        {"ladderCheckerUp", hero->ladderCheckerUp.get()},
        {"ladderCheckerDown", hero->ladderCheckerDown.get()},
        {"ropeChecker", hero->ropeChecker.get()},
    };
    // Holds the probes met so far. If footB were wired to footA's probe, the search would count 1
    // when it reached footB and name it in the message.
    std::vector<const LayerChecker*> seen;
    for (const auto& [name, probe] : probes) {
        ASSERT_NE(probe, nullptr) << name;
        EXPECT_TRUE(Below(*o, &probe->gameObject())) << name;
        // A mask of 0 has no layer bit set, so such a probe could never touch anything, however
        // well it was placed.
        EXPECT_NE(probe->GetTargetLayerMask(), 0) << name << " looks for no layer";
        EXPECT_EQ(std::count(seen.begin(), seen.end(), probe), 0) << name << " shares a probe";
        seen.push_back(probe);
    }
    ASSERT_NE(hero->dashChecker.get(), nullptr);
    EXPECT_TRUE(Below(*o, &hero->dashChecker->gameObject()));
    ASSERT_NE(hero->dashChecker->layerChecker.get(), nullptr);
    ASSERT_NE(hero->dashChecker->fireFeedback.get(), nullptr);
    EXPECT_FALSE(hero->dashChecker->fireFeedback->activeSelf()) << "the marker shows only over a target";

    ASSERT_NE(hero->swordController.get(), nullptr);
    EXPECT_TRUE(Below(*o, &hero->swordController->gameObject()));
    EXPECT_EQ(hero->swordController->targetTag, TagId::Enemy);
    ASSERT_NE(hero->animatorController.get(), nullptr);
    ASSERT_NE(hero->spriteHolder.get(), nullptr);
    EXPECT_NE(&hero->spriteHolder->gameObject(), o) << "the dash turns the body sprite, not the hero";
    // The animator and the body sprite share one object, kept apart from the hero's root, so a
    // turn or lift of that object leaves the root where it is.
    EXPECT_EQ(&hero->animatorController->gameObject(), &hero->spriteHolder->gameObject());
    ASSERT_NE(hero->spriteFadeEffect.get(), nullptr);
    ASSERT_NE(hero->damageFeedbackEffect.get(), nullptr);
    // Both must start hidden.
    for (Object* shown : {hero->levelUpGameobject.get(), hero->heartFeedback.get()}) {
        ASSERT_NE(shown, nullptr);
        EXPECT_FALSE(shown->activeSelf());
    }
    EXPECT_EQ(hero->damagePrefab.path(), "Hero/PlayerDeadBody");
    for (const auto* clips : {&hero->attackSfx, &hero->damageSfx, &hero->jumpSfx}) {
        // An empty list would run through the loop below without checking a single clip, so it is
        // ruled out first.
        ASSERT_FALSE(clips->empty());
        for (const AudioClipRef& clip : *clips) EXPECT_TRUE(static_cast<bool>(clip)) << clip.path();
    }
    // Hiding the hero (the loader does) must reach the body sprite, the first renderer below it.
    EXPECT_EQ(o->GetComponentInChildren<SpriteRenderer>(true), hero->spriteHolder.get());
    EXPECT_TRUE(errors.lines.empty()) << Errors();
}

// Each probe is read twice, before and after its surface appears. The first reading must be clear,
// so that a touch in the second can come only from the added box.
TEST_F(HeroContent, EachProbeFindsTheSurfaceItIsMeantForOnEitherFacing) {
    struct Case {
        const char* what;
        std::string probe;
        // Given for a hero facing right; x is mirrored for the left. The sizes meet the hero's
        // outline: the ceiling, centred at 1.6 and 0.2 high, has its underside at 1.5, exactly the
        // hero's height, and the wall's near side is at 0.5 - 0.2 = 0.3.
        Vec2 centre, size;
        int layer;
    };
    // The hero stands with its feet at (0, 0) on a slab; each case adds one surface.
    const std::vector<Case> cases = {
        {"a wall in front", "wallChecker", {0.5f, 0.75f}, {0.4f, 3}, 11},
        {"a ceiling just over the head", "upBlockChecker", {0, 1.6f}, {2, 0.2f}, 10},
        {"a ledge corner at hand height", "grabWallChecker", {0.42f, 1.4f}, {0.2f, 0.2f}, 19},
        {"a ladder behind the hero", "ropeChecker", {0, 1}, {0.4f, 4}, 12},
        {"a ladder at the head", "ladderCheckerUp", {0, 1}, {0.4f, 4}, 12},
        {"a ladder at the feet", "ladderCheckerDown", {0, 1}, {0.4f, 4}, 12},
    };
    // The last return takes every name not matched above, so a case for another probe needs a line
    // of its own before it.
    auto probe = [](PlayerController& h, const std::string& name) -> LayerChecker* {
        if (name == "wallChecker") return h.wallChecker.get();
        if (name == "upBlockChecker") return h.upBlockChecker.get();
        if (name == "grabWallChecker") return h.grabWallChecker.get();
        if (name == "ropeChecker") return h.ropeChecker.get();
        if (name == "ladderCheckerUp") return h.ladderCheckerUp.get();
        return h.ladderCheckerDown.get();
    };
    // Centred at -0.5 and one unit high, so its top lies at y = 0, where the feet are.
    Box("Slab", {0, -0.5f}, {6, 1}, 10, "Ground");
    for (const Case& c : cases)
        for (bool left : {false, true}) {
            // A new hero for every case and facing, so no turn or touch is carried over from the
            // one before.
            Object* o = Spawn("Hero/Player", {0, 0, 0});
            ASSERT_NE(o, nullptr);
            auto* hero = o->GetComponent<PlayerController>();
            o->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);  // stays put
            const float side = left ? -1.f : 1.f;
            if (left) {
                // Facing left as the hero turns itself: its rotation, kept by its last input.
                hero->rotation = {0, 180, 0};
                hero->lastmovementDirection = {-1, 0};
                o->transform().SetEulerAngles(hero->rotation);
            }
            // The probes need a frame to sense, so each reading has a step before it: this one
            // with the slab alone, the next with the surface added.
            Step();
            LayerChecker* p = probe(*hero, c.probe);
            ASSERT_NE(p, nullptr) << c.probe;
            // Both feet must be on the slab; otherwise the hero is not where the cases assume and
            // the other readings mean little.
            EXPECT_TRUE(hero->footA->isTouching() && hero->footB->isTouching()) << "standing, " << c.what;
            EXPECT_FALSE(p->isTouching()) << c.what << " is not there yet (left " << left << ")";
            // With side at -1 the wall's centre moves from 0.5 to -0.5, in front of a hero facing
            // left. Surfaces centred on x = 0 stay where they are.
            Object* surface = Box(c.what, {c.centre.x * side, c.centre.y}, c.size, c.layer);
            Step();
            EXPECT_TRUE(p->isTouching()) << c.what << " (left " << left << ")";
            world->Destroy(surface);
            world->Destroy(o);
            // Lets the removals take effect before the next round. The ladder cases use the same
            // box, so one left behind would already be touched when the next case expects nothing
            // there.
            Step();
        }
    EXPECT_TRUE(errors.lines.empty()) << Errors();
}

// Plays the states one after another on one hero, straight through the animator, so the result
// does not depend on the controller choosing to play them.
TEST_F(HeroContent, EveryStateTheHeroPlaysIsInItsAnimatorAndFiresItsEvents) {
    Object* o = Spawn("Hero/Player", {0, 3, 0});
    ASSERT_NE(o, nullptr);
    auto* hero = o->GetComponent<PlayerController>();
    AnimatorController* front = hero->animatorController.get();
    ASSERT_NE(front, nullptr);
    Object& body = front->gameObject();
    auto* animator = body.GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    auto* listener = body.AddComponent<EventListener>();
    // The relayed events now go to the listener, which is what makes them countable.
    front->Initialize(listener);
    // The hero hangs at y = 3 with no floor in this test, and a dynamic body would fall while the
    // clips run.
    o->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);

    for (const char* state : kHeroStates) {
        ASSERT_TRUE(animator->HasState(state)) << state;
        ASSERT_TRUE(animator->Play(state, 0)) << state;
        // A whole pass: every frame's sprite is drawn and every event finds its taker.
        const float length = animator->currentClip()->length();
        // The length is read from the clip just started, and the extra 0.05 seconds, three frames,
        // carry it past its end so that an event on the last frame is reached.
        StepSeconds(length + 0.05f);
        EXPECT_NE(body.GetComponent<SpriteRenderer>()->sprite(), nullptr) << state;
        // The dash turns the body about its middle, so those states lift it there; the rest stand on the feet.
        const bool dash = std::string(state) == "DashUp" || std::string(state) == "DashAttack";
        // Checked for every state in turn, so a dash clip that lifts the body and leaves it lifted
        // is caught by the next state that expects 0.
        EXPECT_FLOAT_EQ(body.transform().localPosition().y, dash ? kBodyCentre : 0.f) << state;
    }
    // Exactly one over the whole run of states, so a second strike in the Attack clip, or one in
    // another clip, fails as well.
    EXPECT_EQ(listener->attacks, 1) << "the Attack clip strikes once";
    EXPECT_EQ(listener->powerUps, 1) << "the UsePowerUp clip throws once";
    EXPECT_TRUE(errors.lines.empty()) << Errors();
}

TEST_F(HeroContent, AGroundJumpRisesAboutThreeHeroHeightsAndLandsWellUnderASecond) {
    Box("Slab", {0, -0.5f}, {20, 1}, 10, "Ground");
    // Starts slightly above the slab so that it settles onto it and does not begin inside it.
    Object* o = Spawn("Hero/Player", {0, 0.02f, 0});
    ASSERT_NE(o, nullptr);
    auto* hero = o->GetComponent<PlayerController>();
    auto* body = o->GetComponent<Rigidbody2D>();
    StepSeconds(0.3f);  // settled on the slab
    // The height is measured after settling, not taken as 0, so a small resting offset does not
    // distort the rise.
    const float ground = o->transform().position().y;
    // The controller's ground jump: an impulse of jumpForce, a change of velocity of jumpForce / mass.
    body->AddForce({0, hero->jumpForce}, ForceMode2D::Impulse);
    float apex = ground;
    int frames = 0;
    // The step must come first: the hero starts at ground height, so a test at the top would end
    // the loop at once. The limit of 120 frames, two seconds, stops a hero that never comes down
    // from hanging the test.
    do {
        Step();
        ++frames;
        apex = std::max(apex, o->transform().position().y);
    } while (o->transform().position().y > ground + 0.01f && frames < 120);
    const float rise = apex - ground, airtime = frames / 60.f;
    // With a height of 1.5 the rise must lie between 3.75 and 4.5 units. Changing the jump force,
    // the mass or the gravity can move it out of that band.
    EXPECT_GE(rise, 2.5f * kHeroHeight);
    EXPECT_LE(rise, 3.0f * kHeroHeight);
    // Together with the lower limit this allows 31 to 47 frames: 48 / 60 is already 0.8, and 30 /
    // 60 is only 0.5.
    EXPECT_LT(airtime, 0.8f);
    EXPECT_GT(airtime, 0.5f) << "a jump, not a twitch";
}

namespace {

// The real training floor in the fixture's scenes.
class TrainingFloor : public HeroContent {
protected:
    testsupport::Taps* taps = nullptr;
    void SetUp() override {
        HeroContent::SetUp();
        // The link gives the fixture's asset folder the real floor without a copy, so the tests
        // follow any edit of it. The call throws if a file of that name is already there, and it
        // needs the base SetUp to have run.
        fs::create_symlink(flowtest::RealAssets() / "Scenes" / "Floor1.json", assets / "Scenes" / "Floor1.json");
        taps = &world->GetSystem<Input>().AddSource<testsupport::Taps>();
    }
    // Asked afresh on each call, since the hero arrives with the loaded floor. It can be null, so
    // tests assert on it before use.
    PlayerController* Hero() { return PlayerController::instance(); }
};

}  // namespace

TEST_F(TrainingFloor, LoadsThroughTheLoaderAndPlaysWithTheHeroOnItsFeet) {
    ASSERT_TRUE(Load(SceneId::Floor1)) << Errors();
    EXPECT_EQ(world->activeSceneName(), "Floor1");
    GameManager* manager = GameManager::instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->gameState, GameState::InGame);
    PlayerController* hero = Hero();
    ASSERT_NE(hero, nullptr);
    EXPECT_NE(hero->footA.get(), nullptr) << "the floor's hero is the template's";

    // What the floor trains: spikes, apples, dash targets, the target, both portals.
    const std::vector<DamageDeliver*> spikes = world->FindAll<DamageDeliver>();
    // Every damage dealer on the floor must be tagged as spikes, and the loop would prove nothing
    // on an empty list.
    ASSERT_FALSE(spikes.empty());
    for (DamageDeliver* s : spikes) EXPECT_TRUE(s->gameObject().CompareTag("Spikes"));
    // Apples and dash targets may be added freely above three, but the target and the portals are
    // counted exactly, and the sword test relies on there being a single target.
    EXPECT_GE(world->FindAll<AppleController>().size(), 3u);
    EXPECT_GE(world->FindAll<DashObject>().size(), 3u);
    EXPECT_EQ(world->FindAll<TrainingTarget>().size(), 1u);
    EXPECT_EQ(world->FindAll<ScenePortal>().size(), 2u);

    // Three seconds in play without input: the hero must come to rest at the entry, and nothing
    // there may hurt it.
    StepSeconds(3);
    EXPECT_EQ(manager->gameState, GameState::InGame);
    EXPECT_TRUE(hero->playerIsOnGround) << "the hero stands at the entry";
    EXPECT_FALSE(hero->playerIsDead);
    EXPECT_EQ(hero->health, 3);
    EXPECT_TRUE(errors.lines.empty()) << Errors();
}

TEST_F(TrainingFloor, TheFirstFloorOfARunIsNotInPlayUntilItsEntryDoorHasClosed) {
    // As from New Game: the loader makes the game manager before the floor is there, so the
    // manager's first tick must not come on the floor and put it in play. The stick is held
    // right from the start; the hero stays at the entry until the door has closed behind it.
    struct HeldRight final : InputSource {
        // Sets the axis on every poll, so the stick is already held when the hero first appears.
        void Poll(std::uint64_t, InputFrame& out) override { out.SetAxis("Horizontal", 1); }
    };
    // SetUp has already named the scene Floor1. Without this change the wait below would find that
    // name in place before anything was loaded.
    world->SetActiveSceneName("MainScreen");
    world->GetSystem<Input>().AddSource<HeldRight>();
    SceneHelper* helper = SceneHelper::instance();
    // The handle is kept because the loop below runs until the routine itself ends, which comes
    // later than the floor's appearance.
    RoutineHandle load = helper->StartRoutine(helper->_LoadScene(SceneId::Floor1));
    ASSERT_TRUE(StepUntil([&] { return world->activeSceneName() == "Floor1" && !world->FindFirst<LoadingScreen>(); }));
    ASSERT_NE(Hero(), nullptr);
    const float entryX = Hero()->transform().position().x;
    int frames = 0;
    // State and position are checked before each step, so every frame up to the end of the routine
    // is covered. The limit of 600 frames, ten seconds, keeps a stuck load from running on, and
    // the assertion after the loop reports it.
    for (; !load.ended() && frames < 600; ++frames) {
        EXPECT_EQ(GameManager::instance()->gameState, GameState::Loading) << "frame " << frames;
        EXPECT_NEAR(Hero()->transform().position().x, entryX, 1e-3) << "frame " << frames;
        Step();
    }
    EXPECT_GT(frames, 120) << "the loader's 2 s and the door";
    ASSERT_TRUE(load.ended());
    EXPECT_EQ(GameManager::instance()->gameState, GameState::InGame);
    StepSeconds(0.5f);
    // More than one unit in half a second needs an average above 2 units a second, so a mere
    // twitch does not pass.
    EXPECT_GT(Hero()->transform().position().x, entryX + 1) << "in play, the held stick runs";
}

TEST_F(TrainingFloor, TheGapKillsAndTheSpikesHurt) {
    ASSERT_TRUE(Load(SceneId::Floor1));
    PlayerController* hero = Hero();
    ASSERT_NE(hero, nullptr);

    // Dropped onto the spikes: one hit, and the hero lives on.
    Object* spikes = world->FindAllWithTag("Spikes").at(0);
    const Vec3 over = spikes->transform().position();
    hero->UpdatePosition(over.x, over.y + 1.5f);
    StepSeconds(1.5f);
    // Exactly 2, down from 3: a second hit within the 1.5 seconds would fail just as a missing one
    // would.
    EXPECT_EQ(hero->health, 2);
    EXPECT_FALSE(hero->playerIsDead);

    // Dropped into the gap between the two grounds: down past y = -200, dead, game over.
    hero->UpdatePosition(-0.5f, -4);
    // The hero may be gone by the time its death is seen, so the pointer is tested before the
    // flag, and the earlier hero variable is not used again.
    ASSERT_TRUE(
        StepUntil([&] { return !PlayerController::instance() || PlayerController::instance()->playerIsDead; }, 6));
    EXPECT_EQ(GameManager::instance()->gameState, GameState::GameOver);
}

TEST_F(TrainingFloor, TheSwordReachesTheTrainingTargetStandingNextToIt) {
    ASSERT_TRUE(Load(SceneId::Floor1));
    PlayerController* hero = Hero();
    ASSERT_NE(hero, nullptr);
    std::vector<TrainingTarget*> targets = world->FindAll<TrainingTarget>();
    ASSERT_EQ(targets.size(), 1u);
    TrainingTarget* target = targets[0];
    const Vec3 at = target->transform().position();
    hero->UpdatePosition(at.x - 0.7f, at.y + 0.05f);  // just to its left, facing it
    StepSeconds(0.3f);
    ASSERT_TRUE(hero->playerIsOnGround);
    // Taken before the button is pressed, so the single hit counted later can come only from the
    // swing.
    ASSERT_EQ(target->hitCount, 0) << "standing beside it is no hit";

    taps->pending.push_back("Attack");
    // Long enough for the strike to land, and the count must still be 1: one press gives one hit,
    // even though the blade may overlap the target for several frames.
    StepSeconds(0.6f);
    EXPECT_EQ(target->hitCount, 1);
    EXPECT_EQ(target->lastDamage, 1);
    EXPECT_EQ(world->FindAll<FloatingTextController>().size(), 1u) << "the hit's number rises over the target";
    EXPECT_TRUE(errors.lines.empty()) << Errors();
}

namespace {

// An empty fixture under its own name. Tests sharing a suite name must share a fixture class, and
// this one is built on RoadTest, not on the world that TrainingFloor sets up.
class TrainingFloorRun : public RoadTest {};

}  // namespace

TEST_F(TrainingFloorRun, AHeadlessRunOfTheFloorEndsInGameWithNoError) {
    // The run is judged only by its report. The report is const here, so reading a key does not
    // add it: errorCount and the game entries must really be present.
    const nlohmann::json report = Run(SceneOptions("Floor1", 600, 11));
    EXPECT_EQ(report["errorCount"], 0);
    EXPECT_EQ(report["game"]["state"], "InGame");
    EXPECT_EQ(report["game"]["scene"], "Floor1");
}
