#pragma once
// Counts what enters and leaves the trigger volume it sits on.
#include "Engine/Core/Component.h"

namespace Demo {

class TriggerCounter : public engine::Component {
public:
    int entries = 0;
    int exits = 0;

    void OnTriggerEnter2D(const engine::Collision2D&) override { ++entries; }
    void OnTriggerExit2D(const engine::Collision2D&) override { ++exits; }
};

}  // namespace Demo
