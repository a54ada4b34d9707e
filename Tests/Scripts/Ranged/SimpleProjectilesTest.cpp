// The simpler flying things: thrown projectiles that act once on a target layer and burst on a
// block layer, the purple potion's row, self-moving projectiles and chasers, physics bullets, and
// thrown objects that come back to their start.
#include <gtest/gtest.h>

#include "Scripts/CombatSystem2D/BluePotionProjectile.h"
#include "Scripts/CombatSystem2D/BulletController.h"
#include "Scripts/CombatSystem2D/CrashEffect.h"
#include "Scripts/CombatSystem2D/FireBallProjectile.h"
#include "Scripts/CombatSystem2D/FireThrowable.h"
#include "Scripts/CombatSystem2D/Projectiles/ProjectileChaserController.h"
#include "Scripts/CombatSystem2D/Projectiles/ProjectileController.h"
#include "Scripts/CombatSystem2D/PurplePotionProjectile.h"
#include "Scripts/CombatSystem2D/RollingProjectile.h"
#include "Scripts/CombatSystem2D/ThrowableObject.h"
#include "Tests/Scripts/Ranged/RangedTestSupport.h"

using namespace rangedtest;

namespace {
using Calls = std::vector<std::string>;

// A bit of debris that stays long enough to be counted.
constexpr const char* kPuff = R"({ "name": "Puff", "components": [
    { "type": "CrashEffect", "fields": { "autoDestroyDelay": 10 } } ] })";

// Sets one bit per layer number: {9} gives 512, and {9, 10} gives 512 + 1024 = 1536. Layer numbers
// must lie between 0 and 31 for the shift to be valid.
LayerMask Layers(std::initializer_list<int> layers) {
    LayerMask m;
    for (int l : layers) m.value |= 1u << l;
    return m;
}

}  // namespace

TEST_F(RangedTest, AThrownProjectileActsOnceOnATargetLayerAndBurstsWithoutActingOnABlockLayer) {
    WriteTemplate("Test/Puff", kPuff);
    struct Case {
        const char* name;
        int layer;
        Calls damage;
        bool gone;
        std::size_t puffs;
    };
    // The masks set below hold layer 9 as target and layer 10 as block, so layer 12 stands for
    // anything in neither.
    const Case cases[] = {
        {"target layer: acts, bursts", 9, {"TakeDamage:4"}, true, 1},
        {"block layer: bursts, no action", 10, {}, true, 1},
        {"neither: flies on", 12, {}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* ball = MakeFlying<FireBallProjectile>("FireBall", {0, 0}, [](FireBallProjectile& p) {
            p.targetLayerMask = Layers({9});
            p.blockMask = Layers({10});
            p.damagePoints = 4;
            p.mainExplosionEffect = TemplateRef("Test/Puff");
        });
        // The raw pointer may dangle once the projectile is destroyed; the handle turns false
        // instead, which is how the test sees that it has gone.
        Handle<FireBallProjectile> handle = ball;
        Object* other = MakeBody(*world, "Other", {5, 5}, c.layer, "Enemy");
        auto* hits = other->AddComponent<Receiver>();
        // The contact is handed in directly, with the other body standing apart at (5, 5), so the
        // outcome does not hang on movement or overlap.
        ball->OnTriggerEnter2D(ContactWith(*other, true));
        // A second target contact in the same frame does not act again.
        if (c.layer == 9) ball->OnTriggerEnter2D(ContactWith(*other, true));
        // Read before any frame is stepped: the damage has to land inside the contact call, while
        // the projectile's removal is checked only after a step.
        EXPECT_EQ(hits->calls, c.damage);
        Step();
        EXPECT_EQ(!handle, c.gone);
        EXPECT_EQ(All<CrashEffect>().size(), c.puffs);
        // These puffs are set to last 10 seconds, so they must be cleared by hand or the next row
        // would count them too.
        for (CrashEffect* puff : All<CrashEffect>()) world->DestroyNow(&puff->gameObject());
        if (handle) world->DestroyNow(&handle->gameObject());
        world->DestroyNow(other);
    }
}

TEST_F(RangedTest, AThrowIsAnImpulseAndTurnsTheProjectileAlongIt) {
    auto* potion = MakeFlying<BluePotionProjectile>("Potion", {0, 0});
    // A mass other than 1 tells an impulse from a velocity that is simply set: -4 / 2 gives the -2
    // expected below, where a set velocity would give -4.
    potion->GetComponent<Rigidbody2D>()->SetMass(2);
    potion->ApplyForce({-4, 4});
    EXPECT_EQ(potion->projectileForce, (Vec2{-4, 4}));
    // Left and up in equal parts, (-4, 4), points at 135 degrees.
    EXPECT_NEAR(WrapAngle(potion->transform().eulerAngles().z), 135, 1e-3f);
    Step();
    EXPECT_NEAR(potion->GetComponent<Rigidbody2D>()->velocity().x, -2, 1e-3f);
}

TEST_F(RangedTest, ThePurplePotionsRowRunsAwayFromTheThrowerAfterThePotionHasGone) {
    WriteTemplate("Test/Puff", kPuff);
    Handle<PurplePotionProjectile> potion;
    Handle<Object> art;
    {
        // Built by hand instead of with MakeFlying, because the Art child has to exist before the
        // component is added. The fields are filled in before construction ends, ahead of the
        // creation calls.
        world->BeginConstruction();
        Object* o = Make(*world, "Potion", {4, 1}, 17);
        o->AddComponent<Rigidbody2D>()->SetGravityScale(0);
        // Never assigned to the potion by the test, yet it is expected to be hidden as soon as the
        // potion hits.
        art = world->CreateObject("Art", o);
        auto* p = o->AddComponent<PurplePotionProjectile>();
        p->targetLayerMask = Layers({9});
        p->delta = 1.5f;
        p->explosions = {TemplateRef("Test/Puff"), TemplateRef("Test/Puff"), TemplateRef("Test/Puff")};
        potion = p;
        world->EndConstruction();
    }
    potion->ApplyForce({-3, 0});
    // Placed far off at (20, 20), so a row that started from the enemy instead of the potion would
    // fail the position checks.
    Object* enemy = MakeBody(*world, "Enemy", {20, 20}, 9, "Enemy");
    const double hitAt = now();
    potion->TryToDestroy(9, *enemy);
    EXPECT_FALSE(art->activeSelf());
    // Copied now because the potion is gone after the next step. No frame has run yet, so x is
    // still 4.
    const Vec3 p = potion->transform().position();
    Step();
    EXPECT_FALSE(potion);

    std::vector<double> at;
    std::vector<float> x;
    // 60 frames are one second, enough for the last explosion, due 0.6 s after the hit.
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        const auto puffs = All<CrashEffect>();
        // Records each puff on the first frame it is seen. The time is pushed first, so at.size()
        // - 1 is then the index of that same puff. The puffs outlive the loop, so the list only
        // grows.
        while (at.size() < puffs.size()) {
            at.push_back(now() - hitAt);
            x.push_back(puffs[at.size() - 1]->transform().position().x);
        }
    }
    // The loop below indexes three entries, so any other count has to stop the test here.
    ASSERT_EQ(at.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        // Due at 0.2, 0.4 and 0.6 s, give or take one frame.
        EXPECT_NEAR(at[i], 0.2 * (i + 1), 1.0 / 60);
        // The throw went left, so the row steps by -1.5 from the potion's place: x = 4, 2.5 and 1.
        EXPECT_NEAR(x[i], p.x - 1.5f * i, 1e-4f);
    }
}

TEST_F(RangedTest, ARollingBallKeepsItsPaceTheWayItWasThrown) {
    auto* ball = MakeFlying<RollingProjectile>("Ball", {0, 0}, [](RollingProjectile& p) { p.speed = 5; });
    // MakeFlying turned gravity off; it is back on here so that the fall can be told apart from
    // the kept horizontal pace.
    ball->GetComponent<Rigidbody2D>()->SetGravityScale(1);
    Step(3);
    EXPECT_EQ(ball->GetComponent<Rigidbody2D>()->velocity().x, 0);  // not thrown yet
    ball->ApplyForce({-1, 2});
    Step(10);
    const Vec2 v = ball->GetComponent<Rigidbody2D>()->velocity();
    // The throw gives only the direction, left, and the speed field gives the size: an x of -1
    // becomes -5.
    EXPECT_NEAR(v.x, -5, 1e-4f);
    EXPECT_LT(v.y, 2);  // falling as it will
}

TEST_F(RangedTest, BulletsPassThroughTheHeroBurstOnEnemiesAndHurtDestructibles) {
    WriteTemplate("Test/Puff", kPuff);
    struct Case {
        const char* name;
        std::string tag;
        bool receiver;
        bool effect;
        Calls damage;
        bool gone;
    };
    // All the bodies sit on layer 10, so the tag, and whether there is something to take the
    // damage, are what separate the outcomes.
    const Case cases[] = {
        {"the hero", "Player", true, true, {}, false},
        {"a trap", "Trap", true, true, {}, false},
        {"untagged", "Untagged", true, true, {}, false},
        {"an enemy: bursts, no damage", "Enemy", true, true, {}, true},
        {"a destructible: 1 and bursts", "Destructible", true, true, {"TakeDamage:1"}, true},
        {"a checkpoint: 1 and bursts", "CheckPoint", true, true, {"TakeDamage:1"}, true},
        {"a destructible that cannot be hurt", "Destructible", false, true, {}, false},
        {"the ground, without an effect: still gone", "Ground", true, false, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* bullet = MakeFlying<BulletController>("Bullet", {0, 0}, [&](BulletController& b) {
            if (c.effect) b.explosionEffect = TemplateRef("Test/Puff");
        });
        Handle<BulletController> handle = bullet;
        bullet->Shoot({0, -20});
        // Straight down is 270 degrees, and the turn is already made when Shoot returns.
        EXPECT_NEAR(WrapAngle(bullet->transform().eulerAngles().z), 270, 1e-3f);
        Object* other = MakeBody(*world, "Other", {0, -3}, 10, c.tag);
        // Left null for the row without a receiver; there the bullet has to fly on even though the
        // tag is one it can hurt.
        Receiver* hits = c.receiver ? other->AddComponent<Receiver>() : nullptr;
        // 12 frames at 20 units a second cover 4 units, enough to meet the body 3 units below.
        Step(12);
        if (hits) {
            EXPECT_EQ(hits->calls, c.damage);
        }
        EXPECT_EQ(!handle, c.gone);
        EXPECT_EQ(All<CrashEffect>().size(), c.gone && c.effect ? 1u : 0u);
        // The template asks for 10 seconds, so an effect that has vanished after about a third of
        // a second was shortened by the bullet.
        StepSeconds(0.35f);
        EXPECT_TRUE(All<CrashEffect>().empty());  // the effect is cut short
        if (handle) world->DestroyNow(&handle->gameObject());
        world->DestroyNow(other);
    }
}

TEST_F(RangedTest, ASelfMovingProjectileFliesOnItsOwnAndBurstsWhenItsTimeIsUp) {
    WriteTemplate("Test/Puff", kPuff);
    Handle<Projectiles::ProjectileController> shot;
    {
        // The explosion and the lifetime are set before construction ends. No body is added, so
        // the movement has to come from the component itself.
        world->BeginConstruction();
        auto* p = Make(*world, "Shot", {0, 0})->AddComponent<Projectiles::ProjectileController>();
        p->explosionPrefab = TemplateRef("Test/Puff");
        p->aliveDuration = 0.5f;
        shot = p;
        world->EndConstruction();
    }
    shot->Shoot({0, 6});
    StepSeconds(0.25f);
    // 6 units a second for 0.25 s is 1.5 units.
    EXPECT_NEAR(shot->transform().position().y, 1.5f, 0.05f);
    EXPECT_NEAR(WrapAngle(shot->transform().eulerAngles().z), 90, 1e-3f);
    // Brings the total to 33 frames, or 0.55 s, just past the 0.5 s lifetime.
    StepSeconds(0.3f);
    EXPECT_FALSE(shot);
    ASSERT_EQ(All<CrashEffect>().size(), 1u);
    // The burst belongs where the shot was at 0.5 s: 6 * 0.5 = 3. The tolerance is one and a half
    // frames of travel.
    EXPECT_NEAR(All<CrashEffect>()[0]->transform().position().y, 3, 0.15f);

    // Neither shot nor given a lifetime, so it shows the default motion, and it goes only once it
    // is told that it is out of sight.
    auto* unlimited = Make(*world, "Unlimited", {0, 0})->AddComponent<Projectiles::ProjectileController>();
    Handle<Projectiles::ProjectileController> kept = unlimited;
    StepSeconds(2);
    EXPECT_NEAR(unlimited->transform().position().x, -2, 0.05f);  // one unit a second to the left
    unlimited->OnInvisible();
    Step();
    EXPECT_FALSE(kept);
}

TEST_F(RangedTest, AChaserHomesInOnItsTargetOrFliesOnAndBurstsTwoSecondsAfterLosingIt) {
    WriteTemplate("Test/Puff", kPuff);
    struct Case {
        const char* name;
        std::string tag;  // of the one object it may chase
        float loseAt;     // the target goes then; negative: never
        bool withExplosion;
        Vec2 expectedStop;  // where it bursts, roughly
        double burstAt;
    };
    // The target is 5 units off, reached in 0.5 s at 10 a second. In the last row the chaser has
    // gone 2.5 units, to (1.5, 2), when the target vanishes at 0.25 s. Two more seconds along
    // (0.6, 0.8) add (12, 16), which gives (13.5, 18) at 2.25 s.
    const Case cases[] = {
        {"reaches its target", "Player", -1, true, {3, 4}, 0.5},
        {"nothing has the tag: stays put, bursts after 2 s", "Enemy", -1, true, {0, 0}, 2},
        {"no explosion: still bursts and goes", "Enemy", -1, false, {0, 0}, 2},
        {"the target goes: flies on its last heading", "Player", 0.25f, true, {13.5f, 18}, 2.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Object* target = Make(*world, "Target", {3, 4}, 8, c.tag);
        auto* chaser = Make(*world, "Chaser", {0, 0})->AddComponent<Projectiles::ProjectileChaserController>();
        // Rows that tag the object "Enemy" therefore leave the chaser with nothing to find.
        chaser->targetTagName = "Player";
        if (c.withExplosion) chaser->explosionPrefab = TemplateRef("Test/Puff");
        Handle<Projectiles::ProjectileChaserController> handle = chaser;
        const double start = now();
        // The direction given here is not followed: with no target the chaser stays at the origin
        // instead of going right.
        chaser->Shoot({10, 0});  // the pace is its length: 10 a second
        double burstAt = -1;
        Vec2 lastSeen{};
        // 200 frames are about 3.3 s, longer than the latest burst. Without a burst, burstAt stays
        // at -1 and the time check fails.
        for (int frame = 0; frame < 200 && burstAt < 0; ++frame) {
            // Frames are 1/60 s apart, so the narrow window matches a single frame and the target
            // is destroyed just once.
            if (c.loseAt >= 0 && std::fabs(now() - start - c.loseAt) < 1e-4) world->DestroyNow(target);
            // Read before the step, since the handle may be empty after it.
            lastSeen = handle->transform().position().xy();
            Step();
            if (!handle) burstAt = now() - start;
        }
        EXPECT_NEAR(burstAt, c.burstAt, 0.05);
        // Seen on the frame before the burst: within a step and the arrival distance.
        EXPECT_NEAR(lastSeen.x, c.expectedStop.x, 0.4f);
        EXPECT_NEAR(lastSeen.y, c.expectedStop.y, 0.4f);
        EXPECT_EQ(All<CrashEffect>().size(), c.withExplosion ? 1u : 0u);
        for (CrashEffect* puff : All<CrashEffect>()) world->DestroyNow(&puff->gameObject());
        // Looked up by name because the target pointer is stale in the row that destroyed it.
        if (Object* t = world->Find("Target")) world->DestroyNow(t);
    }
}

TEST_F(RangedTest, AThrownObjectComesBackToItsStartToBeThrownAgain) {
    auto* spike = Make(*world, "Spike", {2, 3})->AddComponent<ThrowableObject>();
    spike->StartMove(MoveTrapDirection::RightUpDiagonal, 6);  // no direction yet: stays put
    Step(10);
    EXPECT_EQ(spike->transform().position().xy(), (Vec2{2, 3}));
    spike->StartMove(MoveTrapDirection::Down, 30);
    Step(10);
    // 30 units a second for 10 frames is 5 units down from y = 3.
    EXPECT_NEAR(spike->transform().position().y, -2, 0.05f);
    spike->StartMove(MoveTrapDirection::LeftDownDiagonal, 30);  // keeps going down
    Step(30);
    EXPECT_FALSE(spike->ableToMove);
    // Compared exactly, unlike the position in flight: it must stand on its start, not merely near
    // it.
    EXPECT_EQ(spike->transform().position().xy(), (Vec2{2, 3}));
}

TEST_F(RangedTest, AFirePotLeavesAFireWhereItLandsAndIsBackAtItsStart) {
    WriteTemplate("Test/Puff", kPuff);
    Object* ground = Make(*world, "Ground", {0, -2}, 10, "Ground");
    AddBox(ground, {10, 1});
    Object* pot = Make(*world, "Pot", {0, 3}, 16);
    // Kinematic, so gravity does not move it and the fall comes from StartMove alone.
    pot->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    AddBox(pot, {0.5f, 0.5f}, true);
    auto* fire = pot->AddComponent<FireThrowable>();
    fire->firePrefab = TemplateRef("Test/Puff");
    fire->StartMove(MoveTrapDirection::Down, 12);
    // The drop from y = 3 to -1.25 takes about 0.35 s at 12 a second, so 40 frames leave time for
    // both the landing and the return.
    Step(40);
    ASSERT_EQ(All<CrashEffect>().size(), 1u);
    // The ground's top is at -2 + 0.5 = -1.5 and the pot's half height is 0.25, so its centre is
    // at -1.25 on touching. The pot moves 0.2 a frame, which the tolerance covers.
    EXPECT_NEAR(All<CrashEffect>()[0]->transform().position().y, -1.25f, 0.3f);
    EXPECT_FALSE(fire->ableToMove);
    EXPECT_EQ(pot->transform().position().xy(), (Vec2{0, 3}));
}
