#pragma once
// Switches its object off a while after each time it is switched on (pooled effects).
#include "Engine/Audio/AudioClipRef.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Routine.h"

class AutoDesactivate : public engine::Component {
public:
    float activeDuration = 1;  // seconds
    engine::AudioClipRef iniSfx;

    void OnEnable() override;
    void Fields(engine::FieldVisitor& f) override;

private:
    engine::Routine Desactivate();
};
