#pragma once
// A carrying platform (or a rope link): whatever of the target layers touches it
// becomes its child and moves with it, and is let go when the contact ends, unless
// something else has taken it on meanwhile (stepping from one platform to the next
// keeps the hero on the second). The hero let go is kept across scene loads again.
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Serialization/Fields.h"

namespace engine {
class Object;
struct Collision2D;
}  // namespace engine

class PlatformSwitchParent : public engine::Component {
public:
    bool takeThisPositionOnParent = false;  // a new rider is moved to the platform's x
    engine::LayerMask layerMaskTarget;
    engine::Handle<engine::Object> reporterParent;  // optional: told of each rider taken on

    void OnTriggerEnter2D(const engine::Collision2D& collision) override { TakeOn(collision); }
    void OnTriggerExit2D(const engine::Collision2D& collision) override { LetGo(collision); }
    void OnCollisionEnter2D(const engine::Collision2D& collision) override { TakeOn(collision); }
    void OnCollisionExit2D(const engine::Collision2D& collision) override { LetGo(collision); }
    void Fields(engine::FieldVisitor& f) override;

private:
    engine::Object* Rider(const engine::Collision2D& collision) const;
    void TakeOn(const engine::Collision2D& collision);
    void LetGo(const engine::Collision2D& collision);
};
