#pragma once
// What a power-up puts in the hand: a small object wrapping one weapon.
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math.h"

class CombatGameObject;
namespace engine {
class Object;
}

namespace CombatSystem2D {

class PowerUpHolderGameObject : public engine::Component {
public:
    engine::Handle<CombatGameObject> combatGameObject;  // the wrapped weapon

    virtual void Attack() = 0;
    virtual bool CanAttack() = 0;

    // Passed to the weapon when there is one.
    void SetExternForce(engine::Vec2 force);
    void SetWeaponHolder(engine::Object* weaponHolder);

    void Fields(engine::FieldVisitor& f) override;
};

}  // namespace CombatSystem2D
