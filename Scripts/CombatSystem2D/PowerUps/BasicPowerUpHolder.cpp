/*
 * Forwards each attack request to the wrapped weapon; without a weapon the request does nothing,
 * though CanAttack still answers true.
 */
#include "Scripts/CombatSystem2D/PowerUps/BasicPowerUpHolder.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Scripts/CombatSystem2D/CombatGameObject.h"

ENGINE_REGISTER_COMPONENT(CombatSystem2D::BasicPowerUpHolder, "CombatSystem2D.BasicPowerUpHolder")

namespace CombatSystem2D {

void BasicPowerUpHolder::Attack() {
    if (CombatGameObject* weapon = combatGameObject.get()) weapon->Attack();
}

}  // namespace CombatSystem2D
