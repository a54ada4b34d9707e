#pragma once
// A piece of floor that crumbles away when told, then comes back: plays
// "Remove" with a sound and a camera shake, later "Hide", and is ready again.
#include "Engine/Audio/AudioClipRef.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"

namespace engine {
class Animator;
}

class RemoveGroundEffect : public engine::Component {
public:
    engine::Handle<engine::Animator> animator;
    float delayDisable = 5;  // seconds between "Remove" and "Hide"
    bool removed = false;
    engine::AudioClipRef removeSfx;

    void RemoveGround();

    void Fields(engine::FieldVisitor& f) override;

private:
    engine::Routine Removing();
};
