#pragma once
// The holder's side of the same news; nothing tells it yet.
namespace CombatSystem2D {

class PickUpGameObject;

class IPowerUpHolderReporter {
public:
    virtual ~IPowerUpHolderReporter() = default;
    virtual void UpdatePowerUpDuration(int duration) = 0;
    virtual void UpdatePowerUp(PickUpGameObject& pickUpGameObject) = 0;
    virtual void DissmissPowerUp() = 0;
};

}  // namespace CombatSystem2D
