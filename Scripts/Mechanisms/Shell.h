#pragma once
// A spent casing: it tumbles out sideways at a random angle and clinks on the ground.
#include "Engine/Audio/AudioClipRef.h"
#include "Engine/Core/Component.h"

class Shell : public engine::Component {
public:
    engine::AudioClipRef shellSfx;

    void Awake() override;
    void OnCollisionEnter2D(const engine::Collision2D& c) override;
    void Fields(engine::FieldVisitor& f) override;
};
