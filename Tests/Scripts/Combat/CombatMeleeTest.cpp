// The melee weapon: its timed hit box, the target match, the one-hit guard, the designated target,
// hit effects and the listener.
#include <gtest/gtest.h>

#include "Scripts/CombatSystem2D/CombatMeeleGameObject.h"
#include "Tests/Scripts/Combat/CombatTestSupport.h"

using namespace combattest;

namespace {

// Tests the melee weapon along two paths. Some start an attack and step the world, so that the
// physics delivers the contacts once the hit box opens; others pass a hand-made contact straight
// to the weapon's callbacks. Each test or loop pass builds its own Melee and reads the outcome
// from two lists: what the enemy was told and what the weapon's listener was told. In layer masks
// bit n stands for layer n, so layer 9 gives 512.
constexpr std::uint32_t Bit(int layer) { return 1u << layer; }

// A weapon with a trigger hit box at the origin, a listener, and an enemy (layer 9, "Enemy") on it.
struct Melee {
    // Has to stay the first member: the ones below create their objects in it, and members are
    // initialised in the order they are declared.
    World w;
    Object* weaponObject = Make(w, "Weapon", {0, 0}, 13);
    BoxCollider2D* hitBox = AddBox(weaponObject, {1, 1}, true);
    CombatMeeleGameObject* weapon = weaponObject->AddComponent<CombatMeeleGameObject>();
    Receiver* listener = w.CreateObject("Holder")->AddComponent<Receiver>();
    // Stands exactly on the hit box, so opening the box is enough for a contact; nothing has to
    // move.
    Object* enemy = MakeBody(w, "Enemy", {0, 0}, 9, "Enemy");
    Receiver* enemyHits = enemy->AddComponent<Receiver>();

    Melee() {
        weapon->damagePoints = 4;
        weapon->targetTags = {"Enemy"};
        weapon->SetWeaponCombatListener(listener);
    }
    void Touch(Object& other, bool trigger = true) {
        // Goes round the physics, so the match and damage rules can be tried while the hit box is
        // closed. The flag is written into the contact and also picks the callback, which keeps
        // the two in agreement.
        Collision2D c = ContactWith(other, trigger);
        if (trigger)
            weapon->OnTriggerEnter2D(c);
        else
            weapon->OnCollisionEnter2D(c);
    }
};

using Calls = std::vector<std::string>;

}  // namespace

TEST(CombatMelee, TimedAttackOpensTheBoxAfterTheDelayLandsOneHitAndCloses) {
    Melee m;
    Object* feedback = m.w.CreateObject("Feedback");
    feedback->SetActive(false);
    m.weapon->feedbackEffect = feedback;
    m.weapon->attackDelay = 0.1f;
    m.weapon->attackDuration = 0.2f;
    EXPECT_FALSE(m.hitBox->enabled()) << "closed from creation";

    m.weapon->Attack();
    // The box should be open from 0.1 s to 0.3 s. The three checks at 0.05, 0.15 and 0.35 s fall
    // before, inside and after that window.
    Steps(m.w, 4);  // t = 0.05
    EXPECT_FALSE(m.hitBox->enabled());
    EXPECT_TRUE(m.enemyHits->calls.empty());
    Steps(m.w, 6);  // t = 0.15
    EXPECT_TRUE(m.hitBox->enabled());
    EXPECT_TRUE(feedback->activeSelf());
    EXPECT_EQ(m.enemyHits->calls, Calls{"TakeDamage:4"});
    // The listener is told 1 and not the 4 of damagePoints, so its calls report a contact rather
    // than the damage dealt.
    EXPECT_EQ(m.listener->calls, Calls{"TakeDamage:1"});
    EXPECT_TRUE(m.weapon->appliedDamage);
    ASSERT_EQ(m.weapon->appliedDamageObjects.size(), 1u);
    EXPECT_EQ(m.weapon->appliedDamageObjects[0].get(), m.enemy);

    Steps(m.w, 12);  // t = 0.35
    EXPECT_FALSE(m.hitBox->enabled());
    EXPECT_FALSE(feedback->activeSelf());
    EXPECT_EQ(m.enemyHits->calls.size(), 1u);

    // The next attack starts with a clean slate and hits the enemy still standing there.
    m.weapon->Attack();
    // Checked before any step: the list is emptied by Attack itself, not when the box opens. With
    // the enemy still listed, the second hit would be refused.
    EXPECT_TRUE(m.weapon->appliedDamageObjects.empty());
    Steps(m.w, 40);
    EXPECT_EQ(m.enemyHits->calls, (Calls{"TakeDamage:4", "TakeDamage:4"}));
}

TEST(CombatMelee, TwoCollidersOfOneEnemyGiveOneHitUnlessForcedOpen) {
    for (bool forever : {false, true}) {
        SCOPED_TRACE(forever ? "forceEnableForever" : "guarded");
        Melee m;
        AddBox(m.enemy, {0.5f, 0.5f});  // a second collider on the same object
        m.weapon->forceEnableForever = forever;
        // Delay 0 and duration 0.5 s, so five steps end well inside the open window and both
        // colliders have met the box.
        m.weapon->Attack(0, 0.5f);
        Steps(m.w, 5);
        EXPECT_EQ(m.enemyHits->calls.size(), forever ? 2u : 1u);
        EXPECT_EQ(m.listener->calls.size(), 2u) << "the listener hears every matching contact";
        // A forced weapon leaves appliedDamage false after a hit, so the guard doesn't hold back
        // the second collider's contact.
        EXPECT_EQ(m.weapon->appliedDamage, !forever);
    }
}

TEST(CombatMelee, StopAttackClosesOnTheNextFrameUnlessForcedOpenForceDisableAlways) {
    for (bool forever : {false, true}) {
        SCOPED_TRACE(forever ? "forceEnableForever" : "guarded");
        Melee m;
        m.weapon->forceEnableForever = forever;
        // Comes after the flag is set, because Initialize decides from it whether to open the box.
        m.weapon->Initialize(m.listener, m.weaponObject);
        EXPECT_EQ(m.hitBox->enabled(), forever) << "Initialize opens a forced box for good";
        // Needed for the guarded pass, where Initialize left the box closed and StopAttack would
        // have nothing to close.
        m.weapon->EnableCollider();
        m.weapon->StopAttack();
        EXPECT_TRUE(m.hitBox->enabled()) << "a wait of 0 ends next frame";
        m.w.Step();
        EXPECT_EQ(m.hitBox->enabled(), forever);
        // Acts within the call, with no step in between, and overrides the forced mode too.
        m.weapon->ForceDisable();
        EXPECT_FALSE(m.hitBox->enabled());
    }
}

TEST(CombatMelee, TargetMatchByTagListOrLayerMask) {
    struct Case {
        const char* name;
        std::vector<std::string> tags;
        // One bit for each layer: Bit(9) accepts layer 9, while Bit(3) in the fifth case does not.
        std::uint32_t mask;
        std::string otherTag;
        int otherLayer;
        bool hit;
    };
    const Case cases[] = {
        {"tag listed", {"Enemy"}, 0, "Enemy", 0, true},
        {"layer in mask", {}, Bit(9), "Untagged", 9, true},
        {"either is enough", {"Player"}, Bit(9), "Enemy", 9, true},
        {"empty list, empty mask", {}, 0, "Enemy", 9, false},
        {"other tag, other layer", {"Enemy"}, Bit(3), "Player", 9, false},
        {"tags compare exactly", {"enemy"}, 0, "Enemy", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Melee m;
        // Replaces the fixture's own "Enemy" entry, so a case with an empty list really matches no
        // tag.
        m.weapon->targetTags = c.tags;
        m.weapon->targetLayerMask.value = c.mask;
        m.enemy->SetTag(c.otherTag);
        m.enemy->SetLayer(c.otherLayer);
        m.Touch(*m.enemy);
        EXPECT_EQ(m.enemyHits->calls.size(), c.hit ? 1u : 0u);
        EXPECT_EQ(m.listener->calls.size(), c.hit ? 1u : 0u);
    }
}

// A solid contact reads the tag on the other body's object but hurts the collider's own object.
TEST(CombatMelee, SolidContactTakesTheTagFromTheBodyAndHurtsTheColliderObject) {
    Melee m;
    Object* part = m.w.CreateObject("Arm", m.enemy);
    // Layer 5 is in no mask here, so only a tag can make the arm a target. It also tells the arm's
    // layer from the enemy's 9 in the logged line.
    part->SetLayer(5);
    AddBox(part);
    auto* partHits = part->AddComponent<Receiver>();
    LogLines log;

    m.Touch(*part, /*trigger=*/false);
    EXPECT_TRUE(log.Has("oncollision layers 5"));
    EXPECT_EQ(partHits->calls, Calls{"TakeDamage:4"});
    EXPECT_TRUE(m.enemyHits->calls.empty());

    // Without this the guard left by the first hit would refuse the contact anyway, and the check
    // below would say nothing about the tag.
    m.weapon->EnableCollider();  // clears the one-hit guard
    m.Touch(*part, /*trigger=*/true);
    EXPECT_EQ(partHits->calls.size(), 1u) << "a trigger contact reads the arm's own tag";
}

TEST(CombatMelee, DesignatedTargetOnlyAndTheDesignationIsUsedUp) {
    Melee m;
    m.weapon->takeFromTarget = true;
    m.weapon->targetLayerMask.value = Bit(9);
    m.Touch(*m.enemy);
    EXPECT_TRUE(m.enemyHits->calls.empty()) << "no designation, no hit, even on a target layer";
    // The match alone reaches the listener, even when the missing designation holds the damage
    // back.
    EXPECT_EQ(m.listener->calls.size(), 1u);

    m.weapon->SetTargetDamage(m.enemy);
    m.Touch(*m.enemy);
    EXPECT_EQ(m.enemyHits->calls, Calls{"TakeDamage:4"});
    EXPECT_FALSE(m.weapon->targetDamage);

    // Clears the one-hit guard, which leaves the used-up designation as the reason for the
    // refusal.
    m.weapon->EnableCollider();
    m.Touch(*m.enemy);
    EXPECT_EQ(m.enemyHits->calls.size(), 1u) << "the next hit needs a new designation";
}

TEST(CombatMelee, EffectOnTargetLeavesHomeAndComesBack) {
    Melee m;
    Object* effect = m.w.CreateObject("Splash", m.weaponObject);
    effect->SetActive(false);
    m.weapon->damageEffect = effect;
    m.weapon->putEffectOnTarget = true;
    m.weapon->damageOffset = {0.5f, 0.25f};
    m.enemy->transform().SetPosition({3, 1});

    m.Touch(*m.enemy);
    EXPECT_EQ(effect->parent(), nullptr);
    // The enemy's position plus the offset: 3 + 0.5 and 1 + 0.25. The effect has no parent by now,
    // so it no longer moves with the weapon.
    EXPECT_EQ(effect->transform().position(), (Vec3{3.5f, 1.25f, 0}));
    EXPECT_TRUE(effect->activeSelf());

    m.weapon->OnLoadSceneStart();
    EXPECT_EQ(effect->parent(), m.weaponObject);

    // Detached by hand to try the second way home on its own: SetTargetDamage brings the effect
    // back even when given null.
    effect->SetParent(nullptr);
    m.weapon->SetTargetDamage(nullptr);
    EXPECT_EQ(effect->parent(), m.weaponObject);
}

TEST(CombatMelee, MatchWithoutReceiverStillTellsTheListenerAndLogsTheTry) {
    Melee m;
    Object* rock = MakeBody(m.w, "Rock", {0, 0}, 0, "Enemy");
    LogLines log;
    m.Touch(*rock);
    EXPECT_EQ(m.listener->calls, Calls{"TakeDamage:1"});
    // A match that found nobody to hurt doesn't use up the guard, so the enemy touched below can
    // still be hit.
    EXPECT_FALSE(m.weapon->appliedDamage);
    EXPECT_TRUE(log.Has("COLLISION"));
    EXPECT_TRUE(
        log.Has("CombatMeeleGameObject ApplyDamage try apply damage takeFromTarget: False appliedDamage: False "));
    EXPECT_FALSE(log.Has("CombatMeeleGameObject ApplyDamage TRY TO APPLY"));

    m.Touch(*m.enemy);
    EXPECT_TRUE(log.Has("CombatMeeleGameObject ApplyDamage TRY TO APPLY"));
    EXPECT_TRUE(log.Has("CombatMeeleGameObject TakeDamage TRY TO APPLY"));
}
