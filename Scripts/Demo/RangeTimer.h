#pragma once
// The test range's trigger: on a timer it fires a launcher (and, for the
// continuous ones, stops it again after a while), copies and sends off a
// projectile of the kinds that have no launcher, or throws a thrown object.
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math.h"
#include "Engine/Resources/TemplateRef.h"
#include "Scripts/Mechanisms/MoveTrapDirection.h"

class CombatGameObject;
class ThrowableObject;

namespace Demo {

class RangeTimer : public engine::Component {
public:
    float firstDelay = 0.5f;  // seconds before the first round
    float interval = 2;       // from one round to the next
    // A launcher to fire; `holdFor` > 0 stops it that long after each Attack.
    engine::Handle<CombatGameObject> weapon;
    float holdFor = -1;
    bool beginShoot = false;  // the plain ranged weapon fires only once shooting has begun
    // A projectile to copy here and send off with `force` (an impulse, a velocity or a shot,
    // as its kind takes it); a launched chaser attacks after `attackDelay` when that is 0 or more.
    engine::TemplateRef projectilePrefab;
    engine::Vec2 force{};
    float attackDelay = -1;
    // A thrown object to send off.
    engine::Handle<ThrowableObject> throwable;
    MoveTrapDirection moveTrapDirection = MoveTrapDirection::Down;
    float speed = 6;
    int rounds = 0;

    void Start() override;
    void Fields(engine::FieldVisitor& f) override;

private:
    engine::Routine Run();
    void Fire();
    void Launch(engine::Object& copy);
};

}  // namespace Demo
