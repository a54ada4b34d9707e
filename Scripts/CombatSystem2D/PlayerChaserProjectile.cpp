/*
 * Steers the projectile by two flags: goUp sets an upward velocity every frame, launching sets one
 * along direction. OnAwake draws the aim offset first, because an aim taken at creation already
 * uses it. Attack, at once or after a delay, switches from rising to chasing.
 */
#include "Scripts/CombatSystem2D/PlayerChaserProjectile.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/World.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/Hero/PlayerController.h"

ENGINE_REGISTER_COMPONENT(PlayerChaserProjectile, "PlayerChaserProjectile")

void PlayerChaserProjectile::OnAwake() {
    engine::Random& random = world().random();
    // Drawn once at creation and then kept, so a homing projectile steers for a steady point
    // beside the hero instead of jittering.
    offset.x = random.Range(offsetDirectionMin.x, offsetDirectionMax.x);
    offset.y = random.Range(offsetDirectionMin.y, offsetDirectionMax.y);
    if (calculateDirectionOnAwake) AimAtHero();
    if (goUp) StartRoutine(StopGoingUp());
}

engine::Routine PlayerChaserProjectile::StopGoingUp() {
    co_await engine::Wait(goUpDuration);
    goUp = false;
}

void PlayerChaserProjectile::AimAtHero() {
    const PlayerController* hero = PlayerController::instance();
    if (!hero || hero->playerIsDead) return;  // keep flying the way it was going
    const engine::Vec2 target = hero->transform().position().xy() + offset;
    // Normalized so that force alone sets the speed: a gap of (3, 4) becomes (0.6, 0.8), and with
    // force 10 the velocity is (6, 8).
    direction = (target - transform().position().xy()).Normalized();
}

void PlayerChaserProjectile::Update() {
    if (launching) {
        if (!calculateDirectionOnAwake) AimAtHero();
        SetVelocity(direction * force);
    }
    // Comes after the chase, so when both flags are set the rise replaces the chase velocity until
    // goUp ends.
    if (goUp) SetVelocity(engine::Vec2{0, 1} * goUpSpeed);
}

void PlayerChaserProjectile::Attack() {
    launching = true;
    // Without this the rise would keep overriding the chase in Update.
    goUp = false;
}

void PlayerChaserProjectile::Attack(float delay) { StartRoutine(AttackAfter(delay)); }

engine::Routine PlayerChaserProjectile::AttackAfter(float delay) {
    co_await engine::Wait(delay);
    Attack();
}

void PlayerChaserProjectile::OnEndApplyDamage() { DestroySelf(); }

void PlayerChaserProjectile::Fields(engine::FieldVisitor& f) {
    ProjectileGameObject::Fields(f);
    f("offsetDirectionMin", offsetDirectionMin);
    f("offsetDirectionMax", offsetDirectionMax);
    f("distance", distance);
    f("force", force);
    f("goUpSpeed", goUpSpeed);
    f("goUpDuration", goUpDuration);
    f("calculateDirectionOnAwake", calculateDirectionOnAwake);
    f("launching", launching);
    f("goUp", goUp);
}
