#pragma once
// Grows its object up from nothing in steps, the first time it is enabled.
#include "Engine/Core/Component.h"
#include "Engine/Core/Routine.h"

class GrowUpEffect : public engine::Component {
public:
    float maxScaleY = 1;
    float delta = 0.23f;  // added to the y scale at each step
    float delay = 0.5f;   // seconds between steps

    void OnEnable() override;
    void Fields(engine::FieldVisitor& f) override;

private:
    engine::Routine Grow();
    bool grown_ = false;
};
