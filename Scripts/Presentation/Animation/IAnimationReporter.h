#pragma once
// Told of another object's attack frame (an observer listed on its AnimatorController).
class IAnimationReporter {
public:
    virtual ~IAnimationReporter() = default;
    virtual void OnAttack() = 0;
};
