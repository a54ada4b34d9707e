#pragma once
// Bobs its object up and down on its own clock, which starts when it does.
#include "Engine/Core/Component.h"

class WaveMovementGameObject : public engine::Component {
public:
    float amplitude = 1;
    float speed = 1;
    float time = 0;

    void Update() override;
    void Fields(engine::FieldVisitor& f) override;
};
