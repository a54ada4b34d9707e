#pragma once
// An apple that pops out where it was placed, can be collected only after a
// short delay, and is absorbed by whoever carries the target tag and counts
// apples (IAppleReporter: the hero).
#include "Engine/Audio/AudioClipRef.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"
#include "Scripts/CombatSystem2D/TagId.h"

namespace engine {
class Object;
class Rigidbody2D;
}  // namespace engine

class AppleController : public engine::Component {
public:
    float delayActivationMax = 2;  // the wait before collecting is drawn from [max - 1, max]
    float speed = 8;               // kept for the templates; the apple does not read it
    bool active = false;           // may be collected
    TagId targetTag = TagId::Player;
    engine::AudioClipRef sfx;        // one apple in five plays it when it pops out
    engine::AudioClipRef absorbSfx;  // when collected
    engine::Handle<engine::Rigidbody2D> _rigidbody2D;

    // Clears `active`, waits, sets it.
    engine::Routine _Activate();
    void AbsorbIfAlreadyTouched();
    // True when `other` took the apple (the apple is then on its way out).
    bool TryAbsorb(engine::Object& other);

    void Awake() override;
    void OnTriggerEnter2D(const engine::Collision2D& c) override;
    void Fields(engine::FieldVisitor& f) override;
};
