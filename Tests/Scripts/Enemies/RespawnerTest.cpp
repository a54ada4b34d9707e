// The respawner: one enemy at its place while it is on screen.
#include <gtest/gtest.h>

#include "Scripts/AI/SpawnSystem/Respawner.h"
#include "Scripts/AI/States/Flying/EnemyFlyToPositionState.h"
#include "Tests/Scripts/Enemies/EnemyTestSupport.h"

using namespace enemytest;
using AI::SpawnSystem::Respawner;

namespace {

// Steps the world's clock around a respawner and checks when an enemy is created, sent to a point
// and replaced. The tests call OnVisible and OnInvisible themselves instead of moving a camera.
// SetUp gives them one scene with a 1 s delay before an enemy appears and a 0.5 s wait before it
// is sent off, so step lengths such as 1.05 s and 1.6 s land just past those moments.
class RespawnerTest : public EnemyTest {
protected:
    Respawner* respawner = nullptr;
    Object* point = nullptr;
    void SetUp() override {
        EnemyTest::SetUp();
        WriteTemplate("Enemies/TestBat",
                      {{"name", "TestBat"},
                       {"layer", kEnemyLayer},
                       {"components",
                        {{{"type", "BoxCollider2D"}, {"fields", {{"size", {0.8, 0.8}}, {"isTrigger", true}}}},
                         {{"type", "EnemyController"}, {"fields", {{"enemyAwakeMode", "AlwaysAwake"}}}},
                         {{"type", "AI.States.EnemyIdleState"}},
                         {{"type", "AI.States.EnemyFlyToPositionState"},
                          {"fields", {{"onlyExternExecution", true}, {"speed", 6}}}}}}});
        WriteTemplate("Enemies/TestStone",
                      {{"name", "TestStone"},
                       {"components", {{{"type", "EnemyController"}}, {{"type", "AI.States.EnemyIdleState"}}}}});
        Object* o = world->CreateObject("Respawner");
        o->transform().SetPosition({-8, 3, 5});
        point = world->CreateObject("Point");
        point->transform().SetPosition({-12, 5, 2});
        // The fields are set before construction ends because the respawner flattens its point at
        // creation and needs targetPosition by then.
        world->BeginConstruction();
        respawner = o->AddComponent<Respawner>();
        respawner->enemyPrefab = TemplateRef("Enemies/TestBat");
        respawner->targetPosition = point;
        respawner->spawnDelay = 1;
        respawner->waitExecution = 0.5f;
        world->EndConstruction();
    }
};

TEST_F(RespawnerTest, FlattensItselfAndItsPointAtCreation) {
    EXPECT_EQ(respawner->transform().position().z, 0);
    EXPECT_EQ(point->transform().position().z, 0);
}

TEST_F(RespawnerTest, OffScreenDuringTheWaitDoesNotSpawnButSpawnsWhenSeenAgain) {
    respawner->OnVisible();
    StepSeconds(0.5f);
    EXPECT_TRUE(respawner->startSpawn);
    // Leaving the screen halfway through the 1 s delay drops the pending spawn, so the 2 s that
    // follow create nothing.
    respawner->OnInvisible();
    EXPECT_FALSE(respawner->startSpawn);
    StepSeconds(2);
    EXPECT_EQ(respawner->spawnCount, 0);
    respawner->OnVisible();
    StepSeconds(1.1f);
    EXPECT_EQ(respawner->spawnCount, 1);
}

TEST_F(RespawnerTest, AKilledEnemyIsReplacedAfterTheDelayOnlyWhileOnScreen) {
    respawner->OnVisible();
    StepSeconds(1.05f);
    ASSERT_EQ(respawner->spawnCount, 1);
    Object* first = respawner->currentEnemy.get();
    ASSERT_NE(first, nullptr);
    StepSeconds(0.5f);  // sent to the point
    auto* enemy = first->GetComponent<EnemyBehaviour>();
    EXPECT_TRUE(enemy->CurrentStateIs<AI::States::EnemyFlyToPositionState>());
    // The way from (-8, 3) to (-12, 5) is about 4.5 units; the tolerance of 0.4 allows for a stop
    // just short of the point.
    StepSeconds(1.5f);
    EXPECT_NEAR(first->transform().position().x, -12, 0.4f);
    enemy->TakeDamage(1);
    Step(1);
    EXPECT_FALSE(respawner->currentEnemy);
    // The delay runs again from the death: 0.9 s is still too early, and 0.2 s more passes the 1 s
    // mark.
    StepSeconds(0.9f);
    EXPECT_EQ(respawner->spawnCount, 1);
    StepSeconds(0.2f);
    EXPECT_EQ(respawner->spawnCount, 2);
    // Off screen, a kill is not replaced.
    respawner->currentEnemy->GetComponent<EnemyBehaviour>()->TakeDamage(1);
    // No step runs between the kill and this call, so the respawner is already off screen when it
    // next updates.
    respawner->OnInvisible();
    StepSeconds(3);
    EXPECT_EQ(respawner->spawnCount, 2);
}

TEST_F(RespawnerTest, AnEnemyKilledDuringTheWaitIsNotSentAnywhere) {
    respawner->OnVisible();
    StepSeconds(1.05f);
    respawner->currentEnemy->GetComponent<EnemyBehaviour>()->TakeDamage(1);
    // 1.05 s plus 0.6 s passes the end of the wait at 1.5 s, while a replacement is not due yet.
    StepSeconds(0.6f);  // the wait after creating ends with no enemy to read
    EXPECT_FALSE(respawner->startSpawn && respawner->currentEnemy);
    StepSeconds(1.1f);
    EXPECT_EQ(respawner->spawnCount, 2);
}

TEST_F(RespawnerTest, AnEnemyWithoutAFlyStateIsLeftToItsOwnStates) {
    respawner->enemyPrefab = TemplateRef("Enemies/TestStone");
    respawner->OnVisible();
    // Long enough for the delay and the wait together. The x of -8 then shows that the enemy was
    // never sent towards the point at -12.
    StepSeconds(1.6f);
    ASSERT_TRUE(respawner->currentEnemy);
    EXPECT_EQ(respawner->currentEnemy->transform().position().x, -8);
    EXPECT_FALSE(respawner->startSpawn);
}

}  // namespace
