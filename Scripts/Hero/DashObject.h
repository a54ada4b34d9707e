#pragma once
// A target the hero can dash to. After a dash it leaves its layer (to layer 0,
// where the dash-target probe does not look) for `activationDelay` seconds.
// One riding an enemy may start off the layer and join it when first seen.
#include "Engine/Core/Component.h"
#include "Engine/Core/Routine.h"
#include "Scripts/CombatSystem2D/InvisibleReport.h"
#include "Scripts/Hero/IDashTarget.h"

class DashObject : public engine::Component, public IDashTarget, public InvisibleReport {
public:
    int dashMask = -1;  // the object's own layer, remembered at creation
    float activationDelay = 0.4f;
    bool desactivateOnInvisible = false;

    // IDashTarget: off the layer now, back after activationDelay.
    void Desactivate() override;
    engine::Routine _Reactivate();

    // InvisibleReport.
    void OnInvisible() override {}
    void OnVisible() override;

    void Awake() override;
    void Fields(engine::FieldVisitor& f) override;

private:
    void BackOnLayer();
    engine::RoutineHandle _return;  // a new dash restarts the wait
};
