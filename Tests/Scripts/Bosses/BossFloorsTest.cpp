// Every bundled boss floor, found by its hall (a boss room with a final boss
// waiting in it): it loads through the loader, its boss has an id and a title
// card no other floor's boss shares (one boss, as there are more bosses than ids,
// has none and shows no card), its exit locks when the hero brings the boss out
// and unlocks when the boss dies.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/PhysicsSettings.h"
#include "Scripts/AI/FinalBosses/BossPresentation.h"
#include "Scripts/AI/FinalBosses/FinalBossBehaviour.h"
#include "Scripts/Game/GameManager.h"
#include "Scripts/Hero/PlayerController.h"
#include "Scripts/World/BossAreaManager.h"
#include "Scripts/World/ScenePortal.h"
#include "Tests/BundledFloors.h"
#include "Tests/Engine/LogCapture.h"
#include "Tests/Scripts/Game/GameFlowTestSupport.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

class BossFloors : public flowtest::ContentTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ContentTest::SetUp());
        LinkBundledFloors();
    }
    // The floor's hall with a boss in it, or none.
    BossAreaManager* Hall() const {
        for (BossAreaManager* hall : world->FindAll<BossAreaManager>())
            if (hall->finalBoss && hall->finalBoss->GetComponent<FinalBossBehaviour>()) return hall;
        return nullptr;
    }
    ScenePortal* Exit() const {
        for (ScenePortal* p : world->FindAll<ScenePortal>())
            if (!p->HasSpawnPosition()) return p;
        return nullptr;
    }
};

}  // namespace

TEST_F(BossFloors, EachLocksItsExitWhileItsBossLivesAndUnlocksItAtTheBossDeath) {
    std::vector<int> bossFloors;
    std::map<FinalBossId, std::string> ids;
    for (int n : BundledFloorNumbers()) {
        const std::string name = "Floor" + std::to_string(n);
        SCOPED_TRACE(name);
        ASSERT_TRUE(Load(static_cast<SceneId>(n))) << Errors();
        StepSeconds(1);
        BossAreaManager* hall = Hall();
        if (!hall) continue;
        bossFloors.push_back(n);
        GameManager::instance()->godMode = true;  // the test kills the boss, not the hero
        ScenePortal* exit = Exit();
        ASSERT_NE(exit, nullptr);
        Object* bossObject = hall->finalBoss.get();
        EXPECT_FALSE(bossObject->activeSelf()) << "the boss waits for the hero";
        EXPECT_FALSE(exit->doorIsLocked);

        // Into the battle rectangle.
        const Vec3 at = hall->transform().position();
        const BoundaryData& battle = hall->boundaryBossData;
        PlayerController* hero = PlayerController::instance();
        ASSERT_NE(hero, nullptr);
        hero->UpdatePosition(at.x + (battle.boundaryX.min + battle.boundaryX.max) / 2 - 3,
                             at.y + battle.boundaryY.min + 3);
        ASSERT_TRUE(StepUntil([&] { return bossObject->activeSelf(); }, 3)) << "the fight starts";
        Handle<FinalBossBehaviour> boss(bossObject->GetComponent<FinalBossBehaviour>());
        // Each boss is told apart by its id: its own title card, and no other floor's boss shares it.
        const auto [seen, fresh] = ids.emplace(boss->finalBossId, name);
        EXPECT_TRUE(fresh) << "the same boss id as " << seen->second;
        bool titled = false;
        if (BossPresentation* presentation = BossPresentation::_instance.get())
            for (const BossPresentationData& data : presentation->presentations)
                titled |= data.finalBossId == boss->finalBossId && data.animationObject;
        // There are more bosses than ids: the one left without (None) shows no card, only the pause.
        if (boss->finalBossId != FinalBossId::None) {
            EXPECT_TRUE(titled) << "a title card of its own";
        } else {
            EXPECT_FALSE(titled) << "no card for a boss without an id";
        }
        Step(2);
        EXPECT_TRUE(exit->doorIsLocked) << "locked with the boss";
        ASSERT_TRUE(StepUntil([&] { return boss && boss->PresentationOver(); }, 8)) << "through the presentation";
        StepSeconds(1);  // and into the fight
        ASSERT_TRUE(boss);
        EXPECT_TRUE(exit->doorIsLocked);

        // Its weak points or its body: the same blow either way.
        boss->TakeDamageFromWeakPoint(boss->health);
        EXPECT_FALSE(exit->doorIsLocked) << "unlocked at its death";
        ASSERT_TRUE(StepUntil([&] { return !boss; }, 4)) << "the explosions end and the boss goes";
        EXPECT_FALSE(exit->doorIsLocked);
        EXPECT_TRUE(errors.lines.empty()) << Errors();
        // Out of the hall before the next floor comes in, as the exit portal takes a player: a
        // hero left standing in this hall would stand in the next one's battle rectangle at the
        // swap, before the loader brings it to the entry.
        for (ScenePortal* p : world->FindAll<ScenePortal>())
            if (p->HasSpawnPosition()) {
                const Vec2 entry = p->GetSpawnPosition();
                PlayerController::instance()->UpdatePosition(entry.x, entry.y);
            }
        Step(2);
    }
    // Floors 9 to 11 and the last at least; the last floor's boss ends the game.
    EXPECT_GE(bossFloors.size(), 4u);
    ASSERT_FALSE(bossFloors.empty());
    EXPECT_EQ(bossFloors.back(), LastBundledFloor());
}
