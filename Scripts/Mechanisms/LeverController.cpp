/*
 * Turns a hit into a lever throw and passes the new side to each listed mechanism. TakeDamage and
 * MoveLever lead to the _MoveLever routine, which waits for busy mechanisms, plays the animation,
 * pauses for kNoticeDelay and then notifies them. The movingLever flag spans that whole sequence.
 */
#include "Scripts/Mechanisms/LeverController.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Object.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/Mechanisms/ILever.h"
#include "Scripts/Presentation/Animation/AnimatorController.h"
#include "Scripts/Presentation/Audio/AudioManager.h"

ENGINE_REGISTER_COMPONENT(LeverController, "LeverController")

namespace {

// Gives null both for an object that is gone and for one without an ILever, so either may stay in
// the list.
ILever* LeverOf(const engine::Handle<engine::Object>& mechanism) {
    engine::Object* o = mechanism.get();
    return o ? o->GetComponent<ILever>() : nullptr;
}

}  // namespace

void LeverController::Awake() {
    if (!animatorController) animatorController = GetComponent<AnimatorController>();
}

// The amount is ignored: any hit throws the lever once.
void LeverController::TakeDamage(int) { MoveLever(); }

void LeverController::MoveLever() {
    // A hit during a throw is dropped, not queued.
    if (movingLever) return;
    StartRoutine(_MoveLever());
    if (!interactionSfx.path().empty())
        if (AudioManager* audio = AudioManager::instance()) audio->PlaySfx(interactionSfx);
}

engine::Routine LeverController::_MoveLever() {
    movingLever = true;
    // A mechanism still moving gets one frame; then the lever goes on regardless.
    for (const engine::Handle<engine::Object>& mechanism : mechanisms)
        if (ILever* lever = LeverOf(mechanism); lever && !lever->CanMoveMechanism()) co_await engine::NextFrame();

    // Kept in a local because leftPosition is flipped before the pause. From leftPosition false,
    // toRight is true: MoveRight plays, leftPosition becomes true and the mechanisms get
    // LeverIsInRightState; the next throw goes left.
    const bool toRight = !leftPosition;
    if (AnimatorController* animation = animatorController.get())
        animation->PlayAnimation(toRight ? AnimationId::MoveRight : AnimationId::MoveLeft);
    leftPosition = toRight;
    co_await engine::Wait(kNoticeDelay);
    for (const engine::Handle<engine::Object>& mechanism : mechanisms) {
        // Looked up anew, since a mechanism may have vanished during the pause.
        ILever* lever = LeverOf(mechanism);
        if (!lever) continue;  // not a mechanism a lever can drive
        if (toRight)
            lever->LeverIsInRightState();
        else
            lever->LeverIsInLeftState();
    }
    movingLever = false;
}

void LeverController::Fields(engine::FieldVisitor& f) {
    f("mechanisms", mechanisms);
    f("animatorController", animatorController);
    f("movingLever", movingLever);
    f("leftPosition", leftPosition);
    f("interactionSfx", interactionSfx);
}
