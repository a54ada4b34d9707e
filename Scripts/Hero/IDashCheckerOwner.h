#pragma once
// What the dash-target finder needs to know of the hero: whether it is airborne.
// The hero controller implements it by returning its own flags.
class IDashCheckerOwner {
public:
    virtual ~IDashCheckerOwner() = default;
    virtual bool PlayerIsOnGround() const = 0;
    virtual bool PlayerIsClimbing() const = 0;
    virtual bool PlayerIsOnRope() const = 0;
};
