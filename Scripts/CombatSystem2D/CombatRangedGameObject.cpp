/*
 * Fires copies of a projectile template along the weapon's aim. The holder calls BeginShoot and
 * then Attack, whose routine waits and shoots for as long as isShooting stays set; if the flag is
 * still clear when the routine starts, it ends without a shot. Each shot passes through
 * Shoot(direction), which scatters the spawn point, hands the copy its targets and damage, kicks
 * the camera and launches it. Guarded patterns use TryBeginShoot and ShootFan and share the same
 * flag.
 */
#include "Scripts/CombatSystem2D/CombatRangedGameObject.h"

#include <cmath>

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/World.h"
#include "Engine/Resources/Instantiate.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/CombatSystem2D/CombatSfx.h"
#include "Scripts/CombatSystem2D/ProjectileGameObject.h"
#include "Scripts/CombatSystem2D/RangedCombatReport.h"
#include "Scripts/CombatSystem2D/ShootEffect.h"
#include "Scripts/World/CameraController.h"

ENGINE_REGISTER_COMPONENT(CombatRangedGameObject, "CombatRangedGameObject")

void CombatRangedGameObject::Awake() { reportEntry_ = world().GetSystem<RangedCombatReport>().AddLauncher(name()); }

void CombatRangedGameObject::Initialize(IDamageReporter* listener, engine::Object* holder) {
    (void)listener;  // ranged weapons keep no listener
    weaponHolder = holder;
}

void CombatRangedGameObject::StopShooting() {
    isShooting = false;
    // Needed besides the flag: Firing tests it only before its wait, so a routine left waiting
    // would still shoot once more.
    StopAllRoutines();
}

void CombatRangedGameObject::CalculateShootDirection() { shootDirection = CalculateShootDirection(0); }

engine::Vec2 CombatRangedGameObject::CalculateShootDirection(float deltaAngle) const {
    const engine::Object* holder = weaponHolder.get();
    if (!holder) return {};
    const float z = transform().eulerAngles().z;
    const bool holderFacesLeft = engine::Approximately(holder->transform().eulerAngles().y, 180, 1e-3f);
    // For a weapon angle of 30 and a deltaAngle of 10, a holder facing right gives 40 degrees,
    // about (0.77, 0.64), and one facing left 180 - 40 = 140, about (-0.77, 0.64).
    // notTakeRotationYHolder keeps 40 either way.
    const float angle =
        (holderFacesLeft && !notTakeRotationYHolder ? 180 - (z + deltaAngle) : z + deltaAngle) * engine::kDeg2Rad;
    return {std::cos(angle), std::sin(angle)};
}

void CombatRangedGameObject::Shoot() {
    PlayCombatSfx(attackSfx);
    CalculateShootDirection();
    Shoot(shootDirection);
}

void CombatRangedGameObject::Shoot(engine::Vec2 direction) {
    CalculateShootDirection();
    if (!projectilePrefab) return;
    if (ShootEffect* flash = shootEffect.get()) flash->gameObject().SetActive(true);

    engine::Vec3 spawn = transform().position();
    // A precision of 0 or less would divide by nothing: it reads as no scatter.
    if (weaponPrecision != 1 && weaponPrecision > 0) {
        // The defaults give 10 / 0.1 * 0.01 = 1, so up to 1 unit either way on both axes; a
        // precision of 0.5 narrows this to 0.2.
        const float s = (10 / weaponPrecision) * weaponPrecisionMultiplier;
        spawn.x += world().random().Range(-s, s);
        spawn.y += world().random().Range(-s, s);
    }
    spawn.z = 0;
    engine::Object* copy = engine::Instantiate(*this, projectilePrefab, spawn);
    ProjectileGameObject* projectile = copy ? copy->GetComponent<ProjectileGameObject>() : nullptr;
    if (!projectile) return;  // left where it is, unlaunched
    projectile->InitializeComponent(targetTags, targetLayerMask, damagePoints);
    CalculateShootDirection();
    Kick();
    // The holder's motion counts only if it lies more than 1 away from direction. With shootForce
    // 22 and direction (1, 0), an externForce of (3, 0) gives (25, 0), while (0.5, 0) is ignored
    // and gives (22, 0).
    const engine::Vec2 velocity = engine::Vec2::Distance(direction, externForce) > 1
                                      ? externForce + direction * shootForce
                                      : direction * shootForce;
    ++shots_;
    if (RangedCombatReport* report = world().FindSystem<RangedCombatReport>()) report->CountShot(reportEntry_);
    projectile->Shoot(velocity);
}

void CombatRangedGameObject::Kick() const {
    if (weaponWeight == WeaponWeight::Light) return;
    CameraController* camera = CameraController::instace();
    if (!camera) return;
    switch (weaponWeight) {
        case WeaponWeight::Midle:
            camera->ShakeVerticalCameraSmooth();
            break;
        case WeaponWeight::Heavy:
            camera->ShakeVerticalCameraMedium();
            break;
        case WeaponWeight::VeryHeavy:
            camera->ShakeVerticalCameraHeavy();
            break;
        case WeaponWeight::Light:
            break;
    }
}

void CombatRangedGameObject::Attack() { StartRoutine(Firing()); }

engine::Routine CombatRangedGameObject::Firing() {
    while (isShooting) {
        // The wait comes first: at a shootRate of 0.5 the shots fall at about 0.5, 1 and 1.5 s.
        co_await engine::Wait(shootRate);
        Shoot();
    }
}

bool CombatRangedGameObject::TryBeginShoot() {
    if (isShooting) return false;
    BeginShoot();
    return true;
}

void CombatRangedGameObject::ShootFan(int cannonsNumber, float initialAngle, float deltaAngle) {
    // Three cannons from -10 with a step of 10 shoot at -10, 0 and 10 degrees from the weapon's
    // own angle; a count of 0 or less shoots nothing.
    for (int k = 0; k < cannonsNumber; ++k) Shoot(CalculateShootDirection(initialAngle + k * deltaAngle));
}

void CombatRangedGameObject::Fields(engine::FieldVisitor& f) {
    CombatGameObject::Fields(f);
    f("amountAmmoType", amountAmmoType);
    f("weaponWeight", weaponWeight);
    f("ammoNumber", ammoNumber);
    f("notTakeRotationYHolder", notTakeRotationYHolder);
    f("shootEffect", shootEffect);
    f("projectilePrefab", projectilePrefab);
    f("shootRate", shootRate);
    f("shootForce", shootForce);
    f("weaponPrecision", weaponPrecision);
    f("weaponPrecisionMultiplier", weaponPrecisionMultiplier);
    f("attackSfx", attackSfx);
    f("externForce", externForce);
    f("shootRange", shootRange);
    f("isShooting", isShooting);
}
