#pragma once
// A row of lightning flames: on the animation's attack frame the flames light
// in pairs, one to the right and one to the left, spreading outward every 0.1 s.
#include <vector>

#include "Engine/Audio/AudioClipRef.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"

class LightningController : public engine::Component {
public:
    static constexpr float kPairDelay = 0.1f;

    std::vector<engine::Handle<engine::Object>> rightFires;
    std::vector<engine::Handle<engine::Object>> leftFires;
    engine::AudioClipRef sfxEffect;

    // The animation event.
    void OnAnimationAttack();
    void Attack() {}
    void OnUsePowerUp() {}

    void Fields(engine::FieldVisitor& f) override;

private:
    engine::Routine FireRow();
};
