/*
 * Runs a cycle of cracking, falling and coming back. LateUpdate polls the player checker and
 * starts BreakPlatform only from state None; that routine then moves the state to Fall and finally
 * back to None, so standing on the platform meanwhile starts no second run. The position stored in
 * Awake serves twice: the fall is measured from it and the sprite holder is put back on it.
 */
#include "Scripts/Mechanisms/BreakablePlatformController.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Scripts/CombatSystem2D/DamageFeedbackEffect.h"
#include "Scripts/Hero/LayerChecker.h"
#include "Scripts/Presentation/Audio/AudioManager.h"

ENGINE_REGISTER_COMPONENT(BreakablePlatformController, "BreakablePlatformController")

namespace {

// An unset clip has an empty path and is skipped, as is any sound when there is no audio manager.
void PlayOnce(const engine::AudioClipRef& clip) {
    if (clip.path().empty()) return;
    if (AudioManager* audio = AudioManager::instance()) audio->PlaySfx(clip);
}

// Passes a null holder through as null, so callers need one check for both a missing sprite and a
// missing effect.
DamageFeedbackEffect* BlinkOf(engine::SpriteRenderer* holder) {
    return holder ? holder->GetComponent<DamageFeedbackEffect>() : nullptr;
}

}  // namespace

// The start position is taken from the sprite holder, not from this object, and overwrites
// whatever the field was loaded with.
void BreakablePlatformController::Awake() {
    if (!collider2D) collider2D = GetComponent<engine::Collider2D>();
    if (engine::SpriteRenderer* holder = spriteHolder.get())
        spriteHolderInitialPosition = holder->transform().position();
}

void BreakablePlatformController::LateUpdate() {
    LayerChecker* probe = playerChecker.get();
    if (!probe || !probe->isTouching() || breakablePlatformState != BreakablePlatformState::None) return;
    // The state changes before the routine starts, so the next LateUpdate already finds the
    // platform busy.
    breakablePlatformState = BreakablePlatformState::StartBreaking;
    StartRoutine(BreakPlatform());
}

// An index past the end or an unset sprite leaves the current picture, which is what lets the
// single stage without sprites run.
void BreakablePlatformController::ShowStage(std::size_t i) {
    engine::SpriteRenderer* holder = spriteHolder.get();
    if (holder && i < damageSprites.size() && damageSprites[i]) holder->SetSprite(damageSprites[i].sprite());
}

engine::Routine BreakablePlatformController::BreakPlatform() {
    // No sprites still make one stage of cracking, so the platform is never a trap door.
    const std::size_t stages = std::max<std::size_t>(damageSprites.size(), 1);
    // The half is cut down to a whole index: 5 sprites give 2, 4 give 2, 1 gives 0. With no
    // sprites it is 0, so the blink starts with the only stage.
    middleSpriteNumber = static_cast<int>(static_cast<float>(damageSprites.size()) * 0.5f);
    for (std::size_t i = 0; i < stages; ++i) {
        ShowStage(i);
        PlayOnce(crackSfx);
        if (static_cast<int>(i) == middleSpriteNumber)
            if (DamageFeedbackEffect* blink = BlinkOf(spriteHolder.get())) blink->PlayBlinkDamageEffect();
        co_await engine::Wait(damageDelay);
    }

    // From here the hero drops through; only the sprite holder is moved below, so the collider is
    // switched off rather than carried down.
    if (engine::Collider2D* solid = collider2D.get()) solid->SetEnabled(false);
    breakablePlatformState = BreakablePlatformState::Fall;
    PlayOnce(fallSfx);
    // The holder is fetched again each frame because it may vanish between frames, which ends the
    // fall. With a fallSpeed of 1 and a kFallDepth of 20 the sinking takes about 20 seconds, and
    // respawnDelay starts only after it.
    while (engine::SpriteRenderer* holder = spriteHolder.get()) {
        const engine::Vec3 at = holder->transform().position();
        if (std::fabs(at.y - spriteHolderInitialPosition.y) >= kFallDepth) break;
        holder->transform().SetPosition(at - engine::Vec3{0, fallSpeed * world().time().deltaTime, 0});
        co_await engine::NextFrame();
    }
    co_await engine::Wait(respawnDelay);

    // The blink started at the middle stage runs until it is stopped here, once the holder is back
    // in place.
    if (engine::SpriteRenderer* holder = spriteHolder.get()) {
        holder->transform().SetPosition(spriteHolderInitialPosition);
        if (DamageFeedbackEffect* blink = BlinkOf(holder)) blink->StopBlinkDamageEffect();
    }
    // Back to None, so a hero who touches the checker from now on sets off a new cycle.
    breakablePlatformState = BreakablePlatformState::None;
    if (engine::Collider2D* solid = collider2D.get()) solid->SetEnabled(true);
    ShowStage(0);
}

void BreakablePlatformController::Fields(engine::FieldVisitor& f) {
    f("respawnDelay", respawnDelay);
    f("fallSpeed", fallSpeed);
    f("targetTag", targetTag);
    f("spriteHolder", spriteHolder);
    f("playerChecker", playerChecker);
    f("damageSprites", damageSprites);
    f("collider2D", collider2D);
    f("spriteHolderInitialPosition", spriteHolderInitialPosition);
    f("damageDelay", damageDelay);
    f("middleSpriteNumber", middleSpriteNumber);
    f("breakablePlatformState", breakablePlatformState);
    f("crackSfx", crackSfx);
    f("fallSfx", fallSfx);
}
