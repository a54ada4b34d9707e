/*
 * The common base of the pickups: InitializeComponent finds the collider and starts the grace
 * period, and each trigger contact goes through Collides to pickups::Collect. Collect calls back
 * into the derived kind, which may use Land to come to rest.
 */
#include "Scripts/CombatSystem2D/Pickups/PickUpGameObject.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Collision2D.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/CombatSystem2D/PickUpRules.h"

void PickUpGameObject::InitializeComponent() {
    collider2D = GetComponent<engine::Collider2D>();
    // At zero or below there is no grace period, and powerUpCanBeTaken keeps its configured value.
    if (destroyDelay > 0) StartRoutine(_GracePeriod(destroyDelay));
}

engine::Routine PickUpGameObject::_GracePeriod(float seconds) { return pickups::GracePeriod(*this, seconds); }

void PickUpGameObject::Collides(engine::Object& other, int otherLayer) { pickups::Collect(*this, other, otherLayer); }

void PickUpGameObject::Land(engine::Rigidbody2D* body) {
    engine::Collider2D* volume = collider2D.get();
    // Off while the body is stopped and made kinematic, then on again so that the landed pickup
    // can still be touched.
    if (volume) volume->SetEnabled(false);
    // Once landed, a pickup is destroyed with no delay when taken.
    destroyDelay = 0;
    if (body) {
        body->SetVelocity({0, 0});
        body->SetKinematic(true);
    }
    if (volume) volume->SetEnabled(true);
}

void PickUpGameObject::OnTriggerEnter2D(const engine::Collision2D& c) {
    engine::Object* other = c.gameObject.get();
    engine::Log::Debug("PickUpGameObject- OnTriggerEnter2D " + name() + " with " + (other ? other->name() : "?") +
                       ", tag " + c.tag);
    // A contact whose object is gone is logged with "?" and goes no further.
    if (other) Collides(*other, c.layer);
}

void PickUpGameObject::Fields(engine::FieldVisitor& f) {
    f("tagId", tagId);
    f("pickUpSfx", pickUpSfx);
    f("destroyDelay", destroyDelay);
    f("powerUpWasTaken", powerUpWasTaken);
    f("powerUpCanBeTaken", powerUpCanBeTaken);
    f("uiIcon", uiIcon);
    f("amount", amount);
    f("collider2D", collider2D);
}
