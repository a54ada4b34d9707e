// The hero's weapons and pickups: the sword's and melee weapon's hit window, who they hurt, the
// apple's pop, delay and absorption, and the dash target leaving and rejoining its layer.
#include <gtest/gtest.h>

#include <vector>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Physics/CircleCollider2D.h"
#include "Engine/Serialization/Document.h"
#include "Engine/Serialization/DocumentBuilder.h"
#include "Scripts/CombatSystem2D/InvisibleReporter.h"
#include "Scripts/Hero/AppleController.h"
#include "Scripts/Hero/DashChecker.h"
#include "Scripts/Hero/DashObject.h"
#include "Scripts/Hero/IAppleReporter.h"
#include "Scripts/Hero/IDashCheckerOwner.h"
#include "Scripts/Hero/MeleeController.h"
#include "Scripts/Hero/SwordController.h"
#include "Scripts/Presentation/Audio/AudioManager.h"
#include "Tests/Engine/RenderTestSupport.h"
#include "Tests/Scripts/Combat/CombatTestSupport.h"

using namespace combattest;
using Calls = std::vector<std::string>;

namespace {

// Layer numbers that the scenes below hand to the objects they build; the sword sits on the first,
// the enemies on the second.
constexpr int kPlayerAttack = 13;
constexpr int kEnemy = 9;

// One-shot effects heard by the audio manager (copied from its real template).
int OneShots() { return AudioManager::instance()->audioSourceSfx->oneShotCount(); }

// A sword (or melee weapon) on a hero's child with an enemy inside its reach.
template <class Weapon>
struct WeaponScene {
    World w;
    AudioClipRef swing{AudioClip::Silent("Swing", 1)};
    AudioClipRef hit{AudioClip::Silent("Hit", 1)};
    Object* weaponObject = Make(w, "Sword", {0, 0}, kPlayerAttack);
    // Added before the weapon, because the weapon looks up its own collider when it is created and
    // shuts it there.
    BoxCollider2D* box = AddBox(weaponObject, {1, 1}, true);
    Weapon* weapon = weaponObject->AddComponent<Weapon>();
    Object* enemy = MakeBody(w, "Enemy", {0.5f, 0}, kEnemy, "Enemy");
    Receiver* hits = enemy->AddComponent<Receiver>();

    WeaponScene() {
        weapon->targetTag = TagId::Enemy;
        weapon->weaponSfx = swing;
        weapon->damageSfx = hit;
        // Called with its result unused, so that the manager has been asked for before a test
        // takes its first sound count.
        AudioManager::instance();
    }
    // Whether the volume was open after each of the next `frames` frames.
    std::vector<bool> Run(int frames) {
        std::vector<bool> open;
        for (int i = 0; i < frames; ++i) {
            w.Step();
            // Entry i holds the state after step i + 1; ExpectOpenFrames adds the one back.
            open.push_back(box->enabled());
        }
        return open;
    }
};

// Frames count from 1 and the range is half open: with 6 and 18, frame 5 must be shut, 6 to 17
// open, and 18 shut again. At 60 steps a second that is a delay of 0.1 s and a duration of 0.2 s.
void ExpectOpenFrames(const std::vector<bool>& open, int first, int end) {
    for (std::size_t i = 0; i < open.size(); ++i) {
        const int frame = static_cast<int>(i) + 1;
        EXPECT_EQ(open[i], frame >= first && frame < end) << "frame " << frame;
    }
}

}  // namespace

TEST(HeroSword, HitWindowOpensAfterTheDelayForTheDurationAndHurtsOncePerEntry) {
    WeaponScene<SwordController> s;
    EXPECT_EQ(s.weapon->collider2D.get(), s.box) << "its own collider, cached at creation";
    EXPECT_FALSE(s.box->enabled()) << "shut from creation";
    EXPECT_EQ(s.weapon->damagePoints, 10);

    const int before = OneShots();
    s.weapon->Attack(0.1f, 0.2f);
    // No step has run since Attack, so the swing must sound inside the call itself and not after
    // the delay.
    EXPECT_EQ(OneShots(), before + 1) << "the swing plays as the attack starts";
    // Open from t = 0.1 (frame 6) to t = 0.3 (frame 18); the enemy stays inside all along.
    ExpectOpenFrames(s.Run(40), 6, 18);
    // The enemy is inside for twelve open frames yet is hurt once, since damage goes out when a
    // body enters the volume and not while it stays.
    EXPECT_EQ(s.hits->calls, Calls{"TakeDamage:10"});
    EXPECT_EQ(OneShots(), before + 2) << "one touch sound";

    // A new window is a new entry for whoever is still inside.
    s.weapon->Attack(0, 0.1f);
    // The window lasts 6 frames, so 20 steps cover its opening and closing, and a second hit
    // within the same window would show up as a third call.
    s.Run(20);
    EXPECT_EQ(s.hits->calls, (Calls{"TakeDamage:10", "TakeDamage:10"}));
}

// The first attack's window is frames 6 to 18. The second starts after frame 10 and opens a volume
// that is already open at 16, which makes no new entry. The first attack's close then shuts the
// volume at 18, although the second would have kept it open until 28.
TEST(HeroSword, OverlappingAttacksShareOneVolumeThatTheFirstCloseShuts) {
    WeaponScene<SwordController> s;
    s.weapon->Attack(0.1f, 0.2f);
    std::vector<bool> open = s.Run(10);
    s.weapon->Attack(0.1f, 0.2f);  // its own window would open at frame 16 and close at 28
    std::vector<bool> rest = s.Run(40);
    // Joins both runs so that frames keep counting from the first attack: the first entry of the
    // second run is frame 11.
    open.insert(open.end(), rest.begin(), rest.end());
    ExpectOpenFrames(open, 6, 18);
    EXPECT_EQ(s.hits->calls, Calls{"TakeDamage:10"}) << "never shut in between, so one entry";
}

// Feeds a contact straight to the weapon's trigger handler, so tag, receiver and open state can be
// varied one by one without moving bodies about.
TEST(HeroSword, HurtsOnlyTheTargetTagAndSoundsEvenWithoutAReceiver) {
    struct Case {
        const char* tag;
        bool receiver;
        bool open;
        Calls hurt;
        int sounds;
    };
    const Case cases[] = {
        {"Enemy", true, true, {"TakeDamage:7"}, 1},
        {"Enemy", false, true, {}, 1},  // a rock tagged Enemy: nothing to hurt, still a touch
        {"Player", true, true, {}, 0},
        {"enemy", true, true, {}, 0},   // exact and case-sensitive
        {"Enemy", true, false, {}, 0},  // a shut volume hurts nobody
    };
    for (const Case& c : cases) {
        WeaponScene<SwordController> s;
        s.weapon->damagePoints = 7;
        if (c.open) {
            // A delay of 0 and a duration of a whole second: the single step below opens the
            // volume, and it stays open for the rest of the case.
            s.weapon->Attack(0, 1);
            s.w.Step();
        }
        // Guards the premise of the case; a volume in the wrong state would make the checks below
        // say nothing about the tag.
        ASSERT_EQ(s.box->enabled(), c.open);
        Object* other = MakeBody(s.w, "Other", {50, 50}, kEnemy, c.tag);  // far away: no real contact
        Receiver* receiver = c.receiver ? other->AddComponent<Receiver>() : nullptr;
        // Read after the swing and after the step, in which the scene's own enemy may already have
        // been touched, so the difference holds just the sound of the contact made by hand.
        const int before = OneShots();
        s.weapon->OnTriggerEnter2D(ContactWith(*other, true));
        // Without a receiver there is nothing to record calls, so an empty list stands in and must
        // match the empty list of that row.
        EXPECT_EQ(receiver ? receiver->calls : Calls{}, c.hurt) << c.tag << " receiver " << c.receiver;
        EXPECT_EQ(OneShots() - before, c.sounds) << c.tag << " receiver " << c.receiver;
    }
}

TEST(HeroMelee, StartsWithoutDelayOrLikeTheSword) {
    {
        WeaponScene<MeleeController> s;
        // With one argument the value is the duration: 0.2 s is 12 frames, so the window opens at
        // frame 1 and shuts at frame 13.
        s.weapon->Attack(0.2f);  // a wait of 0 resumes on the next frame
        ExpectOpenFrames(s.Run(30), 1, 13);
        EXPECT_EQ(s.hits->calls, Calls{"TakeDamage:10"});
    }
    {
        WeaponScene<MeleeController> s;
        // With two arguments the first is the delay and the second the duration, giving the same
        // frames 6 to 18 as the sword.
        s.weapon->Attack(0.1f, 0.2f);
        ExpectOpenFrames(s.Run(30), 6, 18);
    }
}

TEST(HeroWeapons, AuthoredFieldsReachTheComponentsUnderTheirClassNames) {
    World w;
    Document doc;
    std::string error;
    ASSERT_TRUE(ParseDocument(R"({ "objects": [
      { "name": "Sword", "components": [
        { "type": "BoxCollider2D", "fields": { "isTrigger": true } },
        { "type": "SwordController", "fields": { "damagePoints": 2, "targetTag": "Enemy", "collider2D": "Sword" } } ] },
      { "name": "Claw", "components": [
        { "type": "CircleCollider2D", "fields": { "isTrigger": true } },
        { "type": "MeleeController", "fields": { "damagePoints": 4, "targetTag": "Player" } } ] },
      { "name": "Apple", "components": [
        { "type": "AppleController", "fields": { "delayActivationMax": 3, "speed": 5, "targetTag": "Player" } } ] },
      { "name": "Lantern", "layer": 18, "components": [
        { "type": "DashObject", "fields": { "activationDelay": 0.6, "desactivateOnInvisible": true } } ] } ] })",
                              "weapons.json", doc, error))
        << error;
    // Builds the objects and runs their creation code, so the checks below see both the authored
    // values and what creation did with them, such as shutting the colliders.
    ASSERT_TRUE(LoadDocument(w, doc));

    auto* sword = w.Find("Sword")->GetComponent<SwordController>();
    ASSERT_NE(sword, nullptr);
    EXPECT_EQ(dynamic_cast<MeleeController*>(sword), nullptr) << "the plain sword, not a melee weapon";
    EXPECT_EQ(sword->damagePoints, 2);
    EXPECT_EQ(sword->targetTag, TagId::Enemy);
    // The sword's document names its collider by the object that carries it, while the claw's
    // leaves the field out and relies on the lookup at creation. Both ways must end with a shut
    // collider.
    ASSERT_TRUE(sword->collider2D);
    EXPECT_FALSE(sword->collider2D->enabled());

    auto* claw = w.Find("Claw")->GetComponent<MeleeController>();
    ASSERT_NE(claw, nullptr);
    EXPECT_EQ(claw->damagePoints, 4);
    EXPECT_EQ(claw->targetTag, TagId::Player);
    ASSERT_TRUE(claw->collider2D) << "found on its own object";
    EXPECT_FALSE(claw->collider2D->enabled());

    auto* apple = w.Find("Apple")->GetComponent<AppleController>();
    ASSERT_NE(apple, nullptr);
    EXPECT_EQ(apple->delayActivationMax, 3);
    EXPECT_EQ(apple->speed, 5);
    EXPECT_FALSE(apple->active);

    auto* lantern = w.Find("Lantern")->GetComponent<DashObject>();
    ASSERT_NE(lantern, nullptr);
    // The authored layer is kept in dashMask, because the object itself has been moved to layer 0
    // and needs the number to come back.
    EXPECT_EQ(lantern->dashMask, 18);
    EXPECT_FLOAT_EQ(lantern->activationDelay, 0.6f);
    EXPECT_EQ(w.Find("Lantern")->layer(), 0) << "waits off the layer until first seen";
}

// --- apples ------------------------------------------------------------------

namespace {

// Stands in for the hero's apple counter. It is both a component and the reporter interface, so an
// apple can find it on the object it touches and tell it through OnReceiveApple.
class Collector : public Component, public IAppleReporter {
public:
    int apples = 0;
    void OnReceiveApple() override { ++apples; }
};

// A weightless apple dropped at `at` (built whole before its creation calls) and a hero far away.
struct AppleScene {
    World w;
    AudioClipRef pop{AudioClip::Silent("Pop", 1)};
    AudioClipRef munch{AudioClip::Silent("Munch", 1)};
    Object* hero = MakeBody(w, "Hero", {40, 0}, 8, "Player");
    Collector* collector = hero->AddComponent<Collector>();
    Handle<Object> appleObject;
    Handle<AppleController> apple;

    AppleScene() { AudioManager::instance(); }
    AppleController* Drop(Vec2 at, float delayActivationMax = 2) {
        // Creation is held back until EndConstruction, since the apple pops, may sound and draws
        // its wait at that moment. The delay and the clips set below must already be in place, or
        // the defaults would be used.
        w.BeginConstruction();
        Object* o = Make(w, "Apple", at, 15);
        auto* body = o->AddComponent<Rigidbody2D>();
        // Without gravity the speed after the drop is just the pop's impulse, and an apple whose
        // speed is set to zero stays put.
        body->SetGravityScale(0);
        o->AddComponent<CircleCollider2D>()->SetTrigger(true);
        auto* a = o->AddComponent<AppleController>();
        a->delayActivationMax = delayActivationMax;
        a->sfx = pop;
        a->absorbSfx = munch;
        w.EndConstruction();
        appleObject = o;
        apple = a;
        return a;
    }
    // Puts the hero on the apple, or away from it, as of the next physics step.
    void HeroOnApple(bool on) {
        // The apple's position is read at the time of the call, as the pop has moved it from where
        // it was dropped. Call this while the apple still exists.
        hero->transform().SetPosition(on ? appleObject->transform().position() : Vec3{40, 0, 0});
    }
    double now() const { return w.time().time; }
};

}  // namespace

TEST(HeroApple, PopsUpAndOutWithDrawsInTheirRanges) {
    AppleScene s;
    int sounded = 0;
    constexpr int kApples = 200;
    for (int i = 0; i < kApples; ++i) {
        const int before = OneShots();
        // No step runs before the readings below, so position and velocity are exactly what
        // creation gave the apple.
        AppleController* a = s.Drop({10, 0});
        sounded += OneShots() - before;
        const Vec3 at = a->transform().position();
        EXPECT_TRUE(at.x == 10 || at.x == 9) << "one step left or none: " << at.x;
        // The drop is at height 0, so the height read here is the pop's own rise.
        EXPECT_GE(at.y, 1.4f);
        EXPECT_LE(at.y, 2.4f);
        // The impulse (m * k, j) on a body of mass 1: m in {-1, 0}, k and j whole in 4..9.
        const Vec2 v = a->_rigidbody2D->velocity();
        EXPECT_TRUE(v.x == 0 || (v.x <= -4 && v.x >= -9 && v.x == static_cast<int>(v.x))) << v.x;
        EXPECT_TRUE(v.y >= 4 && v.y <= 9 && v.y == static_cast<int>(v.y)) << v.y;
        // Removed at once, so that the next apple is measured without this one in the world.
        s.w.DestroyNow(&a->gameObject());
    }
    // One in five plays its sound.
    EXPECT_GT(sounded, kApples / 10);
    EXPECT_LT(sounded, kApples * 3 / 10);
}

TEST(HeroApple, WaitsItsDelayThenTheHerosNextTouchAbsorbsIt) {
    AppleScene s;
    s.Drop({0, 0}, 2);
    // Cancels the impulse, otherwise the apple would drift away from the place where the hero is
    // put.
    s.appleObject->GetComponent<Rigidbody2D>()->SetVelocity({0, 0});  // stays where it popped to
    const double dropped = s.now();
    EXPECT_FALSE(s.apple->active);

    // Touched early: nothing happens and the apple stays.
    s.HeroOnApple(true);
    s.w.Step();
    // Two frames are about 0.03 s, far short of the shortest wait of 1 s, so this touch is sure to
    // come early.
    s.w.Step();
    EXPECT_EQ(s.collector->apples, 0);
    ASSERT_TRUE(s.appleObject);
    // Stepping out and back in once it is collectable takes it: sound, one apple more, gone.
    s.HeroOnApple(false);
    double activeAt = -1;
    // 180 frames are 3 s, longer than the longest wait of 2 s. If the apple never turns active,
    // activeAt stays at -1 and the first check below fails.
    for (int i = 0; i < 180 && activeAt < 0; ++i) {
        s.w.Step();
        if (s.apple->active) activeAt = s.now() - dropped;
    }
    EXPECT_GE(activeAt, 1.0 - 1e-6) << "the wait is drawn from [max - 1, max]";
    // The wait can end between two frames and be noticed on the next, hence one frame of 1/60 s on
    // top; 1e-6 absorbs rounding.
    EXPECT_LE(activeAt, 2.0 + 1.0 / 60 + 1e-6);
    EXPECT_EQ(s.collector->apples, 0);
    ASSERT_TRUE(s.appleObject);
    const int before = OneShots();
    s.HeroOnApple(true);
    s.w.Step();
    EXPECT_EQ(s.collector->apples, 1);
    EXPECT_EQ(OneShots(), before + 1);
    EXPECT_FALSE(s.appleObject);
}

TEST(HeroApple, AHeroStandingInItWhenItTurnsCollectableTakesIt) {
    AppleScene s;
    s.Drop({0, 0}, 2);
    s.appleObject->GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
    const double dropped = s.now();
    // The hero enters before the apple is collectable and never leaves, so no new entry comes
    // later. The apple has to take account of whoever is already inside when its wait ends.
    s.HeroOnApple(true);  // arrives early and stays
    double takenAt = -1;
    for (int i = 0; i < 180 && takenAt < 0; ++i) {
        s.w.Step();
        // The apple is destroyed when taken, so an empty handle marks the moment; the active flag
        // could no longer be read by then.
        if (!s.appleObject) takenAt = s.now() - dropped;
    }
    EXPECT_GE(takenAt, 1.0 - 1e-6) << "not before its delay";
    EXPECT_LE(takenAt, 2.0 + 1.0 / 60 + 1e-6);
    EXPECT_EQ(s.collector->apples, 1);
}

TEST(HeroApple, OnlyATaggedCollectorTakesIt) {
    AppleScene s;
    s.Drop({0, 0});
    s.apple->active = true;
    // Ends the routines started at creation, so the state set by hand above is not changed by a
    // wait still running.
    s.apple->StopAllRoutines();
    Object* enemy = MakeBody(s.w, "Enemy", {60, 0}, kEnemy, "Enemy");
    auto* greedy = enemy->AddComponent<Collector>();              // counts apples but is not the target
    Object* rock = MakeBody(s.w, "Rock", {70, 0}, 10, "Player");  // the tag, but cannot count
    EXPECT_FALSE(s.apple->TryAbsorb(*enemy));
    EXPECT_FALSE(s.apple->TryAbsorb(*rock));
    EXPECT_EQ(greedy->apples, 0);
    // Gives a destruction wrongly asked for by the refused attempts time to happen, before
    // checking that the apple is still there.
    s.w.Step();
    ASSERT_TRUE(s.appleObject);
    EXPECT_TRUE(s.apple->TryAbsorb(*s.hero));
    // No step runs between the two calls, so the apple itself must remember that it has been
    // taken.
    EXPECT_FALSE(s.apple->TryAbsorb(*s.hero)) << "one apple counts once";
    EXPECT_EQ(s.collector->apples, 1);
}

// --- dash targets ------------------------------------------------------------

namespace {

constexpr int kDashLayer = 18;

// Answers no to each question about the hero's footing, which leaves the finder free to offer dash
// targets.
class Airborne : public Component, public IDashCheckerOwner {
public:
    bool PlayerIsOnGround() const override { return false; }
    bool PlayerIsClimbing() const override { return false; }
    bool PlayerIsOnRope() const override { return false; }
};

// An airborne hero whose finder sees the dash layer within 5 units, and a lantern next to it.
struct DashScene {
    World w;
    Object* heroObject = Make(w, "Hero", {0, 0}, 8, "Player");
    Airborne* hero = heroObject->AddComponent<Airborne>();
    Object* checkerObject = w.CreateObject("DashChecker", heroObject);
    LayerChecker* probe = checkerObject->AddComponent<LayerChecker>();
    DashChecker* finder = checkerObject->AddComponent<DashChecker>();
    Object* lanternObject = Make(w, "Lantern", {1, 1}, kDashLayer);
    DashObject* lantern = nullptr;

    DashScene() {
        AddBox(lanternObject, {0.5f, 0.5f}, true);
        lantern = lanternObject->AddComponent<DashObject>();
        probe->SetLayerCheckerType(LayerCheckerType::Circle);
        probe->SetDistance(5);
        // The mask has one bit for each layer. With just bit 18 set, a lantern moved to layer 0
        // drops out of the search without being moved or switched off.
        probe->targetLayerMask.value = 1u << kDashLayer;
        finder->layerChecker = probe;
    }
};

}  // namespace

TEST(HeroDashObject, LeavesTheDashLayerForItsDelayAfterADash) {
    DashScene d;
    EXPECT_EQ(d.lantern->dashMask, kDashLayer);
    d.w.Step();
    ASSERT_EQ(d.finder->currentObject.get(), d.lanternObject);

    d.finder->DesactivateCurrentObject();  // the hero dashed to it
    EXPECT_EQ(d.lanternObject->layer(), 0);
    const double dashed = d.w.time().time;
    double backAt = -1;
    for (int i = 0; i < 60 && backAt < 0; ++i) {
        d.w.Step();
        if (d.lanternObject->layer() == kDashLayer)
            backAt = d.w.time().time - dashed;
        else
            EXPECT_FALSE(d.finder->currentTarget) << "right next to the hero, yet not a target at " << i;
    }
    // The default delay of 0.4 s is 24 frames; the return may show up to one frame off.
    EXPECT_NEAR(backAt, 0.4, 1.0 / 60 + 1e-6);
    // The finder may have searched before the lantern came back in that same frame, so it gets one
    // more step to find it.
    d.w.Step();
    EXPECT_EQ(d.finder->currentTarget.get(), d.lanternObject) << "a target again";
}

TEST(HeroDashObject, ADashDuringTheDelayRestartsIt) {
    DashScene d;
    d.lantern->Desactivate();
    for (int i = 0; i < 18; ++i) d.w.Step();  // 0.3 s
    d.lantern->Desactivate();
    for (int i = 0; i < 18; ++i) d.w.Step();  // 0.6 s after the first, 0.3 after the second
    EXPECT_EQ(d.lanternObject->layer(), 0);
    for (int i = 0; i < 8; ++i) d.w.Step();
    EXPECT_EQ(d.lanternObject->layer(), kDashLayer);
}

TEST(HeroDashObject, OneRidingAnEnemyJoinsTheLayerWhenFirstSeen) {
    rendertest::Scene scene;
    SpriteRenderer* sprite = scene.Add("Bat", rendertest::Solid(rendertest::kRed), {30, 0, 0});
    Object& bat = sprite->gameObject();
    scene.world.BeginConstruction();
    Object* target = scene.world.CreateObject("DashTarget", &bat);
    // Set before the dash component is created, since the component remembers the layer the object
    // has at that moment.
    target->SetLayer(kDashLayer);
    target->AddComponent<DashObject>()->desactivateOnInvisible = true;
    // The target has no sprite of its own, so the bat's sprite decides what is seen and this
    // component passes the news on to the target.
    bat.AddComponent<InvisibleReporter>()->targetReport = target;
    scene.world.EndConstruction();

    EXPECT_EQ(target->layer(), 0) << "off the layer until seen";
    scene.world.Step();
    EXPECT_EQ(target->layer(), 0) << "still off screen";
    bat.transform().SetPosition({0, 0, 0});
    scene.world.Step();
    EXPECT_EQ(target->layer(), kDashLayer);
    // The flag set above keeps the target off its layer at the start; it does not take it off
    // again when the bat goes out of view.
    bat.transform().SetPosition({30, 0, 0});
    scene.world.Step();
    EXPECT_EQ(target->layer(), kDashLayer) << "leaving the view changes nothing";
}
