#pragma once
// Small fixture enemies on the hero's test floor (ground top at y = 0 from x = -20 to x = 5,
// the hero standing at x = 0): an enemy object with its states, built in one go so its
// creation calls see them all, and woken by hand or by a visibility notice.
#include <functional>
#include <string>

#include "Engine/Physics/CircleCollider2D.h"
#include "Scripts/AI/Commons/Enemies/EnemyController.h"
#include "Scripts/AI/Commons/Enemies/EnemyRunStats.h"
#include "Scripts/CombatSystem2D/DamageFeedbackEffect.h"
#include "Tests/Scripts/Hero/HeroTestSupport.h"

namespace enemytest {

using namespace engine;
using herotest::kGroundLayer;
using herotest::kPlayerLayer;
using herotest::kWallLayer;
constexpr int kEnemyLayer = 9;

class EnemyTest : public herotest::HeroTest {
protected:
    // An enemy at `at` with a trigger box on the enemy layer; `build` adds its states and probes.
    EnemyController* Enemy(const std::string& name, Vec2 at,
                           const std::function<void(Object&, EnemyController&)>& build,
                           EnemyAwakeMode mode = EnemyAwakeMode::NormalAwake, bool body = false) {
        world->BeginConstruction();
        Object* o = world->CreateObject(name);
        o->transform().SetPosition(at);
        o->SetLayer(kEnemyLayer);
        if (body) {
            auto* rb = o->AddComponent<Rigidbody2D>();
            rb->SetFreezeRotation(true);
            o->AddComponent<BoxCollider2D>()->SetSize({0.8f, 0.8f});
        } else {
            auto* box = o->AddComponent<BoxCollider2D>();
            box->SetSize({0.8f, 0.8f});
            box->SetTrigger(true);
        }
        auto* enemy = o->AddComponent<EnemyController>();
        enemy->enemyAwakeMode = mode;
        enemy->damageFeedbackEffect = o->AddComponent<DamageFeedbackEffect>();
        build(*o, *enemy);
        world->EndConstruction();
        return enemy;
    }
    // A probe below `parent`, as the hero's.
    LayerChecker* EnemyProbe(Object& parent, const std::string& name, Vec2 local, float angle, float distance,
                             int layer) {
        return Probe(&parent, name, local, angle, distance, layer);
    }
    // Seen, and the awake delay run.
    void Wake(EnemyBehaviour& enemy) {
        enemy.OnVisible();
        Step(2);
    }
    EnemyRunStats& stats() { return world->GetSystem<EnemyRunStats>(); }
};

}  // namespace enemytest
