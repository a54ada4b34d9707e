#pragma once
// On a fighter that can carry power-ups: takes a collected one (a holder copied
// into its hand, or more uses and time for the one already held), fires it on
// request, counts its uses and time down and dismisses it when they run out.
// Every change goes to the IPowerUpOwnerReporter listeners; the uses and the
// icon go to the HUD through the game manager.
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math.h"
#include "Scripts/CombatSystem2D/PowerUps/IPowerUpOwner.h"
#include "Scripts/CombatSystem2D/PowerUps/PowerUpId.h"

namespace engine {
class Object;
}

namespace CombatSystem2D {

class PowerUpHolderGameObject;

class PowerUpOwnerController : public engine::Component, public IPowerUpOwner {
public:
    PowerUpId currentPowerUpId = PowerUpId::None;
    int _powerUpAmount = -1;                       // uses left; negative: unlimited
    float _powerUpDuration = -1;                   // seconds left; zero or negative: no countdown
    engine::Handle<engine::Object> parentOwner;    // the fighter: holder of every power-up weapon
    engine::Handle<engine::Object> handTransform;  // where the holder is put
    engine::Handle<PickUpGameObject> currentPickedPowerUp;
    engine::Handle<PowerUpHolderGameObject> powerUpGameObject;  // the holder in the hand

    // Power-up shots fired by every owner since the run started.
    static int usedInRun;

    int powerUpAmount() const { return _powerUpAmount; }
    void SetPowerUpAmountValue(int amount);
    float powerUpDuration() const { return _powerUpDuration; }
    void SetPowerUpDurationValue(float duration);

    bool CurretPowerUpIs(PowerUpId powerUpId) const { return currentPowerUpId == powerUpId; }
    bool HasPowerUp() const;
    void SetExternForce(engine::Vec2 force);
    void Attack();
    void ChangePowerUp(const engine::TemplateRef& powerUpGameObject, PickUpGameObject& powerUpPickUp) override;
    void DismissPowerUp();
    void RemoveWeapon();

    // Broadcasts to every IPowerUpOwnerReporter.
    void SetPowerUpAmount(int amount);
    void UpdatePowerUpDuration(int duration);
    void UpdatePowerUp(PickUpGameObject& pickUpGameObject);
    void DissmissPowerUp();

    void Update() override;
    // A fighter that goes (the hero's death) takes its power-up off the HUD.
    void OnDestroy() override;
    void Fields(engine::FieldVisitor& f) override;
};

}  // namespace CombatSystem2D
