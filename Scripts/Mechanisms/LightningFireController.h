#pragma once
// One lightning flame: each time it is switched on it grows to its full
// height, holds, sinks and switches itself off.
#include "Engine/Core/Component.h"
#include "Engine/Core/Routine.h"

class LightningFireController : public engine::Component {
public:
    static constexpr float kStep = 0.1f;
    static constexpr float kHold = 0.2f;

    float maxScaleY = 2;
    float minScaleY = 0;
    float iniScaleY = 1;  // its height at creation

    void Awake() override;
    void OnEnable() override;
    void Fields(engine::FieldVisitor& f) override;

private:
    engine::Routine RiseAndFall();
    void SetScaleY(float y);
};
