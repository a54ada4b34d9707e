/*
 * A trigger contact with an object tagged "Ground" leaves a copy of firePrefab and sends the pot
 * back; other contacts change nothing.
 */
#include "Scripts/CombatSystem2D/FireThrowable.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Physics/Collision2D.h"
#include "Engine/Resources/Instantiate.h"
#include "Engine/Serialization/Fields.h"

ENGINE_REGISTER_COMPONENT(FireThrowable, "FireThrowable")

void FireThrowable::OnTriggerEnter2D(const engine::Collision2D& c) {
    const engine::Object* other = c.gameObject.get();
    if (!other || !other->CompareTag("Ground")) return;
    // Done before the return, while the pot's position is still where it landed.
    if (firePrefab) engine::Instantiate(*this, firePrefab, transform().position());
    ReturnToIniPos();
}

void FireThrowable::Fields(engine::FieldVisitor& f) {
    ThrowableObject::Fields(f);
    f("firePrefab", firePrefab);
}
