#pragma once
// A muzzle flash: hidden at creation, shown by its launcher at each shot, and
// hidden again after a moment.
#include "Engine/Core/Component.h"

class ShootEffect : public engine::Component {
public:
    float autoDesactivateDelay = 1;
    bool autoDesactivateRunning = false;

    // Pool notifications, kept for flashes that are reused.
    void OnPreActivatationPoolObject() {}
    void OnStartPoolObject() { StartRoutine(AutoDesactivate()); }
    void OnPostActivatationPoolObject() { StartRoutine(AutoDesactivate()); }

    void Awake() override;
    void OnEnable() override;
    void Fields(engine::FieldVisitor& f) override;

private:
    engine::Routine AutoDesactivate();
    bool created_ = false;
};
