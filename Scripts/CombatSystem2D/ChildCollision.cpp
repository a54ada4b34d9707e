/*
 * Relays damage and physics contacts from a child object to a reporter on its parent. Awake looks
 * the reporter up, and the callbacks do nothing when there is none.
 */
#include "Scripts/CombatSystem2D/ChildCollision.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Object.h"
#include "Engine/Physics/Collision2D.h"

ENGINE_REGISTER_COMPONENT(ChildCollision, "ChildCollision")

void ChildCollision::Awake() {
    engine::Object* parent = gameObject().parent();
    // Looks at the direct parent only, and only once, so moving the child to another parent later
    // keeps the first reporter.
    collisionReporter = parent ? parent->GetComponent<IChildCollisionReporter>() : nullptr;
}

void ChildCollision::TakeDamage(int) {
    engine::Log::Debug("TakeDamage");
    // The damage amount is not passed on; the reporter learns only that a hit happened.
    if (collisionReporter) collisionReporter->OnTakeDamage();
}

void ChildCollision::OnTriggerEnter2D(const engine::Collision2D& c) {
    if (collisionReporter) collisionReporter->OnPhysicsEnter(c.gameObject.get());
}

void ChildCollision::OnTriggerExit2D(const engine::Collision2D& c) {
    if (collisionReporter) collisionReporter->OnPhysicsExit(c.gameObject.get());
}

void ChildCollision::OnCollisionEnter2D(const engine::Collision2D& c) {
    // Solid contacts use the same call as triggers, so the reporter cannot tell the two apart.
    if (collisionReporter) collisionReporter->OnPhysicsEnter(c.gameObject.get());
}

void ChildCollision::OnCollisionExit2D(const engine::Collision2D& c) {
    if (collisionReporter) collisionReporter->OnPhysicsExit(c.gameObject.get());
}
