#pragma once
// A boss on the hero's test floor, built in one go like the fixture enemies,
// with whatever controller the test names; the presentation and win screen are
// the bundled ones.
#include <functional>
#include <string>

#include "Scripts/AI/FinalBosses/BossPresentation.h"
#include "Scripts/AI/FinalBosses/FinalBossBehaviour.h"
#include "Scripts/UI/WinGameScreen.h"
#include "Tests/Scripts/Enemies/EnemyTestSupport.h"

namespace bosstest {

using namespace engine;
using enemytest::kEnemyLayer;

// No title card is bundled for this id (the one boss that bears it shows none): the bare 3 s
// presentation, whatever pictures the bundled presentation gains.
constexpr FinalBossId kUntitledBoss = FinalBossId::None;

class BossTest : public enemytest::EnemyTest {
protected:
    void TearDown() override {
        WinGameScreen::_instace.Reset();
        BossPresentation::_instance.Reset();
        enemytest::EnemyTest::TearDown();
    }
    template <class Boss>
    Boss* MakeBoss(const std::string& name, Vec2 at, FinalBossId id, const std::function<void(Object&, Boss&)>& build) {
        world->BeginConstruction();
        Object* o = world->CreateObject(name);
        o->transform().SetPosition(at);
        o->SetLayer(kEnemyLayer);
        auto* box = o->AddComponent<BoxCollider2D>();
        box->SetSize({1.5f, 1.5f});
        box->SetTrigger(true);
        auto* boss = o->AddComponent<Boss>();
        boss->finalBossId = id;
        boss->damageFeedbackEffect = o->AddComponent<DamageFeedbackEffect>();
        build(*o, *boss);
        world->EndConstruction();
        return boss;
    }
    // The presentation without a picture (kUntitledBoss): 3 s, then the fight.
    void PastPresentation() { StepSeconds(3.1f); }
};

}  // namespace bosstest
