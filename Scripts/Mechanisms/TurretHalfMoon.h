#pragma once
// Turns a laser between a list of aim points, one after another, dwelling at
// each; the laser is on or off for each leg as that leg's state says.
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"
#include "Scripts/Mechanisms/TurretStateRotation.h"

class LaserController;

class TurretHalfMoon : public engine::Component {
public:
    engine::Handle<LaserController> laserController;
    std::vector<TurretStateRotation> states;  // at least two
    TurretStateRotation currentState;
    bool reachedTarget = false;
    bool active = true;        // configuration: the turret runs
    bool activeState = false;  // turning
    float currentSpeed = 0;
    int index = 0;

    static constexpr float kReachedAngle = 2;

    void Start() override;
    void Update() override;
    void Fields(engine::FieldVisitor& f) override;

private:
    engine::Routine TurretRoutine();
    void SetLaser(bool on);
    // The angle that points the turret at `state`'s target; its own angle when the target is gone.
    float AngleTo(const TurretStateRotation& state) const;
    bool broken_ = false;
};
