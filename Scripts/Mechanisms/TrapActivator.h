#pragma once
// The trigger of a moving trap: the first time the hero walks in, the trap
// shoots off (and may come back or stop). It never re-arms.
#include "Engine/Audio/AudioClipRef.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Scripts/Mechanisms/MoveTrapDirection.h"

class MoveTrap;

class TrapActivator : public engine::Component {
public:
    float returnDelay = -1;  // -1: it does not come back
    float stopAfter = -1;    // -1: it does not stop by itself
    MoveTrapDirection moveTrapDirection = MoveTrapDirection::Right;
    float speed = 12;
    float returnSpeed = 12;
    engine::Handle<engine::Object> activateObject;  // optional, shown when the trap goes
    engine::Handle<MoveTrap> moveTrap;
    bool active = false;
    engine::AudioClipRef activationSfx;

    void OnTriggerEnter2D(const engine::Collision2D& c) override;
    void Fields(engine::FieldVisitor& f) override;
};
