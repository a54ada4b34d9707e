/*
 * Drives an Animator by state name and passes its timed events on to game code. Play requests go
 * through FindAnimator and become names, either from AnimationIdName or from the clip. In the
 * other direction, the methods registered by name below receive events: attack and power-up go to
 * the listener, attack also to the observers, and the position events move this object's own
 * transform.
 */
#include "Scripts/Presentation/Animation/AnimatorController.h"

#include <charconv>
#include <string_view>

#include "Engine/Animation/AnimationClip.h"
#include "Engine/Animation/AnimationClipRef.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/MethodRegistry.h"
#include "Engine/Core/Object.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/Presentation/Animation/IAnimationReporter.h"

ENGINE_REGISTER_COMPONENT(AnimatorController, "AnimatorController")
ENGINE_REGISTER_METHOD(AnimatorController, "Attack", &AnimatorController::Attack)
ENGINE_REGISTER_METHOD(AnimatorController, "UsePowerUp", &AnimatorController::UsePowerUp)
ENGINE_REGISTER_METHOD(AnimatorController, "ChangeLocalPosition", &AnimatorController::ChangeLocalPosition)
ENGINE_REGISTER_METHOD(AnimatorController, "ChangeLocalPositionX", &AnimatorController::ChangeLocalPositionX)
ENGINE_REGISTER_METHOD(AnimatorController, "ChangeLocalPositionY", &AnimatorController::ChangeLocalPositionY)

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Always '.' as the decimal separator: from_chars ignores the locale, so
// authored "1.5" reads the same on every device.
bool ReadNumber(std::string_view text, float& out) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The number must fill the whole text: "1.5px" stops at the p and is refused.
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

void AnimatorController::Awake() { FindAnimator(); }

void AnimatorController::Fields(engine::FieldVisitor& f) {
    f("currentAnimation", currentAnimation);
    f("animator", animator);
    f("animatorController", animatorController);
    f("animationObservers", animationObservers);
}

// Looks on this object only while the handle is empty, so an animator already assigned is kept.
// May return null, which is why callers test the result before using it.
engine::Animator* AnimatorController::FindAnimator() {
    if (!animator) animator = GetComponent<engine::Animator>();
    return animator.get();
}

void AnimatorController::PlayAnimation(AnimationId id) {
    if (id == currentAnimation) return;  // never restart the running state
    if (engine::Animator* a = FindAnimator()) a->Play(AnimationIdName(id));
    // Recorded even when no Animator was found, so this holds the last id asked for rather than
    // proof that a state is playing.
    currentAnimation = id;
}

void AnimatorController::PlayAnimation(const engine::AnimationClip* clip) {
    if (!clip) return;
    if (engine::Animator* a = FindAnimator()) a->Play(clip->name());
}

void AnimatorController::PlayAnimation(const engine::AnimationClipRef& clip) { PlayAnimation(clip.clip().get()); }

// Pausing sets the speed to 0 and leaves currentAnimation alone; resuming sets it to exactly 1,
// whatever speed was in use before.
void AnimatorController::PauseAnimation() {
    if (engine::Animator* a = FindAnimator()) a->SetSpeed(0);
}

void AnimatorController::UnpauseAnimation() {
    if (engine::Animator* a = FindAnimator()) a->SetSpeed(1);
}

void AnimatorController::Initialize(IAnimatorController* listener) { animatorController.Reset(listener); }

// The listener hears first, then the observers in list order. Observers that are gone or carry no
// IAnimationReporter are skipped without stopping the rest.
void AnimatorController::Attack() {
    if (IAnimatorController* listener = animatorController.get()) listener->OnAnimationAttack();
    for (const engine::Handle<engine::Object>& observer : animationObservers)
        if (engine::Object* o = observer.get())
            if (auto* reporter = o->GetComponent<IAnimationReporter>()) reporter->OnAttack();
}

void AnimatorController::UsePowerUp() {
    if (IAnimatorController* listener = animatorController.get()) listener->OnUsePowerUp();
}

void AnimatorController::ChangeLocalPosition(const std::string& xy) {
    // "x,y"; anything else is ignored quietly, as an authored event may be half-written.
    const std::string_view text = xy;
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) return;
    std::string_view second = text.substr(comma + 1);
    second = second.substr(0, second.find(','));  // parts after a second comma are not read
    float x = 0, y = 0;
    // Both numbers must parse before anything moves, so a bad y never leaves a changed x. "1.5,
    // +2,9" splits into "1.5" and " +2" and gives (1.5, 2, 0).
    if (!ReadNumber(text.substr(0, comma), x) || !ReadNumber(second, y)) return;
    transform().SetLocalPosition({x, y, 0});
}

// Keeps y as it is but sets z to 0, as the other two position events do.
void AnimatorController::ChangeLocalPositionX(float x) {
    const engine::Vec3 p = transform().localPosition();
    transform().SetLocalPosition({x, p.y, 0});
}

void AnimatorController::ChangeLocalPositionY(float y) {
    const engine::Vec3 p = transform().localPosition();
    transform().SetLocalPosition({p.x, y, 0});
}
