#pragma once
// Debris that removes itself after a while.
#include "Engine/Core/Component.h"

class CrashEffect : public engine::Component {
public:
    float autoDestroyDelay = 1;
    bool autoDesactivateRunning = false;  // kept for authors; nothing reads it

    void Awake() override;
    void Fields(engine::FieldVisitor& f) override;
};
