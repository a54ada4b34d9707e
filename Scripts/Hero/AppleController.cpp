#include "Scripts/Hero/AppleController.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/Collision2D.h"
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
