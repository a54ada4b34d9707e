// The bundled enemy templates on the hero's test floor: each loads, wakes when seen, runs its
// states without a complaint and dies with its kill counted; the hero's apple hurts them.
#include <gtest/gtest.h>

#include "Engine/Resources/Instantiate.h"
#include "Scripts/CombatSystem2D/OneShootController.h"
#include "Tests/Engine/LogCapture.h"
#include "Tests/Scripts/Enemies/EnemyTestSupport.h"

using namespace enemytest;

namespace {

// Puts the bundled enemy templates into the test world and drives each through its whole life:
// asleep, seen, awake, running its states, hit until dead and counted. A second test lets the hero
// throw an apple at one of them. One world serves the whole loop, so kills are compared with the
// count taken just before each enemy is hit.
class Bestiary : public EnemyTest {
protected:
    // Gives null when the template yields no object or its root has no EnemyBehaviour, so callers
    // assert before using it.
    EnemyBehaviour* Place(const std::string& kind, Vec2 at) {
        Object* o = Instantiate(*world, TemplateRef("Enemies/" + kind), {at.x, at.y, 0});
        return o ? o->GetComponent<EnemyBehaviour>() : nullptr;
    }
};

TEST_F(Bestiary, EveryKindWakesWhenSeenRunsItsStatesAndDiesWithItsKillCounted) {
    struct Kind {
        const char* name;
        bool flies;
    };
    const Kind kinds[] = {{"Slime", false}, {"Goblin", false}, {"Bat", true},     {"Wisp", true},    {"Hawk", true},
                          {"Frog", false},  {"Toad", false},   {"Spider", false}, {"Knight", false}, {"Beetle", false},
                          {"Golem", false}, {"Eye", true},     {"Imp", true}};
    testsupport::ErrorLog errors;
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        EnemyBehaviour* enemy = Place(k.name, {-5, k.flies ? 2.5f : 0});
        ASSERT_NE(enemy, nullptr);
        Handle<EnemyBehaviour> h(enemy);
        EXPECT_EQ(enemy->tag(), "InactiveEnemy");
        EXPECT_GE(enemy->enemyStates.size(), 2u);
        enemy->OnVisible();
        // For these kinds being seen is not enough. After 30 quiet steps the enemy is moved next
        // to the hero, into its probe's reach.
        if (enemy->enemyAwakeMode == EnemyAwakeMode::AwakeByVision) {
            Step(30);
            EXPECT_FALSE(enemy->enemyIsAwake) << "asleep until the hero is near";
            enemy->transform().SetPosition({-1.5f, 0});
        }
        StepSeconds(3);
        // Must hold before the raw pointer is used again, since three seconds of its own states
        // could have removed the enemy.
        ASSERT_TRUE(h);
        EXPECT_TRUE(enemy->enemyIsAwake);
        EXPECT_EQ(enemy->tag(), "Enemy");
        EXPECT_NE(enemy->currentState.get(), nullptr);
        EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
        const int kills = stats().killedInRun;
        // The handle is tested before enemyIsDead, so a removed enemy is never read. Ten hits are
        // the limit for the toughest kind.
        for (int hit = 0; hit < 10 && h && !enemy->enemyIsDead; ++hit) {
            enemy->TakeDamage(1);
            Step(1);
        }
        EXPECT_EQ(stats().killedInRun, kills + 1);
        Step(1);
        EXPECT_FALSE(h) << "gone at death";
    }
}

TEST_F(Bestiary, TheHerosAppleHurtsAnAwakeEnemy) {
    ArmWithApples();
    ASSERT_TRUE(Land());
    Axis("Horizontal", 1);
    // Two steps of walking right leave the hero facing the side where the knight is placed, 4
    // units on.
    Step(2);
    Axis("Horizontal", 0);
    ASSERT_TRUE(Land());
    EnemyBehaviour* knight = Place("Knight", {heroObject->transform().position().x + 4, 0});
    ASSERT_NE(knight, nullptr);
    // Keeps the knight awake whatever the camera sees, as the test is about an awake enemy.
    knight->enemySleepMode = EnemySleepMode::NeverSleep;
    knight->OnVisible();
    Step(2);
    const int before = knight->health;
    // A single apple, so exactly one point of health may go.
    hero->SetApplesNumber(1);
    Tap("PowerUp");
    StepSeconds(0.6f);
    EXPECT_EQ(knight->health, before - 1);
}

}  // namespace
