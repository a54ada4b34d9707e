// Contact damage, the sword's timed hit box and the self-moving damage body.
#include <gtest/gtest.h>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Scripts/CombatSystem2D/CollideableGameObject.h"
#include "Scripts/CombatSystem2D/CombatMeeleGameObject.h"
#include "Scripts/CombatSystem2D/DamageDeliver.h"
#include "Scripts/CombatSystem2D/SwordController.h"
#include "Scripts/Presentation/Audio/AudioManager.h"
#include "Tests/Scripts/Combat/CombatTestSupport.h"

using namespace combattest;

namespace {
using Calls = std::vector<std::string>;
}

TEST(CombatDamageDeliver, HitsOncePerMatchingListedTagOrKillsOutright) {
    struct Case {
        const char* name;
        std::vector<TagId> tags;
        bool forceDie;
        std::string heroTag;
        Calls expected;
    };
    // Each matching entry in the tag list deals its own hit: Player listed twice with 2 points
    // gives two calls of 2, 4 points in all. With forceDie a match calls Die in place of
    // TakeDamage. Letter case counts, so a hero tagged "player" matches nothing and the list stays
    // empty.
    const Case cases[] = {
        {"the default list", {TagId::Player}, false, "Player", {"TakeDamage:2"}},
        {"listed twice, hit twice", {TagId::Player, TagId::Player}, false, "Player", {"TakeDamage:2", "TakeDamage:2"}},
        {"kills outright", {TagId::Player}, true, "Player", {"Die"}},
        {"letter case differs", {TagId::Player}, false, "player", {}},
        {"not listed", {TagId::Enemy, TagId::Ground}, false, "Player", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        auto* spikes = Make(w, "Spikes", {0, 0})->AddComponent<DamageDeliver>();
        // The default is read before the row overwrites it; the first row assigns the same list,
        // so it could not show the default by itself.
        EXPECT_EQ(spikes->targetTags, std::vector<TagId>{TagId::Player});
        spikes->targetTags = c.tags;
        spikes->forceDie = c.forceDie;
        spikes->damagePoints = 2;
        Object* hero = MakeBody(w, "Hero", {0, 0}, 8, c.heroTag);
        auto* hits = hero->AddComponent<Receiver>();
        spikes->OnTriggerEnter2D(ContactWith(*hero, true));
        EXPECT_EQ(hits->calls, c.expected);
    }
}

// Through the physics: the hero's feet (a child collider) land on solid spikes; the hit goes to
// the body's object, which carries the tag and the receiver.
TEST(CombatDamageDeliver, SolidContactHitsTheBodysObject) {
    World w;
    Object* spikes = Make(w, "Spikes", {0, 0});
    AddBox(spikes, {4, 1});
    spikes->AddComponent<DamageDeliver>()->damagePoints = 3;
    Object* hero = Make(w, "Hero", {0, 1.2f}, 8, "Player");
    hero->AddComponent<Rigidbody2D>();
    auto* hits = hero->AddComponent<Receiver>();
    // The feet get no Player tag and no receiver, so a hit sent to the collider's own object would
    // leave the list empty.
    Object* feet = w.CreateObject("Feet", hero);
    feet->transform().SetLocalPosition({0, -0.5f, 0});
    AddBox(feet, {0.5f, 0.5f});
    // Sixty steps cover the landing and a while of resting on the spikes. The one expected call
    // means the hit comes with the start of the contact and is not repeated while it lasts.
    Steps(w, 60);
    EXPECT_EQ(hits->calls, Calls{"TakeDamage:3"});
}

namespace {

// A sword on a hero, with an enemy inside its reach.
struct SwordScene {
    // Members are built in the order they are declared, so the world must stay first and the
    // sword's object must come before the box and the controller added to it.
    World w;
    Object* swordObject = Make(w, "Sword", {0, 0}, 13);
    BoxCollider2D* box = AddBox(swordObject, {1, 1}, true);
    CombatSystem2D::SwordController* sword = swordObject->AddComponent<CombatSystem2D::SwordController>();
    Object* enemy = MakeBody(w, "Enemy", {0.5f, 0}, 9, "Enemy");
    Receiver* hits = enemy->AddComponent<Receiver>();
    SwordScene() { sword->targetTag = TagId::Enemy; }
};

}  // namespace

TEST(CombatSword, TimedHitBoxOpensForItsDurationAndHitsOnce) {
    SwordScene s;
    EXPECT_FALSE(s.box->enabled()) << "closed from creation";
    EXPECT_EQ(s.sword->damagePoints, 10);

    // The first argument is the wait before the box opens, the second how long it stays open. At
    // sixty steps a second, 0.1 is 6 steps and 0.2 is 12 more, so it closes at step 18.
    s.sword->Attack(0.1f, 0.2f);
    std::vector<bool> open;
    for (int frame = 1; frame <= 40; ++frame) {
        s.w.Step();
        open.push_back(s.box->enabled());
    }
    // Open from t = 0.1 (frame 6) to t = 0.3 (frame 18), then closed for good.
    for (int frame = 1; frame <= 40; ++frame)
        EXPECT_EQ(open[static_cast<std::size_t>(frame - 1)], frame >= 6 && frame < 18) << "frame " << frame;
    // The enemy is already inside the box when it opens and stays there for the 12 open frames,
    // yet takes a single hit.
    EXPECT_EQ(s.hits->calls, Calls{"TakeDamage:10"});
}

TEST(CombatSword, OnlyItsTargetTagAndNoReceiverIsHarmless) {
    SwordScene s;
    s.enemy->SetTag("Player");
    s.sword->OnTriggerEnter2D(ContactWith(*s.enemy, true));
    EXPECT_TRUE(s.hits->calls.empty());

    Object* rock = MakeBody(s.w, "Rock", {0, 0}, 9, "Enemy");
    s.sword->OnCollisionEnter2D(ContactWith(*rock, false));  // matches, nothing to hurt
    // The tag is changed back only now, so the single call expected below comes from this last
    // contact. A solid contact hurts just as a trigger one does.
    s.enemy->SetTag("Enemy");
    s.sword->OnCollisionEnter2D(ContactWith(*s.enemy, false));
    EXPECT_EQ(s.hits->calls, Calls{"TakeDamage:10"});
}

namespace {

// Writes down its hooks, in order.
class Bolt : public CollideableGameObject {
public:
    Calls hooks;
    bool stopOnHit = false;

protected:
    void OnTargetHit() override {
        hooks.push_back("OnTargetHit");
        // Clearing canApplyDamage here does not call off the hit in progress; it takes effect from
        // the next contact on.
        if (stopOnHit) canApplyDamage = false;
    }
    void OnBeginApplyDamage() override { hooks.push_back("OnBeginApplyDamage"); }
    void OnEndApplyDamage() override { hooks.push_back("OnEndApplyDamage"); }
    void OnEndTargetHit() override { hooks.push_back("OnEndTargetHit"); }
};

}  // namespace

TEST(CombatCollideable, HitsOnEveryMatchingContactRunningItsHooks) {
    World w;
    Object* boltObject = Make(w, "Bolt", {0, 0}, 17);
    AddBox(boltObject, {0.5f, 0.5f}, true);
    auto* bolt = boltObject->AddComponent<Bolt>();
    bolt->InitializeComponent({"Enemy"}, {}, 7);
    Object* enemy = MakeBody(w, "Enemy", {0, 0}, 9, "Enemy");
    auto* hits = enemy->AddComponent<Receiver>();
    Object* crate = MakeBody(w, "Crate", {0, 0}, 9, "Enemy");  // a target with no receiver
    Object* wall = MakeBody(w, "Wall", {0, 0}, 11, "Ground");

    bolt->OnTriggerEnter2D(ContactWith(*enemy, true));
    bolt->OnTriggerEnter2D(ContactWith(*enemy, true));
    EXPECT_EQ(hits->calls, (Calls{"TakeDamage:7", "TakeDamage:7"})) << "no once-only guard";
    EXPECT_TRUE(bolt->hitted);
    EXPECT_TRUE(bolt->appliedDamage);

    bolt->hooks.clear();
    bolt->OnTriggerEnter2D(ContactWith(*crate, true));
    // The two hooks around the damage run only when there is a receiver to hurt. The crate matches
    // by tag but has none, so just the outer pair is written down.
    EXPECT_EQ(bolt->hooks, (Calls{"OnTargetHit", "OnEndTargetHit"}));
    bolt->hooks.clear();
    bolt->OnCollisionEnter2D(ContactWith(*wall, false));
    EXPECT_TRUE(bolt->hooks.empty());

    // The tag list still holds Enemy and the wall is tagged Ground, so a match by layer alone is
    // enough. Bit 11 is the wall's layer.
    bolt->targetLayerMask.value = 1u << 11;  // retargeted by mask
    bolt->OnCollisionEnter2D(ContactWith(*wall, false));
    EXPECT_EQ(bolt->hooks, (Calls{"OnTargetHit", "OnEndTargetHit"}));

    // Stopped by its hook: later contacts are ignored.
    bolt->stopOnHit = true;
    // The enemy's layer 9 is outside the new mask, but its tag still matches. The first contact
    // deals its damage and the second finds canApplyDamage false: 2 earlier hits plus 1 gives 3.
    bolt->OnTriggerEnter2D(ContactWith(*enemy, true));
    bolt->OnTriggerEnter2D(ContactWith(*enemy, true));
    EXPECT_EQ(hits->calls.size(), 3u);
}

// The collider goes off and on at each contact, so a target that stays inside is hit again.
TEST(CombatCollideable, ATargetStayingInsideIsHitAgainThroughThePhysics) {
    World w;
    Object* boltObject = Make(w, "Bolt", {0, 0}, 17);
    AddBox(boltObject, {0.5f, 0.5f}, true);
    auto* bolt = boltObject->AddComponent<Bolt>();
    bolt->targetTags = {"Enemy"};
    Object* enemy = MakeBody(w, "Enemy", {0, 0}, 9, "Enemy");
    auto* hits = enemy->AddComponent<Receiver>();
    Steps(w, 5);
    // Only a lower bound: two hits in five steps show the repeat without fixing how often it
    // comes.
    EXPECT_GE(hits->calls.size(), 2u);
    EXPECT_EQ(bolt->hooks.front(), "OnTargetHit");
}

// Sounds go through the scene's audio manager: the sword's on every match (a receiver or not), the
// melee swing once from Attack and once more as the attack routine begins.
TEST(CombatSounds, DealersRequestTheirClipsFromTheAudioManager) {
    SwordScene s;
    Object* audio = s.w.CreateObject("AudioManager");
    auto* source = audio->AddComponent<AudioSource>();
    audio->AddComponent<AudioManager>()->audioSourceSfx = source;
    AudioClipRef clip(AudioClip::Silent("hit", 1));

    s.sword->damageSfx = clip;
    s.enemy->SetTag("Player");
    s.sword->OnTriggerEnter2D(ContactWith(*s.enemy, true));
    EXPECT_EQ(source->oneShotCount(), 0) << "no match, no sound";
    Object* rock = MakeBody(s.w, "Rock", {0, 0}, 9, "Enemy");
    s.sword->OnTriggerEnter2D(ContactWith(*rock, true));
    EXPECT_EQ(source->oneShotCount(), 1);

    Object* claw = Make(s.w, "Claw", {0, 0});
    AddBox(claw, {1, 1}, true);
    auto* melee = claw->AddComponent<CombatMeeleGameObject>();
    melee->weaponSfx = clip;
    // No step follows, so both requests, from Attack and from the start of its routine, are made
    // before the call returns. With the sword's one sound that gives 1 + 2 = 3.
    melee->Attack();
    EXPECT_EQ(source->oneShotCount(), 3);
}
