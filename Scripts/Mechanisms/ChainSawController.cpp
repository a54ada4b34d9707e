/*
 * Combines two inputs, the lever's on/off state and whether the saw is in view, into sound,
 * animation and the damaging part. ExecuteState is where they meet: it calls TurnOn only for a saw
 * that is both on and in view, and TurnOff otherwise. Lever calls change the stored state,
 * visibility calls change only outOfView_, and Update applies the loaded state once through the
 * execute flag.
 */
#include "Scripts/Mechanisms/ChainSawController.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Object.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/Presentation/Animation/AnimatorController.h"
#include "Scripts/Presentation/Audio/AudioManager.h"

ENGINE_REGISTER_COMPONENT(ChainSawController, "ChainSawController")

void ChainSawController::Awake() { outOfView_ = GetComponentInChildren<engine::Renderer>(true) != nullptr; }

void ChainSawController::TurnOn() {
    if (AudioManager* audio = AudioManager::instance()) {
        audio->StopSfx(gameObject(), chainSawAudio);  // one loop per saw, however often it is switched on
        if (chainSawAudio) audio->PlaySfx(gameObject(), chainSawAudio, true);
    }
    // The animators and the damage part are each optional; a missing one is skipped and the rest
    // still switch.
    if (AnimatorController* a = chainSawAnimator.get()) a->PlayAnimation(AnimationId::TurnOn);
    if (AnimatorController* a = feedBackAnimator.get()) a->PlayAnimation(AnimationId::GiveFeedback);
    if (engine::Object* part = damage.get()) part->SetActive(true);
}

void ChainSawController::TurnOff() {
    if (AudioManager* audio = AudioManager::instance()) audio->StopSfx(gameObject(), chainSawAudio);
    if (AnimatorController* a = chainSawAnimator.get()) a->PlayAnimation(AnimationId::Idle);
    // The feedback animation is the same for both directions, so it also plays when the saw goes
    // off.
    if (AnimatorController* a = feedBackAnimator.get()) a->PlayAnimation(AnimationId::GiveFeedback);
    if (engine::Object* part = damage.get()) part->SetActive(false);
}

void ChainSawController::ExecuteState() {
    // Out of view the state is kept for the next sight, but the saw stays quiet.
    if (chainSawState == ChainSawState::TurnOn && !outOfView_)
        TurnOn();
    else
        TurnOff();
}

// A lever already on this side changes nothing, so sound and animation do not start over. Thrown
// out of view, the state becomes TurnOn but ExecuteState still ends in TurnOff, and the saw starts
// at OnVisible.
void ChainSawController::LeverIsInRightState() {
    if (chainSawState != ChainSawState::TurnOff) return;
    chainSawState = ChainSawState::TurnOn;
    ExecuteState();
}

void ChainSawController::LeverIsInLeftState() {
    if (chainSawState != ChainSawState::TurnOn) return;
    chainSawState = ChainSawState::TurnOff;
    ExecuteState();
}

// Calls TurnOff directly and leaves chainSawState alone, since OnVisible needs it to know whether
// to start again.
void ChainSawController::OnInvisible() {
    outOfView_ = true;
    TurnOff();
}

void ChainSawController::OnVisible() {
    outOfView_ = false;
    ExecuteState();
}

void ChainSawController::Update() {
    if (!execute) return;
    // Cleared first, so one request is applied once and not on every frame.
    execute = false;
    ExecuteState();
}

void ChainSawController::Fields(engine::FieldVisitor& f) {
    f("damage", damage);
    f("chainSawAudio", chainSawAudio);
    f("chainSawState", chainSawState);
    f("active", active);
    f("execute", execute);
    f("feedBackAnimator", feedBackAnimator);
    f("chainSawAnimator", chainSawAnimator);
}
