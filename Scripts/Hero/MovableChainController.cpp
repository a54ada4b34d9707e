/*
 * Carries a touching object by message rather than by moving it: the object's own IMovableChain
 * receives the direction and speed and acts on them. The handle inside_ joins the trigger
 * callbacks to Update: entry sets it, exit clears it, and Update repeats the message in between.
 */
#include "Scripts/Hero/MovableChainController.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Object.h"
#include "Engine/Physics/Collision2D.h"
#include "Scripts/Presentation/Audio/AudioManager.h"

ENGINE_REGISTER_COMPONENT(MovableChainController, "MovableChainController")

void MovableChainController::Awake() {
    // Off until a matching tag enters; leaving the volume does not switch it off again.
    if (engine::Collider2D* climbable = chainCollider.get()) climbable->SetEnabled(false);
    if (engine::Animator* animator = chainAnimator.get())
        animator->Play(movableChainType == MovableChainType::Up ? "MoveUp" : "MoveDown");
}

void MovableChainController::OnTriggerEnter2D(const engine::Collision2D& collision) {
    engine::Log::Info(" collision " + collision.tag);
    if (!TagIdMatches(tagId, collision.tag)) return;
    if (engine::Collider2D* climbable = chainCollider.get()) climbable->SetEnabled(true);
    // Entry and exit both prefer the body's object over the collider's, so the comparison on exit
    // matches what entry stored.
    engine::Object* other = collision.rigidbody ? &collision.rigidbody->gameObject() : collision.gameObject.get();
    if (!other) return;
    inside_ = other;
    // Played here and not in Tell, which would start it again on every frame.
    if (!chainSfx.path().empty())
        if (AudioManager* audio = AudioManager::instance()) audio->PlaySfx(chainSfx);
    Tell(*other);
}

void MovableChainController::OnTriggerExit2D(const engine::Collision2D& collision) {
    engine::Object* other = collision.rigidbody ? &collision.rigidbody->gameObject() : collision.gameObject.get();
    // Something else leaving the volume must not end the ride of the object remembered.
    if (other && other == inside_.get()) inside_.Reset();
}

void MovableChainController::Update() {
    if (engine::Object* other = inside_.get()) Tell(*other);
}

void MovableChainController::Tell(engine::Object& other) {
    if (auto* carried = other.GetComponent<IMovableChain>())
        carried->TouchingMovableChain(movableChainType, chainSpeed);
}

void MovableChainController::Fields(engine::FieldVisitor& f) {
    f("tagId", tagId);
    f("movableChainType", movableChainType);
    f("chainSpeed", chainSpeed);
    f("chainCollider", chainCollider);
    f("chainAnimator", chainAnimator);
    f("chainSfx", chainSfx);
}
