/*
 * Brings a dropped power-up to rest on the ground and hands it to whoever takes it. Awake gives it
 * a short removal delay, which landing sets to zero, so the delay in force depends on whether it
 * was taken in the air. Taking it ends in one ChangePowerUp call on the taker.
 */
#include "Scripts/CombatSystem2D/PowerUps/PowerUpPickUpController.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Object.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Scripts/CombatSystem2D/PowerUps/IPowerUpOwner.h"

ENGINE_REGISTER_COMPONENT(CombatSystem2D::PowerUpPickUpController, "CombatSystem2D.PowerUpPickUpController")

namespace CombatSystem2D {

void PowerUpPickUpController::Awake() {
    InitializeComponent();
    destroyDelay = kTakenDelay;
    _rigidbody2D = GetComponent<engine::Rigidbody2D>();
}

// Landed: it stays where it is and goes in the frame it is taken.
void PowerUpPickUpController::OnCollisionLayer(int layer) {
    if (!groundLayerMask.Contains(layer)) return;
    engine::Collider2D* volume = _collider2D.get();
    // The collider is off while the body is stopped and made kinematic, and must come back on at
    // the end or nothing could touch the landed pick-up.
    if (volume) volume->SetEnabled(false);
    destroyDelay = 0;
    if (engine::Rigidbody2D* body = _rigidbody2D.get()) {
        body->SetVelocity({0, 0});
        body->SetKinematic(true);
    }
    if (volume) volume->SetEnabled(true);
}

void PowerUpPickUpController::ObjectWasPickedUp(engine::Object& owner) {
    engine::Log::Debug("PowerUpPickUpController- ObjectWasPickedUp");
    IPowerUpOwner* taker = owner.GetComponent<IPowerUpOwner>();
    // The object itself is asked first, then its children; with no IPowerUpOwner on either,
    // nothing is handed over.
    if (!taker) taker = owner.GetComponentInChildren<IPowerUpOwner>();
    if (taker) taker->ChangePowerUp(powerUpGameObject, *this);
}

void PowerUpPickUpController::Fields(engine::FieldVisitor& f) {
    PickUpGameObject::Fields(f);
    f("powerUpId", powerUpId);
    f("powerUpGameObject", powerUpGameObject);
    f("groundLayerMask", groundLayerMask);
    f("_rigidbody2D", _rigidbody2D);
    f("powerUpDuration", powerUpDuration);
}

}  // namespace CombatSystem2D
