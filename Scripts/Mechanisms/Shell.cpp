/*
 * Awake gives the casing a random sideways speed and angle once, then physics moves it; each new
 * contact with the ground plays the sound, so a bouncing casing can clink more than once.
 */
#include "Scripts/Mechanisms/Shell.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/Collision2D.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/CombatSystem2D/TargetMatch.h"
#include "Scripts/Presentation/Audio/AudioManager.h"

ENGINE_REGISTER_COMPONENT(Shell, "Shell")

void Shell::Awake() {
    engine::Random& random = world().random();
    if (auto* body = GetComponent<engine::Rigidbody2D>()) {
        // Only x is replaced, so any vertical speed the body already has is kept.
        engine::Vec2 v = body->velocity();
        v.x = static_cast<float>(random.Range(-2, 2));  // a whole number from -2 to 1
        body->SetVelocity(v);
    }
    engine::Vec3 e = transform().eulerAngles();
    e.z = static_cast<float>(random.Range(0, 360));
    transform().SetEulerAngles(e);
}

void Shell::OnCollisionEnter2D(const engine::Collision2D& c) {
    // The tag comes from the object that ContactTarget resolves, and a contact without one is
    // silent.
    const engine::Object* other = ContactTarget::OfCollision(c).tagObject;
    if (!other || other->tag() != "Ground" || !shellSfx) return;
    if (AudioManager* audio = AudioManager::instance()) audio->PlaySfx(shellSfx);
}

void Shell::Fields(engine::FieldVisitor& f) { f("shellSfx", shellSfx); }
