// The dragon companion: where it floats beside the hero, which enemy it picks,
// and what it does when its prey goes in the middle of an attack.
#include <gtest/gtest.h>

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Object.h"
#include "Engine/Resources/Instantiate.h"
#include "Scripts/CombatSystem2D/CombatGameObject.h"
#include "Scripts/Hero/PlayerController.h"
#include "Scripts/Mechanisms/TrainingTarget.h"
#include "Scripts/Store/DragonController.h"
#include "Tests/Scripts/Game/GameFlowTestSupport.h"

using namespace flowtest;

namespace {

// A weapon that only counts what it is told.
class DragonTestWeapon : public CombatGameObject {
public:
    int attacks = 0, stops = 0;
    void Initialize(IDamageReporter*, engine::Object*) override {}
    void Attack() override { ++attacks; }
    void StopAttack() override { ++stops; }
    void StopAttack(float) override { ++stops; }
    void ForceDisable() override {}
};
ENGINE_REGISTER_COMPONENT(DragonTestWeapon, "Test.DragonWeapon")

class Companion : public FlowTest {
protected:
    DragonController* dragon = nullptr;
    DragonTestWeapon* weapon = nullptr;

    void SetUp() override {
        FlowTest::SetUp();
        // Fixed waits: a search each 0.5 s, attacks of 0.5 s, rests of 1 s.
        WriteTemplate("Test/Dragon", {{"name", "Dragon"},
                                      {"components",
                                       {{{"type", "Test.DragonWeapon"}},
                                        {{"type", "DragonController"},
                                         {"fields",
                                          {{"dragonId", "Pyro"},
                                           {"offset", {1.5, 1.5}},
                                           {"enemyOffset", {0, 0.5}},
                                           {"checkEnemiesWaitDuration", {{"min", 0.5}, {"max", 0.5}}},
                                           {"attackWaitDuration", {{"min", 0.5}, {"max", 0.5}}},
                                           {"recoverAttackWaitDuration", {{"min", 1}, {"max", 1}}}}}}}}});
        WriteScene("Floor1", Floor());
        ASSERT_TRUE(Load(SceneId::Floor1));
    }
    PlayerController& hero() { return *PlayerController::instance(); }
    void Spawn() {
        engine::Object* copy = engine::Instantiate(*world, engine::TemplateRef("Test/Dragon"), {0, 0, 0});
        ASSERT_TRUE(copy);
        dragon = copy->GetComponent<DragonController>();
        weapon = copy->GetComponent<DragonTestWeapon>();
    }
    engine::Object* Enemy(const std::string& name, engine::Vec2 at) {
        engine::Object* enemy = world->CreateObject(name);
        enemy->SetTag("Enemy");
        enemy->transform().SetPosition({at.x, at.y, 0});
        return enemy;
    }
    engine::Vec3 Where() const { return dragon->transform().position(); }
};

}  // namespace

TEST_F(Companion, FloatsOnTheSideTheHeroFacesAndNeverAttacksWithNoEnemyNear) {
    hero().UpdatePosition(4, 1);
    Enemy("Far", {12, 1});  // 8 units from the hero
    Spawn();
    StepSeconds(4);
    EXPECT_NEAR(Where().x, 4 + 1.5f, 0.05f);
    EXPECT_NEAR(Where().y, 1 + 1.5f, 0.05f);

    hero().lastmovementDirection.x = -1;  // the hero turns left
    StepSeconds(4);
    EXPECT_NEAR(Where().x, 4 - 1.5f, 0.05f);
    EXPECT_NEAR(Where().y, 1 + 1.5f, 0.05f);
    EXPECT_EQ(weapon->attacks, 0);
    EXPECT_FALSE(dragon->target);
    EXPECT_TRUE(dragon->gameObject().persistent());
}

TEST_F(Companion, OfTwoEnemiesInReachTheLaterInTheCollectionIsTheTarget) {
    hero().UpdatePosition(0, 0);
    Enemy("First", {1, 0});
    engine::Object* second = Enemy("Second", {-1.5f, 0.5f});
    Enemy("Out of reach", {2.5f, 0});
    Spawn();
    Step(2);
    EXPECT_EQ(dragon->target.get(), second);
    EXPECT_TRUE(dragon->attackEnemy);

    // The attack strikes after 0.4 s and the companion keeps the prey's height.
    StepSeconds(0.45f);
    EXPECT_EQ(weapon->attacks, 1);
    StepSeconds(0.5f);
    EXPECT_EQ(weapon->stops, 1);
    EXPECT_FALSE(dragon->attackEnemy);
    EXPECT_FALSE(dragon->canAttack) << "resting";
    EXPECT_NEAR(Where().y, 0.5f + 0.5f, 0.1f);
    // Rested, it strikes again at the enemy still in reach.
    EXPECT_TRUE(StepUntil([&] { return weapon->attacks == 2; }, 3));
}

TEST_F(Companion, APreyLostDuringTheAttackIsNotStruckAndIsDroppedAtTheNextSearch) {
    hero().UpdatePosition(0, 0);
    engine::Object* slept = Enemy("Sleeper", {1, 0});
    Spawn();
    Step(2);
    ASSERT_EQ(dragon->target.get(), slept);

    // It falls asleep (or dies) inside the 0.4 s wait: the attack runs its time without a strike.
    slept->SetTag("InactiveEnemy");
    StepSeconds(0.5f);
    EXPECT_EQ(weapon->attacks, 0);
    EXPECT_FALSE(dragon->target);
    StepSeconds(0.5f);
    EXPECT_EQ(weapon->stops, 1) << "the attack finishes its timing";

    // A killed prey in the next attack: the search looks again and finds the other one.
    engine::Object* next = Enemy("Next", {0, 1});
    ASSERT_TRUE(StepUntil([&] { return dragon->target.get() == next; }, 3));
    world->Destroy(next);
    StepSeconds(0.5f);
    EXPECT_EQ(weapon->attacks, 0);
    engine::Object* last = Enemy("Last", {-1, 0});
    EXPECT_TRUE(StepUntil([&] { return dragon->target.get() == last; }, 3));
}

TEST_F(Companion, ABoughtDragonBreathesFireOnAnEnemyBesideTheHero) {
    hero().UpdatePosition(0, 0);
    engine::Object* target =
        engine::Instantiate(*world, engine::TemplateRef("Mechanisms/TrainingTarget"), {1.2f, 0, 0});
    ASSERT_TRUE(target);
    engine::Object* copy = engine::Instantiate(*world, engine::TemplateRef("Store/Dragons/Blaster"), {2, 2, 0});
    ASSERT_TRUE(copy);
    auto* struck = target->GetComponent<TrainingTarget>();
    EXPECT_TRUE(StepUntil([&] { return struck->hitCount >= 2; }, 8)) << "again after each rest";
    EXPECT_EQ(copy->GetComponent<DragonController>()->target.get(), target);
}
