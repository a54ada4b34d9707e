/*
 * Launches a bullet by turning it and setting its velocity, then sorts what it meets by tag.
 * Trigger and solid contacts both end in HandleCollision, which either ignores the object, or
 * damages it and explodes, or just explodes.
 */
#include "Scripts/CombatSystem2D/BulletController.h"

#include <cmath>

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/Collision2D.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Resources/Instantiate.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/CombatSystem2D/IDamageReporter.h"

ENGINE_REGISTER_COMPONENT(BulletController, "BulletController")

void BulletController::Shoot(engine::Vec2 force) {
    // Points the bullet along its flight: a force of (0, 5) gives a rotation of 90 degrees about
    // z.
    transform().SetEulerAngles({0, 0, std::atan2(force.y, force.x) * engine::kRad2Deg});
    if (auto* rb = GetComponent<engine::Rigidbody2D>()) rb->SetVelocity(force);
}

void BulletController::OnTriggerEnter2D(const engine::Collision2D& c) {
    if (engine::Object* other = c.gameObject.get()) HandleCollision(*other);
}

void BulletController::OnCollisionEnter2D(const engine::Collision2D& c) {
    // Prefers the object that holds the rigidbody, so hitting a collider on a child part is judged
    // by the tag and receiver of the whole body.
    engine::Object* other = c.rigidbody ? &c.rigidbody->gameObject() : c.gameObject.get();
    if (other) HandleCollision(*other);
}

void BulletController::HandleCollision(engine::Object& other) {
    const std::string& tag = other.tag();
    if (tag == "Untagged" || tag.empty() || tag == "Player" || tag == "Trap") return;
    if (tag == "Destructible" || tag == "CheckPoint") {
        IDamageReporter* receiver = other.GetComponent<IDamageReporter>();
        // Returns before Explode, so a tagged object without a damage receiver does not stop the
        // bullet.
        if (!receiver) return;
        receiver->TakeDamage(1);
    }
    Explode();
}

// Without an effect the bullet still goes: one left in the scene would keep bursting on everything.
void BulletController::Explode() {
    if (explosionEffect)
        if (engine::Object* effect = engine::Instantiate(*this, explosionEffect, transform().position()))
            world().Destroy(effect, kEffectLifetime);
    world().Destroy(&gameObject());
}

void BulletController::Fields(engine::FieldVisitor& f) { f("explosionEffect", explosionEffect); }
