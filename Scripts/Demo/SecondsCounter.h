#pragma once
// Starts a routine that counts whole intervals of world time, to show
// routines running alongside physics.
#include "Engine/Core/Component.h"

namespace Demo {

class SecondsCounter : public engine::Component {
public:
    float interval = 1.0f;
    int ticks = 0;

    void Start() override;
    void Fields(engine::FieldVisitor& f) override;

private:
    engine::Routine Count();
};

}  // namespace Demo
