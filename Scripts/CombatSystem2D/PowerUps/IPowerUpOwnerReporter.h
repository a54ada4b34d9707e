#pragma once
// Hears every change of a power-up owner: its uses, its time left (whole seconds),
// a newly collected pickup, and the dismissal.
namespace CombatSystem2D {

class PickUpGameObject;

class IPowerUpOwnerReporter {
public:
    virtual ~IPowerUpOwnerReporter() = default;
    virtual void SetPowerUpAmount(int amount) = 0;
    virtual void UpdatePowerUpDuration(int duration) = 0;
    virtual void UpdatePowerUp(PickUpGameObject& pickUpGameObject) = 0;
    virtual void DissmissPowerUp() = 0;
};

}  // namespace CombatSystem2D
