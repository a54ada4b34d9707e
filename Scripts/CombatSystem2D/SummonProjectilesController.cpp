/*
 * Places projectiles point by point from one routine and gives each its targets, damage and a
 * delayed attack order. Attack marks the weapon as shooting, and StopShooting at the end of
 * Summoning lets it be triggered again.
 */
#include "Scripts/CombatSystem2D/SummonProjectilesController.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Object.h"
#include "Engine/Resources/Instantiate.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/CombatSystem2D/ProjectileGameObject.h"
#include "Scripts/CombatSystem2D/SummonPoints.h"

ENGINE_REGISTER_COMPONENT(SummonProjectilesController, "SummonProjectilesController")

void SummonProjectilesController::Attack() {
    if (isShooting) return;
    BeginShoot();
    StartRoutine(Summoning());
}

engine::Routine SummonProjectilesController::Summoning() {
    // A fixed list for the whole sequence; a missing summonPoints gives an empty one and leads
    // straight to StopShooting.
    const std::vector<engine::Vec2> points = summonPoints ? summonPoints->GetPoints() : std::vector<engine::Vec2>{};
    for (const engine::Vec2 point : points) {
        SummonObject(point);
        co_await engine::Wait(shootRate);
    }
    StopShooting();
}

void SummonProjectilesController::SummonObject(engine::Vec2 position) {
    // Without a prefab nothing is made, yet the routine still waits out its pause at each point.
    if (!summonObjectPrefab) return;
    engine::Object* copy = engine::Instantiate(*this, summonObjectPrefab, {position.x, position.y, 0});
    auto* projectile = copy ? copy->GetComponent<ProjectileGameObject>() : nullptr;
    if (!projectile) return;  // made, but nothing to order about
    // Targets and damage go in before the attack order, so the projectile has them when it sets
    // off.
    projectile->InitializeComponent(targetTags, targetLayerMask, damagePoints);
    // Does not hold up the sequence: with 3 points, a shootRate of 0.5 and a delay of 1,
    // projectiles appear at 0, 0.5 and 1 and are due to attack at 1, 1.5 and 2, while StopShooting
    // already comes at 1.5.
    projectile->Attack(projectileAttackDelay);
}

void SummonProjectilesController::Fields(engine::FieldVisitor& f) {
    CombatRangedGameObject::Fields(f);
    f("projectileAttackDelay", projectileAttackDelay);
    f("summonPoints", summonPoints);
    f("summonObjectPrefab", summonObjectPrefab);
}
