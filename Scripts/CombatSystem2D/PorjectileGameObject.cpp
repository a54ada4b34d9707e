/*
 * Carries a thrown projectile from its impulse to its burst. Both contact callbacks settle which
 * object was met and pass it through Contact to TryToDestroy, which tests the contact's layer
 * against the two masks. A target gets the kind's OnCollision before the burst, a blocker only the
 * burst.
 */
#include "Scripts/CombatSystem2D/PorjectileGameObject.h"

#include <cmath>
#include <string>

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/Collision2D.h"
#include "Engine/Resources/Instantiate.h"
#include "Scripts/CombatSystem2D/CombatSfx.h"
#include "Scripts/CombatSystem2D/IDamageReporter.h"

void PorjectileGameObject::Initialize() {
    PlayCombatSfx(initialSfx);
    rigidbody2D = GetComponent<engine::Rigidbody2D>();
    // The art holder is found by position, so it has to stay the first child; with no children the
    // handle is empty.
    engine::Transform* first = transform().GetChild(0);
    spriteHolder = first ? &first->gameObject() : nullptr;
}

void PorjectileGameObject::ApplyForce(engine::Vec2 force) {
    projectileForce = force;
    direction = force;
    // Initialize fills this handle. While it is empty, a throw only records the force and turns
    // the projectile.
    if (engine::Rigidbody2D* rb = rigidbody2D.get()) rb->AddForce(force, engine::ForceMode2D::Impulse);
    const engine::Vec2 d = force.Normalized();
    // atan2 takes the signs of both parts into account, so each direction gets its own angle: a
    // force of (5, 0) gives 0 degrees and (-5, 5) gives 135.
    transform().SetEulerAngles({0, 0, std::atan2(d.y, d.x) * engine::kRad2Deg});
}

void PorjectileGameObject::OnTriggerEnter2D(const engine::Collision2D& c) {
    Contact(c, "OnTriggerEnter2D", c.gameObject.get());
}

void PorjectileGameObject::OnCollisionEnter2D(const engine::Collision2D& c) {
    // The collider that was hit may sit below its body, so the body's object is preferred; without
    // a body the contact's own object is used.
    engine::Object* body = c.rigidbody ? &c.rigidbody->gameObject() : c.gameObject.get();
    Contact(c, "OnCollisionEnter2D", body);
}

void PorjectileGameObject::Contact(const engine::Collision2D& c, const char* kind, engine::Object* other) {
    engine::Log::Debug(std::string(engine::ComponentRegistry::instance().NameOf(*this)) + " " + kind + " layer " +
                       std::to_string(c.layer));
    if (other) TryToDestroy(c.layer, *other);
}

void PorjectileGameObject::TryToDestroy(int layer, engine::Object& other) {
    if (targetLayerMask.Contains(layer) && !onCollisioned) {
        engine::Log::Debug("TryToDestroy " + std::to_string(layer));
        OnCollision(other);
        // Keeps a further target contact from acting again if it arrives before the object is
        // gone.
        onCollisioned = true;
        Burst();
    }
    if (blockMask.Contains(layer)) Burst();
}

void PorjectileGameObject::Burst() {
    // Copied while this object's position is still at hand; without a template the projectile just
    // disappears.
    if (mainExplosionEffect) engine::Instantiate(*this, mainExplosionEffect, transform().position());
    DestroySelf();
}

void PorjectileGameObject::Hurt(engine::Object& other, int damagePoints, const engine::AudioClipRef& sfx) {
    // Sound and damage go together: an object without an IDamageReporter gets neither.
    if (IDamageReporter* receiver = other.GetComponent<IDamageReporter>()) {
        receiver->TakeDamage(damagePoints);
        PlayCombatSfx(sfx);
    }
}

void PorjectileGameObject::DestroySelf() { world().Destroy(&gameObject()); }

void PorjectileGameObject::Fields(engine::FieldVisitor& f) {
    f("mainExplosionEffect", mainExplosionEffect);
    f("targetLayerMask", targetLayerMask);
    f("blockMask", blockMask);
    f("damageSfx", damageSfx);
    f("initialSfx", initialSfx);
}
