#pragma once
// Bobs its object up and down about its parent, on the world clock (items waiting to be taken).
#include "Engine/Core/Component.h"

class WaveMovement : public engine::Component {
public:
    float speed = 1;
    float amplitude = 1;
    bool active = true;
    float localX = 0;  // the local x it keeps, taken at creation

    void Activate() { active = true; }
    void Desactivate() { active = false; }

    void Awake() override;
    void Update() override;
    void Fields(engine::FieldVisitor& f) override;
};
