#include "Scripts/Hero/AppleController.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/CircleCollider2D.h"
#include "Engine/Physics/Collision2D.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/CombatSystem2D/CombatSfx.h"
#include "Scripts/Hero/IAppleReporter.h"

ENGINE_REGISTER_COMPONENT(AppleController, "AppleController")

void AppleController::Awake() {
    _rigidbody2D = GetComponent<engine::Rigidbody2D>();
    engine::Random& random = world().random();
    // Whole-number draws include both ends: -3..1 is above 0 one time in five.
    if (random.Range(-3, 2) > 0) PlayCombatSfx(sfx);

    // Pops out a little above where it was dropped, so a heap of apples does not start as one.
    const float n = static_cast<float>(random.Range(-1, 1));
    const float r = random.Range(1.4f, 2.4f);
    transform().SetPosition(transform().position() + engine::Vec3(n, r, 0));

    StartRoutine(_Activate());

    const float m = static_cast<float>(random.Range(-1, 1));
    const float k = static_cast<float>(random.Range(4, 10));
    const float j = static_cast<float>(random.Range(4, 10));
    if (engine::Rigidbody2D* body = _rigidbody2D.get()) body->AddForce({m * k, j}, engine::ForceMode2D::Impulse);
}

engine::Routine AppleController::_Activate() {
    active = false;
    co_await engine::Wait(world().random().Range(delayActivationMax - 1, delayActivationMax));
    active = true;
    AbsorbIfAlreadyTouched();
}

// A collector already standing in the apple when it becomes collectable would otherwise have
// to step out and back in: the touch that counts is the one going on now.
void AppleController::AbsorbIfAlreadyTouched() {
    for (engine::CircleCollider2D* volume : gameObject().GetComponents<engine::CircleCollider2D>()) {
        if (!volume->isTrigger() || !volume->enabled()) continue;
        const engine::Vec3 scale = transform().lossyScale();
        const float radius = volume->radius() * std::max(std::abs(scale.x), std::abs(scale.y));
        const engine::Vec3 centre = transform().TransformPoint({volume->offset().x, volume->offset().y, 0});
        std::vector<engine::Collider2D*> touching;
        engine::Physics2D::OverlapCircleAll(world(), {centre.x, centre.y}, radius, engine::Physics2D::kAllLayers, touching);
        for (engine::Collider2D* other : touching)
            if (&other->gameObject() != &gameObject() && TryAbsorb(other->gameObject())) return;
    }
}

bool AppleController::TryAbsorb(engine::Object& other) {
    // Too early, or not the collector: the apple stays for a later touch.
    if (!active || !TagIdMatches(targetTag, other.tag())) return false;
    auto* collector = other.GetComponent<IAppleReporter>();
    if (!collector) return false;
    PlayCombatSfx(absorbSfx);
    collector->OnReceiveApple();
    active = false;  // one apple counts once, even if a second contact arrives this frame
    world().Destroy(&gameObject());
    return true;
}

void AppleController::OnTriggerEnter2D(const engine::Collision2D& c) {
    if (engine::Object* other = c.gameObject.get()) TryAbsorb(*other);
}

void AppleController::Fields(engine::FieldVisitor& f) {
    f("delayActivationMax", delayActivationMax);
    f("speed", speed);
    f("active", active);
    f("targetTag", targetTag);
    f("sfx", sfx);
    f("absorbSfx", absorbSfx);
    f("_rigidbody2D", _rigidbody2D);
}
