#pragma once
// What a lever tells the mechanisms it drives: which side it was thrown to, and
// whether the mechanism is free to move (a lever waits a frame for a busy one).
class ILever {
public:
    virtual ~ILever() = default;
    virtual void LeverIsInRightState() = 0;
    virtual void LeverIsInLeftState() = 0;
    virtual bool CanMoveMechanism() = 0;
};
