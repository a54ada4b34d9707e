/*
 * Picks the drop once, in Awake, and spawns it when the object is hit; pickUpGameObject carries
 * the choice from one step to the other. There is no health count, so a single TakeDamage call of
 * whatever size breaks it.
 */
#include "Scripts/CombatSystem2D/PowerUps/PowerUpProvederController.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/World.h"
#include "Engine/Resources/Instantiate.h"
#include "Engine/Serialization/Fields.h"

ENGINE_REGISTER_COMPONENT(CombatSystem2D::PowerUpProvederController, "CombatSystem2D.PowerUpProvederController")

namespace CombatSystem2D {

void PowerUpProvederController::Awake() { ChooseDrop(world().random()); }

void PowerUpProvederController::ChooseDrop(engine::Random& random) {
    // With forcePickUp set, no random number is drawn and the configured drop stands.
    if (!forcePickUp) {
        // Whole numbers from -10 to 2, then from -10 to 3.
        if (random.Range(-10, 3) > 0) {
            if (availablePowerUps.empty()) {
                engine::Log::Error("PowerUpProvederController '" + name() +
                                   "': drew a power-up but availablePowerUps is empty; it drops nothing");
                pickUpGameObject = engine::TemplateRef();
            } else {
                // The upper end of Range is excluded, so three entries give an index of 0, 1 or 2.
                // The empty list has to be handled before this draw.
                pickUpGameObject = availablePowerUps[static_cast<std::size_t>(
                    random.Range(0, static_cast<int>(availablePowerUps.size())))];
            }
        } else {
            pickUpGameObject = random.Range(-10, 4) > 0 ? gold : engine::TemplateRef();
        }
    }
    // Comes last, so gold replaces a drawn power-up, an empty result and even a drop kept by
    // forcePickUp.
    if (forceGold) pickUpGameObject = gold;
}

void PowerUpProvederController::TakeDamage(float) {
    const engine::Vec3 at = transform().position();
    if (destroyEffect) engine::Instantiate(*this, destroyEffect, at);
    if (pickUpGameObject) engine::Instantiate(*this, pickUpGameObject, at);
    // With avoidDestroy the object stays and the choice is not redrawn, so a later call spawns the
    // same drop again.
    if (!avoidDestroy) world().Destroy(&gameObject());
}

void PowerUpProvederController::Fields(engine::FieldVisitor& f) {
    f("destroyEffect", destroyEffect);
    f("gold", gold);
    f("pickUpGameObject", pickUpGameObject);
    f("availablePowerUps", availablePowerUps);
    f("forceGold", forceGold);
    f("forcePickUp", forcePickUp);
    f("avoidDestroy", avoidDestroy);
}

}  // namespace CombatSystem2D
