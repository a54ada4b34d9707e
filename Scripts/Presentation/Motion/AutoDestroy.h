#pragma once
// A short-lived effect: plays its sound at creation and removes its object after a delay.
#include "Engine/Audio/AudioClipRef.h"
#include "Engine/Core/Component.h"

class AutoDestroy : public engine::Component {
public:
    float destructionDelay = 0.4f;  // seconds
    engine::AudioClipRef audioSfx;

    void Awake() override;
    void Fields(engine::FieldVisitor& f) override;
};
