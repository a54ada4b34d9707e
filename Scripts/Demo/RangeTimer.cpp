/*
 * Start launches an endless routine that fires, counts the round and waits. A round has three
 * independent targets: a linked weapon, a prefab copied at this object's position and a linked
 * throwable; whichever are set act in the same round. Launch passes the shared force to the first
 * projectile type it finds on the copy.
 */
#include "Scripts/Demo/RangeTimer.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Object.h"
#include "Engine/Resources/Instantiate.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/CombatSystem2D/BulletController.h"
#include "Scripts/CombatSystem2D/CombatRangedGameObject.h"
#include "Scripts/CombatSystem2D/PorjectileGameObject.h"
#include "Scripts/CombatSystem2D/ProjectileGameObject.h"
#include "Scripts/CombatSystem2D/Projectiles/ProjectileBehaviour.h"
#include "Scripts/CombatSystem2D/ThrowableObject.h"

ENGINE_REGISTER_COMPONENT(Demo::RangeTimer, "Demo.RangeTimer")

namespace Demo {

void RangeTimer::Start() { StartRoutine(Run()); }

engine::Routine RangeTimer::Run() {
    co_await engine::Wait(firstDelay);
    while (true) {
        Fire();
        ++rounds;
        if (holdFor > 0) {
            co_await engine::Wait(holdFor);
            // The handle is read again after the wait, because the weapon may have been destroyed
            // in the meantime.
            if (CombatGameObject* w = weapon.get()) w->StopAttack();
            // The hold is taken out of the interval so that rounds keep their pace: interval 2 and
            // holdFor 0.5 wait 0.5, stop the weapon, then wait 1.5. This needs holdFor to be no
            // longer than interval.
            co_await engine::Wait(interval - holdFor);
        } else {
            co_await engine::Wait(interval);
        }
    }
}

void RangeTimer::Fire() {
    if (CombatGameObject* w = weapon.get()) {
        // For a weapon that is not a ranged one the cast gives null and the flag has no effect;
        // Attack follows either way.
        if (beginShoot)
            if (auto* ranged = dynamic_cast<CombatRangedGameObject*>(w)) ranged->BeginShoot();
        w->Attack();
    }
    if (projectilePrefab)
        if (engine::Object* copy = engine::Instantiate(*this, projectilePrefab, transform().position())) Launch(*copy);
    if (ThrowableObject* thrown = throwable.get()) thrown->StartMove(moveTrapDirection, speed);
}

void RangeTimer::Launch(engine::Object& copy) {
    // The order of the tests decides: a copy that carries two of these components is launched
    // through the first match only, and one that carries none stays where it was created.
    if (auto* p = copy.GetComponent<ProjectileGameObject>()) {
        p->Shoot(force);
        if (attackDelay >= 0) p->Attack(attackDelay);
    } else if (auto* thrown = copy.GetComponent<PorjectileGameObject>()) {
        thrown->ApplyForce(force);
    } else if (auto* moving = copy.GetComponent<Projectiles::ProjectileBehaviour>()) {
        moving->Shoot(force);
    } else if (auto* bullet = copy.GetComponent<BulletController>()) {
        bullet->Shoot(force);
    }
}

void RangeTimer::Fields(engine::FieldVisitor& f) {
    f("firstDelay", firstDelay);
    f("interval", interval);
    f("weapon", weapon);
    f("holdFor", holdFor);
    f("beginShoot", beginShoot);
    f("projectilePrefab", projectilePrefab);
    f("force", force);
    f("attackDelay", attackDelay);
    f("throwable", throwable);
    f("moveTrapDirection", moveTrapDirection);
    f("speed", speed);
}

}  // namespace Demo
