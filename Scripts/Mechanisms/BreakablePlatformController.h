#pragma once
// A platform that cracks once the hero stands on it: it shows its cracking
// stages one after another (blinking from the middle one), lets the hero fall
// through, sinks out of sight and comes back whole. Stepping off does not stop it.
// Without stage sprites it still cracks for one stage's time, falls and comes
// back, looking as it did.
#include <vector>

#include "Engine/Audio/AudioClipRef.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Routine.h"
#include "Engine/Render/SpriteRef.h"
#include "Scripts/CombatSystem2D/TagId.h"
#include "Scripts/Mechanisms/BreakablePlatformState.h"

namespace engine {
class Collider2D;
class SpriteRenderer;
}  // namespace engine
class LayerChecker;

class BreakablePlatformController : public engine::Component {
public:
    float respawnDelay = 3;
    float fallSpeed = 1;
    TagId targetTag = TagId::Player;
    engine::Handle<engine::SpriteRenderer> spriteHolder;  // carries a DamageFeedbackEffect for the blink
    engine::Handle<LayerChecker> playerChecker;
    std::vector<engine::SpriteRef> damageSprites;  // intact first
    engine::Handle<engine::Collider2D> collider2D;
    engine::Vec3 spriteHolderInitialPosition{};
    float damageDelay = 1;
    int middleSpriteNumber = 0;
    BreakablePlatformState breakablePlatformState = BreakablePlatformState::None;
    engine::AudioClipRef crackSfx;  // optional: at each stage
    engine::AudioClipRef fallSfx;   // optional: as it gives way

    static constexpr float kFallDepth = 20;

    void Awake() override;
    void LateUpdate() override;
    void Fields(engine::FieldVisitor& f) override;

    engine::Routine BreakPlatform();

private:
    void ShowStage(std::size_t i);
};
