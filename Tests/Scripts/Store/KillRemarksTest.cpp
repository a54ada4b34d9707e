// The companion against the bestiary, and the bubble's word on the kills.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Engine/Core/Log.h"
#include "Engine/Core/Object.h"
#include "Engine/Resources/Instantiate.h"
#include "Engine/Services/Localization.h"
#include "Engine/UI/Text.h"
#include "Scripts/AI/Commons/Enemies/EnemyBehaviour.h"
#include "Scripts/Hero/PlayerController.h"
#include "Scripts/Store/DragonController.h"
#include "Scripts/UI/DialogueUI.h"
#include "Tests/Scripts/Game/GameFlowTestSupport.h"

using namespace flowtest;

namespace {

// Loads a small floor with solid ground and the hero at its middle, so that bundled enemies have
// something to stand on.
class KillRemarks : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        json floor = Floor();
        // The box is 1 high and centred at -0.5, so its top is at y 0, where the hero and slimes
        // are placed; it runs from x -20 to 20.
        floor.push_back({{"name", "Ground"},
                         {"tag", "Ground"},
                         {"layer", 10},
                         {"transform", {{"position", {0, -0.5, 0}}}},
                         {"components", {{{"type", "BoxCollider2D"}, {"fields", {{"size", {40, 1}}}}}}}});
        WriteScene("Floor1", floor);
        ASSERT_TRUE(Load(SceneId::Floor1));
        PlayerController::instance()->UpdatePosition(0, 0);
    }
    // A bundled enemy, woken at once.
    EnemyBehaviour* Enemy(const char* path, engine::Vec2 at) {
        engine::Object* copy = engine::Instantiate(*world, engine::TemplateRef(path), {at.x, at.y, 0});
        EXPECT_TRUE(copy);
        // EXPECT_TRUE does not leave the helper, so a failed copy passes through as null and the
        // caller's assertion stops the test.
        auto* enemy = copy ? copy->GetComponent<EnemyBehaviour>() : nullptr;
        if (enemy) enemy->ForceAwakeEnemy();
        return enemy;
    }
    EnemyBehaviour* Slime(float x) { return Enemy("Enemies/Slime", {x, 0}); }
};

}  // namespace

TEST_F(KillRemarks, TheCompanionStrikesAnAwakeSlimeWithinReach) {
    engine::Handle<EnemyBehaviour> slime = Slime(1.2f);
    ASSERT_TRUE(slime);
    // The companion hunts objects tagged "Enemy", so it is spawned only after the slime carries
    // that tag.
    ASSERT_TRUE(StepUntil([&] { return slime && slime->gameObject().tag() == "Enemy"; }, 1)) << "the slime never woke";
    // Read once the slime is awake, so that any drop seen afterwards is measured from its waking
    // health.
    const int health = slime->health;
    engine::Object* dragon = engine::Instantiate(*world, engine::TemplateRef("Store/Dragons/Blaster"), {2, 2, 0});
    ASSERT_TRUE(dragon);
    engine::Handle<DragonController> companion(dragon->GetComponent<DragonController>());
    ASSERT_TRUE(companion);
    EXPECT_TRUE(StepUntil([&] { return slime && slime->health < health; }, 8)) << "the companion never struck";
}

TEST_F(KillRemarks, TheCompanionKillsAWispThatStaysInReach) {
    engine::Handle<EnemyBehaviour> wisp = Enemy("Enemies/Wisp", {1.2f, 0.6f});
    ASSERT_TRUE(wisp);
    ASSERT_TRUE(StepUntil([&] { return wisp && wisp->gameObject().tag() == "Enemy"; }, 1)) << "the wisp never woke";
    ASSERT_TRUE(engine::Instantiate(*world, engine::TemplateRef("Store/Dragons/Blaster"), {2, 2, 0}));
    // A kill may show as the dead flag or as the object already gone, which empties the handle;
    // both count.
    EXPECT_TRUE(StepUntil([&] { return !wisp || wisp->enemyIsDead; }, 20)) << "the wisp outlived the companion";
}

TEST_F(KillRemarks, ABundledEnemyKilledNearTheHeroMakesTheBubbleComment) {
    ASSERT_TRUE(DialogueUI::instance());
    // Lines for the language in use; a term without a text is skipped, and the assertion below
    // stops a run with nothing to compare.
    std::set<std::string> remarks;  // the bundled kill lines
    for (int n = 1; n <= 3; ++n)
        if (const auto line = world->GetSystem<engine::Localization>().Find(DialogueUI::KillTerm(n)))
            remarks.insert(*line);
    ASSERT_FALSE(remarks.empty());

    int asked = 0;
    // Counts the requests by their exact log message. The sink refers to the local counter, so the
    // previous one is put back once the kills are done.
    auto previous = engine::Log::SetSink([&](engine::LogLevel, std::string_view m) {
        if (m == "ShowPlayerEnemyKillDialogue") ++asked;
    });
    bool commented = false;
    const int kills = 40;
    // The loop goes on after the first comment because the requests are compared with all 40
    // kills; later kills take a single frame each.
    for (int i = 0; i < kills; ++i) {
        EnemyBehaviour* enemy = Slime(1.5f);
        ASSERT_TRUE(enemy);
        Step();
        // Damage equal to the full health kills in one blow.
        enemy->TakeDamage(enemy->health);
        EXPECT_TRUE(enemy->enemyIsDead);
        // Until the first comment, give each remark its second's pause and its typing.
        for (int f = 0; f < (commented ? 1 : 300) && !commented; ++f) {
            // Up to 300 frames, five seconds, pass after each kill. The text matches only once a
            // whole line stands in the bubble, as a half-typed one is not in the set.
            Step();
            engine::Text* text = DialogueUI::instance()->dialogueTextUI.get();
            commented = text && remarks.count(text->text()) != 0;
        }
    }
    engine::Log::SetSink(std::move(previous));
    EXPECT_TRUE(commented) << "no kill line reached the bubble";
    EXPECT_GT(asked, 0);
    // Three in eight of 40 kills is about 15 requests, far from both ends of the range allowed
    // here.
    EXPECT_LT(asked, kills) << "three kills in eight are remarked on, not every one";
}
