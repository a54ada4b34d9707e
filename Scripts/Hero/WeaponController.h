#pragma once
// A weapon emplacement in a room: while it is on screen it throws volleys of
// projectiles and/or switches its laser on and off. Every hit takes one of its
// hits away, whatever the damage; at none it is destroyed.
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"
#include "Engine/Resources/TemplateRef.h"
#include "Scripts/CombatSystem2D/IDamageReporter.h"
#include "Scripts/CombatSystem2D/InvisibleReport.h"

class DamageFeedbackEffect;
class LaserController;

class WeaponController : public engine::Component, public IDamageReporter, public InvisibleReport {
public:
    engine::Handle<DamageFeedbackEffect> damageFeedbackEffect;
    engine::TemplateRef destroyPrefab;
    int health = 4;
    engine::Handle<engine::Object> pivot;             // the muzzle
    engine::TemplateRef projectilePrefab;             // optional
    engine::Handle<LaserController> laserGameObject;  // optional
    bool laserIsActive = false;
    float activeDuration = 2;
    float inactiveDuration = 2;
    float shootForce = 2;
    float shootRateDelay = 2;
    float delayBetweenShoots = 2;
    int projectilesNumberPerShoot = 2;
    bool active = true;
    bool shootExtern = false;  // fired on request: one volley and one laser cycle, then it stops

    void Activate();
    void ShootWeapon();
    void Desactivate();

    void TakeDamage(int damagePoints) override;
    void Die() override {}

    void OnVisible() override;
    void OnInvisible() override;

    void Fields(engine::FieldVisitor& f) override;

private:
    void StartFiring();
    engine::Routine Volley();
    engine::Routine LaserCycle();
};
