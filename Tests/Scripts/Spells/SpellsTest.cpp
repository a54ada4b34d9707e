// Spells and summons: the summoners' timing and guard, the summoned danger's
// harmless warning and its place on the enemy nearest the hero, the area spell
// turned the caster's way, and the summoned projectiles told to attack.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Scripts/CombatSystem2D/CommonSpell.h"
#include "Scripts/CombatSystem2D/PlayerChaserProjectile.h"
#include "Scripts/CombatSystem2D/ProjectileGameObject.h"
#include "Scripts/CombatSystem2D/RotateToTarget.h"
#include "Scripts/CombatSystem2D/SpellActivatorController.h"
#include "Scripts/CombatSystem2D/SpellSummonController.h"
#include "Scripts/CombatSystem2D/SummonObjectController.h"
#include "Scripts/CombatSystem2D/SummonPoints.h"
#include "Scripts/CombatSystem2D/SummonProjectilesController.h"
#include "Tests/Scripts/Ranged/RangedTestSupport.h"

using namespace rangedtest;

namespace {

using Calls = std::vector<std::string>;

// A danger that lives until the test ends, with a trigger box to hurt through.
constexpr const char* kSpike = R"({ "name": "Spike", "layer": 14, "components": [
    { "type": "BoxCollider2D", "fields": { "size": [1, 1], "isTrigger": true } },
    { "type": "SummonObjectController", "fields": { "aliveDuration": 30, "feedbackDuration": 0.5 } } ] })";

// Ranged fixture with a builder for the places a summoner uses.
class Summons : public RangedTest {
public:
    SummonPoints* MakePoints(const std::vector<Vec2>& at) {
        Object* o = world->CreateObject("Points");
        for (std::size_t i = 0; i < at.size(); ++i) {
            Object* p = world->CreateObject("P" + std::to_string(i), o);
            p->transform().SetPosition(at[i]);
        }
        // Added after the children, so the points are already in place when the component is
        // created. An empty list gives a component without points.
        return o->AddComponent<SummonPoints>();
    }
};

}  // namespace

TEST_F(Summons, FourPointsHalfASecondApartAreBusyUntilTwoSecondsAndIgnoreAnAttackMeanwhile) {
    WriteTemplate("Test/Spike", kSpike);
    auto* summoner = world->CreateObject("Summoner")->AddComponent<SpellSummonController>();
    summoner->summonPoints = MakePoints({{0, 0}, {2, 0}, {4, 0}, {6, 0}});
    summoner->summonObjectPrefab = TemplateRef("Test/Spike");
    summoner->shootRate = 0.5f;
    summoner->targetTags = {"Player"};
    summoner->damagePoints = 3;

    std::vector<double> madeAt;
    // Gives the current time to each summoned object not yet timed. It compares counts, so it
    // relies on the spikes outliving the test: one that vanished would hide a new one.
    auto record = [&] {
        const auto made = All<SummonObjectController>();
        while (madeAt.size() < made.size()) madeAt.push_back(now());
    };
    const double start = now();
    summoner->Attack();
    // The first spike appears inside Attack itself, before any frame, which gives the entry at 0.
    record();
    for (int frame = 1; frame <= 150; ++frame) {  // 2.5 s
        Step();
        const double t = now() - start;
        // Frame 72 at sixty frames a second; the tolerance absorbs rounding in the clock, so
        // exactly one frame matches.
        if (std::abs(t - 1.2) < 1e-6) summoner->Attack();  // ignored: the sequence runs
        // Four points at 0.5 s each keep the summoner busy for 2.0 s, including the wait after the
        // last spike at 1.5. On this frame it is free again, and the new attack makes the spikes
        // at 2.0 and 2.5.
        if (std::abs(t - 2.0) < 1e-6) {
            EXPECT_FALSE(summoner->IsShooting());
            summoner->Attack();
        }
        if (t < 2.0 - 1e-6) {
            EXPECT_TRUE(summoner->IsShooting()) << "at " << t;
        }
        record();
    }
    // Had the attack at 1.2 been accepted, extra or shifted times would show up here, so the exact
    // list also proves that it was ignored.
    const std::vector<double> expected = {0, 0.5, 1.0, 1.5, 2.0, 2.5};
    ASSERT_EQ(madeAt.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(madeAt[i] - start, expected[i], 1e-6) << i;
    const auto made = All<SummonObjectController>();
    // Points are used in the order they were made: the second spike stands on the second point.
    EXPECT_EQ(made[1]->transform().position().xy(), (Vec2{2, 0}));
    EXPECT_EQ(made[0]->targetTags, Calls{"Player"});
    EXPECT_EQ(made[0]->damagePoints, 3);
}

TEST_F(Summons, APointlessSummonerGoesIdleAtOnce) {
    auto* summoner = world->CreateObject("Summoner")->AddComponent<SpellSummonController>();
    // A points component with nothing in it; the second summoner below has no points component set
    // at all. Both must end up idle, not stay busy with an empty sequence.
    summoner->summonPoints = MakePoints({});
    summoner->Attack();
    EXPECT_FALSE(summoner->IsShooting());
    auto* unpointed = world->CreateObject("Unpointed")->AddComponent<SummonProjectilesController>();
    unpointed->Attack();
    EXPECT_FALSE(unpointed->IsShooting());
}

TEST_F(Summons, ASummonedObjectIsHarmlessDuringItsWarningEvenWithTheHeroInIt) {
    Object* hero = MakeBody(*world, "Hero", {0, 0}, 8, "Player");
    auto* hits = hero->AddComponent<Receiver>();
    Handle<Object> warning, spell;
    SummonObjectController* summon = nullptr;
    {
        // Between Begin and EndConstruction the new components do not wake yet, so the fields and
        // child objects set below are in place when the summon starts its warning.
        world->BeginConstruction();
        Object* o = Make(*world, "Summon", {0, 0}, 14);
        AddBox(o, {1, 1}, true);
        warning = world->CreateObject("Warning", o);
        spell = world->CreateObject("Spell", o);
        summon = o->AddComponent<SummonObjectController>();
        summon->feedbackDuration = 0.5f;
        summon->aliveDuration = 1;
        summon->feedBackEffectObject = warning;
        summon->spellObject = spell;
        summon->InitializeComponent({"Player"}, {}, 2);
        world->EndConstruction();
    }
    // A handle turns empty when its object is destroyed, so it can still be tested at the end,
    // when a raw pointer would dangle.
    Handle<SummonObjectController> alive = summon;
    // Just short of the 0.5 s warning: the hero stands in the box the whole time and must not have
    // been hurt.
    StepSeconds(0.45f);
    EXPECT_TRUE(hits->calls.empty());
    EXPECT_TRUE(warning->activeSelf());
    EXPECT_FALSE(spell->activeSelf());
    StepSeconds(0.15f);
    // An assertion, because front() on an empty list would be undefined.
    ASSERT_FALSE(hits->calls.empty());
    EXPECT_EQ(hits->calls.front(), "TakeDamage:2");
    EXPECT_FALSE(warning->activeSelf());
    EXPECT_TRUE(spell->activeSelf());
    // Brings the total to 1.6 s, past the 0.5 s warning plus the 1 s of life.
    StepSeconds(1.0f);
    EXPECT_FALSE(alive);  // gone aliveDuration after it struck
}

TEST_F(Summons, PutInNearestEnemyPicksTheEnemyNearestTheHeroNotItself) {
    Make(*world, "Hero", {10, 0}, 8, "Player");
    Make(*world, "NearTheSummon", {1, 0}, 9, "Enemy");
    // About 2.24 units from the hero at (10, 0), while NearTheSummon is 9 away from him though
    // only 1 from the summon. Asleep stands on the hero himself, but its tag is not "Enemy", so it
    // does not count.
    Make(*world, "NearTheHero", {8, 1}, 9, "Enemy");
    Make(*world, "Asleep", {10, 0}, 9, "InactiveEnemy");
    world->BeginConstruction();
    Object* o = Make(*world, "Summon", {0, 0});
    o->AddComponent<SummonObjectController>()->putInNearestEnemy = true;
    world->EndConstruction();
    // No frame is stepped first: the move is over by the time construction ends.
    EXPECT_EQ(o->transform().position().xy(), (Vec2{8, 1}));

    // Without enemies it stays where it was made.
    world = std::make_unique<World>();
    // The new world starts empty, so the hero is made again; objects of the old world, such as o,
    // are gone.
    Make(*world, "Hero", {10, 0}, 8, "Player");
    world->BeginConstruction();
    Object* lone = Make(*world, "Lone", {3, 2});
    lone->AddComponent<SummonObjectController>()->putInNearestEnemy = true;
    world->EndConstruction();
    EXPECT_EQ(lone->transform().position().xy(), (Vec2{3, 2}));
}

TEST_F(Summons, SummonedProjectilesAreArmedAndToldToAttackAfterTheirDelay) {
    WriteTemplate("Test/Orb", R"({ "name": "Orb", "components": [
        { "type": "Rigidbody2D", "fields": { "gravityScale": 0 } },
        { "type": "PlayerChaserProjectile", "fields": { "autoDesactivationDelay": 0 } } ] })");
    auto* summoner = world->CreateObject("Summoner")->AddComponent<SummonProjectilesController>();
    summoner->summonPoints = MakePoints({{0, 3}, {2, 3}});
    summoner->summonObjectPrefab = TemplateRef("Test/Orb");
    summoner->shootRate = 0.5f;
    summoner->projectileAttackDelay = 1;
    summoner->targetTags = {"Player"};
    summoner->Attack();
    Step();
    auto orbs = All<ProjectileGameObject>();
    ASSERT_EQ(orbs.size(), 1u);
    EXPECT_EQ(orbs[0]->targetTags, Calls{"Player"});
    // About 0.92 s in: the second orb appeared at 0.5 s.
    StepSeconds(0.9f);
    ASSERT_EQ(All<ProjectileGameObject>().size(), 2u);
    // Each leaves a second after it appeared: the first at 1.0, the second at 1.5.
    StepSeconds(0.2f);
    auto chasers = All<PlayerChaserProjectile>();
    ASSERT_EQ(chasers.size(), 2u);
    // About 1.12 s in, so only the first orb's delay is over; the next wait leads to about 1.62 s,
    // past the second's 1.5.
    EXPECT_TRUE(chasers[0]->launching);
    EXPECT_FALSE(chasers[1]->launching);
    StepSeconds(0.5f);
    EXPECT_TRUE(chasers[1]->launching);
}

TEST_F(RangedTest, AnAreaSpellIsArmedAtCreationAndSwitchedOnFacingTheCaster) {
    Object* caster = Make(*world, "Caster", {0, 0});
    caster->transform().SetEulerAngles({0, 180, 0});
    Object* spellObject = world->CreateObject("Spell", caster);
    Object* part = world->CreateObject("Flame", spellObject);
    // Given no tags or damage here, so the values checked below can only have come from the
    // activator. It sits under the spell object before the activator wakes, which is how it comes
    // to be among its impls.
    auto* flame = part->AddComponent<CommonSpell>();
    world->BeginConstruction();
    auto* activator = world->CreateObject("Activator", caster)->AddComponent<SpellActivatorController>();
    activator->spellHolder = spellObject;
    activator->weaponHolder = caster;
    activator->targetTags = {"Player"};
    activator->damagePoints = 4;
    world->EndConstruction();
    EXPECT_FALSE(spellObject->activeSelf());
    EXPECT_EQ(flame->damagePoints, 4);
    EXPECT_EQ(flame->targetTags, Calls{"Player"});
    ASSERT_EQ(activator->impls.size(), 1u);

    // As the caster's child the spell would already face 180 degrees; turning it to 0 first means
    // the angle below must come from Attack.
    spellObject->transform().SetEulerAngles({0, 0, 0});
    activator->Attack();
    EXPECT_TRUE(spellObject->activeSelf());
    EXPECT_NEAR(spellObject->transform().eulerAngles().y, 180, 1e-3f);

    auto* bare = world->CreateObject("Bare")->AddComponent<SpellActivatorController>();
    bare->Attack();  // no spell: nothing to do, nothing breaks
}

TEST_F(RangedTest, RotateToTargetSnapsAtCreationThenFollowsOnlyOnceActiveWithinItsLimits) {
    // Straight above the turret, hence the 90 degrees expected after the snap.
    Object* hero = Make(*world, "Hero", {0, 5}, 8, "Player");
    world->BeginConstruction();
    Object* turret = Make(*world, "Turret", {0, 0});
    auto* aim = turret->AddComponent<RotateToTarget>();
    aim->activationDelay = 0.5f;
    aim->speed = 60;  // all the way within one frame
    world->EndConstruction();
    EXPECT_NEAR(turret->transform().eulerAngles().z, 90, 1e-3f);
    EXPECT_NEAR(aim->initialRotation, 0, 1e-3f);
    hero->transform().SetPosition({5, 0});
    // The two waits of 0.3 s fall on either side of the 0.5 s activation delay.
    StepSeconds(0.3f);
    EXPECT_NEAR(turret->transform().eulerAngles().z, 90, 1e-3f) << "not active yet";
    StepSeconds(0.3f);
    // An angle just below 360 has to count as near 0: 359.8 plus 1 wraps to 0.8, and taking the 1
    // off again gives -0.2.
    EXPECT_NEAR(WrapAngle(turret->transform().eulerAngles().z + 1) - 1, 0, 0.5f);
    // The hero at (5, 0) calls for 0 degrees, which lies outside 30 to 60, so the turret stops at
    // the nearer end.
    aim->minRotatation = 30;
    aim->maxRotatation = 60;
    Step(2);
    EXPECT_NEAR(turret->transform().eulerAngles().z, 30, 0.5f) << "held at its lower limit";
    aim->GameRestarted();
    // The restart goes back to initialRotation even though 0 lies below the lower limit still set.
    EXPECT_NEAR(turret->transform().eulerAngles().z, 0, 1e-3f);
    EXPECT_FALSE(aim->active);
}
