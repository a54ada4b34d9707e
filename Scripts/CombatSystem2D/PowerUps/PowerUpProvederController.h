#pragma once
// A breakable thing (a crate, a barrel) that decides at creation what it hides:
// a random power-up (2 chances in 13), else gold (3 in 14 of the rest), else
// nothing; broken, it shows its effect, drops what it hid and goes.
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Resources/TemplateRef.h"

namespace engine {
class Random;
}

namespace CombatSystem2D {

class PowerUpProvederController : public engine::Component {
public:
    engine::TemplateRef destroyEffect;     // optional
    engine::TemplateRef gold;              // the gold drop
    engine::TemplateRef pickUpGameObject;  // the chosen drop; empty: none
    std::vector<engine::TemplateRef> availablePowerUps;
    bool forceGold = false;
    bool forcePickUp = false;  // keep the configured pickUpGameObject
    bool avoidDestroy = false;

    // The draw made at creation; public for the game's own checks of its odds.
    void ChooseDrop(engine::Random& random);
    void TakeDamage(float damagePoints);
    bool DamageWasTaken() const { return true; }

    void Awake() override;
    void Fields(engine::FieldVisitor& f) override;
};

}  // namespace CombatSystem2D
