#pragma once
// A holder that fires its weapon whenever asked.
#include "Scripts/CombatSystem2D/PowerUps/PowerUpHolderGameObject.h"

namespace CombatSystem2D {

class BasicPowerUpHolder : public PowerUpHolderGameObject {
public:
    void Attack() override;
    bool CanAttack() override { return true; }
};

}  // namespace CombatSystem2D
