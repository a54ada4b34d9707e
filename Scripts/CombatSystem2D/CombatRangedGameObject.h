#pragma once
// A weapon that, when its holder calls Attack, copies its projectile template and
// sends the copies off: aim from its own angle (mirrored when the holder faces
// left), a little scatter, the launch speed plus the holder's motion, and a
// camera kick by weight. The launchers differ only in their firing pattern.
#include "Engine/Audio/AudioClipRef.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math.h"
#include "Engine/Resources/TemplateRef.h"
#include "Scripts/CombatSystem2D/AmountAmmoType.h"
#include "Scripts/CombatSystem2D/CombatGameObject.h"
#include "Scripts/CombatSystem2D/WeaponWeight.h"

class ShootEffect;

class CombatRangedGameObject : public CombatGameObject {
public:
    AmountAmmoType amountAmmoType = AmountAmmoType::Infinite;
    WeaponWeight weaponWeight = WeaponWeight::Light;
    int ammoNumber = 10;  // answers queries; no shot spends it
    bool notTakeRotationYHolder = false;
    engine::Handle<ShootEffect> shootEffect;  // muzzle flash, shown at each shot
    engine::TemplateRef projectilePrefab;     // its root carries a ProjectileGameObject
    float shootRate = 0.5f;                   // seconds between shots
    float shootForce = 22;                    // launch speed
    float weaponPrecision = 0.1f;             // 1: no scatter
    float weaponPrecisionMultiplier = 0.01f;
    engine::AudioClipRef attackSfx;
    engine::Vec2 externForce{};  // the holder's motion, added to shots
    float shootRange = 3;        // kept for authors; nothing reads it
    bool isShooting = false;
    engine::Vec2 shootDirection{};

    AmountAmmoType GetAmountAmmoType() const { return amountAmmoType; }
    bool HasAmmo() const { return ammoNumber > 0 || amountAmmoType == AmountAmmoType::Infinite; }
    bool IsShooting() const { return isShooting; }
    bool WeaponIsShooting() const { return isShooting; }
    void BeginShoot() { isShooting = true; }
    // Clears the flag and every firing routine of this weapon.
    void StopShooting();
    bool HasSfxShootEffect() const { return false; }
    bool HasWeaponHolder() const { return static_cast<bool>(weaponHolder); }
    bool HasProjectilePrefab() const { return static_cast<bool>(projectilePrefab); }

    // Refreshes shootDirection.
    void CalculateShootDirection();
    // The aim at this extra angle: the weapon's own angle, mirrored when the holder faces left;
    // zero without a holder.
    engine::Vec2 CalculateShootDirection(float deltaAngle) const;
    // One projectile in that direction.
    void Shoot(engine::Vec2 direction);
    // The shot sound, then one projectile along the weapon's aim.
    void Shoot();

    void Initialize(IDamageReporter* listener, engine::Object* holder) override;
    void SetExternForce(engine::Vec2 force) override { externForce = force; }
    // Fires every shootRate while someone has called BeginShoot.
    void Attack() override;
    void StopAttack() override { StopShooting(); }
    void StopAttack(float delay) override { (void)delay, StopShooting(); }
    void ForceDisable() override {}

    // Projectiles this weapon has launched.
    int shots() const { return shots_; }

    void Awake() override;
    void Fields(engine::FieldVisitor& f) override;

protected:
    // For the guarded patterns: false while a pattern runs, else starts one.
    bool TryBeginShoot();
    // One projectile per barrel k at initialAngle + k * deltaAngle, in this frame, without the sound.
    void ShootFan(int cannonsNumber, float initialAngle, float deltaAngle);

private:
    engine::Routine Firing();
    void Kick() const;

    int shots_ = 0;
    int reportEntry_ = -1;
};
