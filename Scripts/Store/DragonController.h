#pragma once
// The dragon companion: floats beside the hero on the side the hero faces,
// looks for enemies near the hero every so often, flies at one in reach and
// strikes it with its own weapon, then rests. Spawned by the repository; it
// survives scene loads.
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Routine.h"
#include "Scripts/Store/DragonId.h"
#include "Scripts/Store/WaitRange.h"

namespace engine {
class Object;
}
class AnimatorController;
class CombatGameObject;

class DragonController : public engine::Component {
public:
    DragonId dragonId = DragonId::None;
    bool attackEnemy = false;
    bool canAttack = true;
    bool canFollowEnemyX = false;
    engine::Handle<AnimatorController> animatorController;
    WaitRange checkEnemiesWaitDuration;
    WaitRange attackWaitDuration;
    WaitRange recoverAttackWaitDuration;
    engine::Vec2 offset{1.5f, 1.5f};
    engine::Vec2 enemyOffset{0, 0.5f};
    float minDistance = 2;
    engine::Handle<engine::Object> target;
    engine::Handle<CombatGameObject> combatGameObject;
    engine::Vec2 currentOffset;
    engine::Vec2 vel;
    engine::Vec2 posVel;
    bool checkEnemies = true;
    float distance = 0;
    engine::Vec2 targetPos;
    bool canChangeRot = true;

    DragonId GetDragonId() const { return dragonId; }

    void Awake() override;
    void Update() override;
    void Fields(engine::FieldVisitor& f) override;

private:
    engine::Routine CheckEnemies();
    engine::Routine Attack();
    engine::Routine RecoverAttack();
    engine::Routine WaitRot();
    // The target when it is still an enemy in play; a lost one is dropped.
    engine::Object* LiveTarget();
};
