#pragma once
// A lever thrown by hitting it: any attack that reaches it moves it to the other
// side, and a second later every mechanism in its list that answers ILever hears
// which side it now points to. Hits while it moves are ignored.
#include <vector>

#include "Engine/Audio/AudioClipRef.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"
#include "Scripts/CombatSystem2D/IDamageReporter.h"

namespace engine {
class Object;
}
class AnimatorController;

class LeverController : public engine::Component, public IDamageReporter {
public:
    std::vector<engine::Handle<engine::Object>> mechanisms;  // each may carry an ILever
    engine::Handle<AnimatorController> animatorController;
    bool movingLever = false;
    bool leftPosition = false;
    engine::AudioClipRef interactionSfx;

    static constexpr float kNoticeDelay = 1;  // from the throw to the mechanisms' notice

    // Any points throw it.
    void TakeDamage(int damagePoints) override;
    void Die() override {}
    void MoveLever();

    void Awake() override;
    void Fields(engine::FieldVisitor& f) override;

    engine::Routine _MoveLever();
};
