// Projectiles in flight: the launch, the stall rule, the view and the lifetime; the explosive
// kind's timed row of explosions; explosions that hurt once per contact enter; the hero chaser.
#include <gtest/gtest.h>

#include "Engine/Render/SpriteRenderer.h"
#include "Scripts/CombatSystem2D/BasicProjectileController.h"
#include "Scripts/CombatSystem2D/ExploitableProjectileController.h"
#include "Scripts/CombatSystem2D/ExplosionController.h"
#include "Scripts/CombatSystem2D/FireEffect.h"
#include "Scripts/CombatSystem2D/PlayerChaserProjectile.h"
#include "Scripts/CombatSystem2D/TargetChaser.h"
#include "Tests/Scripts/Hero/HeroTestSupport.h"
#include "Tests/Scripts/Ranged/RangedTestSupport.h"

using namespace rangedtest;

namespace {
using Calls = std::vector<std::string>;
}

// Launches projectiles, explosions and chasers into a small world and steps it, checking speed,
// heading, damage and lifetime. MakeFlying builds a projectile and lets a callback set its fields,
// Shoot gives it its velocity, and ApplyDamage or OnInvisible is called by hand where a test wants
// a hit or the loss of view at a chosen moment. Handles watch for removal: they turn false once
// the object is gone, while the raw pointer next to them must no longer be used.
TEST_F(RangedTest, ALaunchBelowTheStallSpeedRemovesTheProjectileUnlessItSurvivesZeroSpeed) {
    struct Case {
        const char* name;
        Vec2 velocity;
        bool notDestroyOnZeroSpeed;
        bool alive;                // after the launch frame
        bool aliveAfterInvisible;  // after leaving the view
    };
    // Speed decides, not direction: (0, 6) has no x and still flies, while a speed of 0.1 is a
    // stall.
    const Case cases[] = {
        {"stalled", {0.1f, 0}, false, false, false},
        {"stalled but kept", {0.1f, 0}, true, true, true},
        {"flying", {0, 6}, false, true, false},
        {"flying and kept", {-6, 0}, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* shot = MakeFlying<TargetChaser>(
            "Shot", {0, 0}, [&](TargetChaser& p) { p.notDestroyOnZeroSpeed = c.notDestroyOnZeroSpeed; });
        Handle<TargetChaser> handle = shot;
        shot->Shoot(c.velocity);
        Step();
        ASSERT_EQ(static_cast<bool>(handle), c.alive);
        if (!c.alive) continue;
        EXPECT_EQ(shot->GetComponent<Rigidbody2D>()->velocity(), c.velocity);
        shot->OnInvisible();
        Step();
        EXPECT_EQ(static_cast<bool>(handle), c.aliveAfterInvisible);
        if (handle) world->DestroyNow(&handle->gameObject());
    }
}

TEST_F(RangedTest, ALeftwardsLaunchFacesAlongThePathAndFlipsTheArt) {
    struct Case {
        const char* name;
        Vec2 velocity;
        bool canFlipX, canFlipY;
        // Added to the heading when the launch goes left: 180 + 180 wraps to 0. The rightward row
        // has 180 too and keeps its plain 45.
        float deltaAngle;
        float heading;
        bool flipX, flipY;
    };
    const Case cases[] = {
        {"left, flipped upright", {-5, 0}, false, true, 0, 180, false, true},
        {"left, mirrored and turned back", {-5, 0}, true, false, 180, 0, true, false},
        {"right: no flip, no extra angle", {3, 3}, true, true, 180, 45, false, false},
        {"down-left, no flips", {-3, -3}, false, false, 0, 225, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* shot = MakeFlying<TargetChaser>("Shot", {0, 0}, [&](TargetChaser& p) {
            p.canFlipX = c.canFlipX;
            p.canFlipY = c.canFlipY;
            p.deltaAngle = c.deltaAngle;
        });
        // The renderer sits on a child made after the projectile, so Shoot has to reach the art
        // below its own object.
        auto* art = world->CreateObject("Art", &shot->gameObject())->AddComponent<SpriteRenderer>();
        // No Step follows: heading and flips are set inside Shoot.
        shot->Shoot(c.velocity);
        EXPECT_NEAR(WrapAngle(shot->transform().eulerAngles().z), c.heading, 1e-3f);
        EXPECT_EQ(art->flipX(), c.flipX);
        EXPECT_EQ(art->flipY(), c.flipY);
        world->DestroyNow(&shot->gameObject());
    }
}

TEST_F(RangedTest, AProjectileGoesWhenItsTimeIsUpButAHitStopsItAndItsCountdown) {
    auto setUp = [](ProjectileGameObject& p) { p.autoDesactivationDelay = 0.5f; };
    Handle<BasicProjectileController> timed = MakeFlying<BasicProjectileController>("Timed", {0, 0}, setUp);
    Handle<TargetChaser> stopped = MakeFlying<TargetChaser>("Stopped", {0, 5}, setUp);
    timed->Shoot({4, 0});
    stopped->Shoot({4, 0});
    // Far from both paths, so no contact happens; it serves as the argument of the hand-made hit.
    Object* wall = MakeBody(*world, "Wall", {50, 50}, 9, "Enemy");
    stopped->targetTags = {"Enemy"};
    StepSeconds(0.25f);
    // Half of the 0.5 s countdown has run. The hit zeroes the speed and ends the countdown, and
    // the chaser does not count as stalled although it now stands still.
    stopped->ApplyDamage(*wall);
    EXPECT_EQ(stopped->GetComponent<Rigidbody2D>()->velocity(), (Vec2{0, 0}));
    // 0.45 s since the launch, still inside the 0.5; the next wait takes it to 0.55.
    StepSeconds(0.2f);
    EXPECT_TRUE(timed);
    StepSeconds(0.1f);
    EXPECT_FALSE(timed);
    StepSeconds(2);
    ASSERT_TRUE(stopped);  // only leaving the view removes it now
    stopped->OnInvisible();
    Step();
    EXPECT_FALSE(stopped);
}

TEST_F(RangedTest, ABasicProjectileGoesOnItsFirstHitAndWhenItStallsInFlight) {
    Object* enemy = MakeBody(*world, "Enemy", {2, 0}, 9, "Enemy");
    auto* hits = enemy->AddComponent<Receiver>();
    Handle<BasicProjectileController> shot =
        MakeFlying<BasicProjectileController>("Shot", {0, 0}, [](BasicProjectileController& p) {
            p.targetTags = {"Enemy"};
            p.damagePoints = 3;
        });
    // At 12 a second the enemy 2 units away is met in under 0.2 s.
    shot->Shoot({12, 0});
    StepSeconds(0.5f);
    EXPECT_FALSE(shot);
    EXPECT_EQ(hits->calls, Calls{"TakeDamage:3"});

    Handle<BasicProjectileController> slowed = MakeFlying<BasicProjectileController>("Slowed", {0, 9});
    slowed->Shoot({5, 0});
    Step(3);
    ASSERT_TRUE(slowed);
    // A speed of about 0.14, non-zero but a stall; the rule is applied in flight too, not just at
    // the launch.
    slowed->GetComponent<Rigidbody2D>()->SetVelocity({0.1f, 0.1f});
    Step(2);
    EXPECT_FALSE(slowed);
}

TEST_F(RangedTest, ThreePivotsExplodeOneAfterAnotherAndTheProjectileGoesAfterTheLast) {
    // The delay of 5 s keeps all three blasts alive to the end, as the loop below counts them.
    WriteTemplate("Test/Blast", R"({ "name": "Blast", "components": [
        { "type": "ExplosionController", "fields": { "autoDesactivateDelay": 5 } } ] })");
    auto* bomb = MakeFlying<ExploitableProjectileController>("Bomb", {0, 0}, [](ExploitableProjectileController& p) {
        p.explosionPrefab = TemplateRef("Test/Blast");
        p.targetTags = {"Enemy"};
    });
    for (float x : {1.f, 2.f, 3.f}) {
        Object* pivot = world->CreateObject("Pivot", &bomb->gameObject());
        pivot->transform().SetLocalPosition({x, 0, 0});
        bomb->pivots.push_back(pivot);
    }
    Handle<ExploitableProjectileController> handle = bomb;
    bomb->Shoot({6, 0});
    Object* enemy = MakeBody(*world, "Enemy", {40, 40}, 9, "Enemy");
    Step(6);
    const double hitAt = now();
    bomb->ApplyDamage(*enemy);
    bomb->ApplyDamage(*enemy);  // a second hit does not start a second row
    EXPECT_TRUE(bomb->beginExplosion);

    std::vector<double> explodedAt;
    std::vector<float> explodedX;
    double goneAt = -1;
    // Gives up after 60 frames; goneAt then stays -1 and fails its check.
    for (int frame = 0; frame < 60 && goneAt < 0; ++frame) {
        Step();
        const auto blasts = All<ExplosionController>();
        while (explodedAt.size() < blasts.size()) {
            explodedAt.push_back(now() - hitAt);
            // Read on the frame the blast appears: one unit between pivots plus 6 * 0.1 = 0.6 of
            // flight puts the second about 1.6 past the first.
            explodedX.push_back(blasts[explodedAt.size() - 1]->transform().position().x);
        }
        if (!handle) goneAt = now() - hitAt;
    }
    ASSERT_EQ(explodedAt.size(), 3u);
    const double frameStep = 1.0 / 60;
    // First blast 0.2 s after the hit, then one each 0.1 s, and the bomb goes 0.1 s after the
    // last; a frame of slack covers rounding to frames.
    EXPECT_NEAR(explodedAt[0], 0.2, frameStep);
    EXPECT_NEAR(explodedAt[1], 0.3, frameStep);
    EXPECT_NEAR(explodedAt[2], 0.4, frameStep);
    EXPECT_NEAR(goneAt, 0.5, frameStep);
    // The pivots ride on the flying bomb, so each blast is further on than the last pivot offset alone.
    EXPECT_GT(explodedX[1] - explodedX[0], 1.5f);
}

TEST_F(RangedTest, AnExplosiveProjectileWithoutAnExplosionJustDisappears) {
    auto* bomb = MakeFlying<ExploitableProjectileController>("Bomb", {0, 0});
    Handle<ExploitableProjectileController> handle = bomb;
    Object* enemy = MakeBody(*world, "Enemy", {40, 40}, 9, "Enemy");
    // Neither a prefab nor pivots are set, so nothing explodes; the bomb still lingers after the
    // hit and goes between 0.15 and 0.25 s.
    bomb->ApplyDamage(*enemy);
    StepSeconds(0.15f);
    EXPECT_TRUE(handle);
    StepSeconds(0.1f);
    EXPECT_FALSE(handle);
    EXPECT_TRUE(All<ExplosionController>().empty());
}

TEST_F(RangedTest, AnExplosionHurtsOncePerContactEnterNotEveryFrame) {
    Object* blast = Make(*world, "Blast", {0, 0}, 14);
    AddBox(blast, {3, 3}, true);
    auto* explosion = blast->AddComponent<ExplosionController>();
    explosion->autoDesactivateDelay = 10;
    explosion->targetDamageTags = {"Player"};
    explosion->damagePoints = 2;
    Object* hero = MakeBody(*world, "Hero", {0.5f, 0}, 8, "Player");
    auto* hits = hero->AddComponent<Receiver>();
    Object* bystander = MakeBody(*world, "Bystander", {-0.5f, 0}, 9, "Enemy");
    auto* spared = bystander->AddComponent<Receiver>();
    Step(30);
    EXPECT_EQ(hits->calls, Calls{"TakeDamage:2"});
    // Well outside the blast's box, and the frames after it let the contact end; coming back is a
    // new enter and hurts again.
    hero->transform().SetPosition({8, 0});
    Step(5);
    hero->transform().SetPosition({0, 0.5f});
    Step(5);
    EXPECT_EQ(hits->calls, (Calls{"TakeDamage:2", "TakeDamage:2"}));
    EXPECT_TRUE(spared->calls.empty());
}

TEST_F(RangedTest, AnExplosionAndAFlameGoAfterTheirTime) {
    Handle<ExplosionController> blast = Make(*world, "Blast", {0, 0})->AddComponent<ExplosionController>();
    Handle<FireEffect> flame;
    {
        // Construction stays open while the fields are set, so the flame starts with this
        // growSpeed and lifetime rather than its defaults.
        world->BeginConstruction();
        Object* o = Make(*world, "Fire", {0, 0});
        FireEffect* f = o->AddComponent<FireEffect>();
        f->growSpeed = 6;  // from 1 to 2 in a sixth of a second
        f->aliveDuration = 0.5f;
        flame = f;
        world->EndConstruction();
    }
    StepSeconds(0.1f);
    EXPECT_GT(flame->transform().localScale().y, 1.2f);
    StepSeconds(0.2f);
    ASSERT_TRUE(flame);
    EXPECT_GE(flame->currentScaleY, 2.f);
    EXPECT_NEAR(flame->transform().localScale().y, flame->currentScaleY, 1e-5f);
    EXPECT_TRUE(blast);
    // 1.05 s in all; both were still there at 0.3.
    StepSeconds(0.75f);
    EXPECT_FALSE(blast);
    EXPECT_FALSE(flame);
}

namespace {

// The hero stands at (0, 0.5) on the fixture's ground; chasers are made to its right and above.
class HeroChaser : public herotest::HeroTest {
protected:
    PlayerChaserProjectile* MakeChaser(Vec2 at, bool goUp) {
        world->BeginConstruction();
        Object* o = world->CreateObject("Chaser");
        o->transform().SetPosition(at);
        o->AddComponent<Rigidbody2D>()->SetGravityScale(0);
        auto* chaser = o->AddComponent<PlayerChaserProjectile>();
        chaser->goUp = goUp;
        // 0 means no lifetime, so the chaser outlasts the wait for its attack.
        chaser->autoDesactivationDelay = 0;
        world->EndConstruction();
        return chaser;
    }
};

}  // namespace

TEST_F(HeroChaser, RisesUntilItsAttackThenHomesInOnTheHero) {
    PlayerChaserProjectile* chaser = MakeChaser({6, 3}, true);
    chaser->Attack(1);
    // Half of the attack's delay of 1 s, so it still rises, at 2 a second.
    Step(30);
    EXPECT_TRUE(chaser->goUp);
    EXPECT_NEAR(chaser->GetComponent<Rigidbody2D>()->velocity().y, 2, 1e-4f);
    // 62 frames in all, just past the 1 s delay: 3 + 2 * 1 = 5 in height.
    Step(32);
    EXPECT_FALSE(chaser->goUp);  // the attack cleared the rise before its own two seconds
    EXPECT_TRUE(chaser->launching);
    EXPECT_NEAR(chaser->transform().position().y, 5, 0.1f);
    Step(2);
    const Vec2 v = chaser->GetComponent<Rigidbody2D>()->velocity();
    EXPECT_NEAR(v.Length(), 10, 1e-3f);
    const Vec2 toHero = (heroObject->transform().position().xy() - chaser->transform().position().xy()).Normalized();
    // A dot product above 0.99 allows about 8 degrees off the line to the hero.
    EXPECT_GT(Vec2::Dot(v.Normalized(), toHero), 0.99f);
}

TEST_F(HeroChaser, KeepsItsHeadingOnceTheHeroIsGone) {
    // At the hero's own height, so the chase runs straight left at its speed of 10.
    PlayerChaserProjectile* chaser = MakeChaser({6, 0.5f}, false);
    chaser->Attack();
    Step(2);
    const Vec2 before = chaser->GetComponent<Rigidbody2D>()->velocity();
    EXPECT_NEAR(before.x, -10, 1e-3f);
    world->DestroyNow(heroObject);
    // With no target left nothing steers the chaser, so the last velocity must stay as it was.
    Step(3);
    EXPECT_EQ(chaser->GetComponent<Rigidbody2D>()->velocity(), before);
}
