/*
 * Prepares a pickup at creation and turns trigger and solid contacts into the same call of
 * Collides. The grace period and the contact rule are handed to shared functions in pickups, which
 * receive this object.
 */
#include "Scripts/CombatSystem2D/PowerUps/PickUpGameObject.h"

#include <algorithm>

#include "Engine/Core/Object.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Collision2D.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/CombatSystem2D/PickUpRules.h"

namespace CombatSystem2D {

int PickUpGameObject::DrawAmount(engine::Random& random, int maxAmount) {
    // Any negative bound becomes -1, and the power-up owner treats a negative amount as unlimited.
    if (maxAmount < 0) return -1;
    // A small maxAmount would leave [2, maxAmount - 1] empty or upside down: it gives 2.
    const int highest = std::max(maxAmount - 1, 2);
    // The + 1 is there because Range leaves out its upper bound: a maxAmount of 7 gives a draw
    // from 2 to 6, and 3 always gives 2.
    return random.Range(2, highest + 1);
}

void PickUpGameObject::InitializeComponent() {
    // Replaces whatever amount was set before, so maxAmount is the value to tune, and it must be
    // set before this runs.
    amount = DrawAmount(world().random(), maxAmount);
    _collider2D = GetComponent<engine::Collider2D>();
    if (destroyDelay > 0) StartRoutine(_GracePeriod(destroyDelay));
}

engine::Routine PickUpGameObject::_GracePeriod(float seconds) { return pickups::GracePeriod(*this, seconds); }

void PickUpGameObject::Collides(engine::Object& other, int otherLayer) { pickups::Collect(*this, other, otherLayer); }

void PickUpGameObject::OnTriggerEnter2D(const engine::Collision2D& c) {
    if (engine::Object* other = c.gameObject.get()) Collides(*other, c.layer);
}

// A solid contact names the other body's object (a collider below a body belongs to it).
void PickUpGameObject::OnCollisionEnter2D(const engine::Collision2D& c) {
    engine::Rigidbody2D* body = c.rigidbody.get();
    engine::Object* other = body ? &body->gameObject() : c.gameObject.get();
    // The layer is read from the chosen object, so it matches the body and not a child collider;
    // the trigger path uses the contact's layer instead.
    if (other) Collides(*other, other->layer());
}

void PickUpGameObject::Fields(engine::FieldVisitor& f) {
    f("tagId", tagId);
    f("pickUpSfx", pickUpSfx);
    f("destroyDelay", destroyDelay);
    f("powerUpWasTaken", powerUpWasTaken);
    f("powerUpCanBeTaken", powerUpCanBeTaken);
    f("uiIcon", uiIcon);
    f("maxAmount", maxAmount);
    f("amount", amount);
    f("_collider2D", _collider2D);
}

}  // namespace CombatSystem2D
