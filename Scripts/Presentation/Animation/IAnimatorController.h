#pragma once
// Implemented by game components that want their animations' timed events.
class IAnimatorController {
public:
    virtual ~IAnimatorController() = default;
    virtual void OnUsePowerUp() = 0;
    virtual void OnAnimationAttack() = 0;
};
