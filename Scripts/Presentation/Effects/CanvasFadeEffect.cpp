/*
 * Fades a canvas group by stepping its alpha in a routine. Editor flags, the plain calls and the
 * awaitable forms all end in Fade, which looks the group up if none is set. The fades share no
 * progress, since each one counts its own alpha.
 */
#include "Scripts/Presentation/Effects/CanvasFadeEffect.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/World.h"
#include "Engine/Serialization/Fields.h"
#include "Engine/UI/CanvasGroup.h"

ENGINE_REGISTER_COMPONENT(CanvasFadeEffect, "CanvasFadeEffect")

void CanvasFadeEffect::Awake() { Group(); }

void CanvasFadeEffect::Update() {
    // The editor flags start the routines directly (no fetch, unlike the colour fades).
    if (fadeIn) {
        StartRoutine(_FadeIn());
        // Cleared at once, so one tick of the flag starts one fade, not one a frame.
        fadeIn = false;
    }
    if (fadeOut) {
        StartRoutine(_FadeOut());
        fadeOut = false;
    }
}

void CanvasFadeEffect::Fields(engine::FieldVisitor& f) {
    f("fadeSpeed", fadeSpeed);
    f("canvasGroup", canvasGroup);
    f("fadeIn", fadeIn);
    f("fadeOut", fadeOut);
}

engine::CanvasGroup* CanvasFadeEffect::Group() {
    if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
    return canvasGroup.get();
}

void CanvasFadeEffect::FadeIn() { StartRoutine(_FadeIn()); }
void CanvasFadeEffect::FadeOut() { StartRoutine(_FadeOut()); }
void CanvasFadeEffect::FadeOutAndDisable() { StartRoutine(_FadeOutAndDisable()); }

void CanvasFadeEffect::Hide() {
    // Does not stop a running fade, which writes its own alpha again on the next frame.
    if (engine::CanvasGroup* g = Group()) g->SetAlpha(0);
}

// Reads the stored handle without looking the group up; with no group the answer is false.
bool CanvasFadeEffect::ScreenIsShowing() const { return canvasGroup && canvasGroup->alpha() >= 1; }

engine::Routine CanvasFadeEffect::_FadeIn() { return Fade(0, 1); }
engine::Routine CanvasFadeEffect::_FadeOut() { return Fade(1, 0); }

engine::Routine CanvasFadeEffect::_FadeOutAndDisable() {
    co_await _FadeOut();
    // Comes after the awaited fade so the panel is seen fading; when there is no group, the fade
    // ends at once and the object is still switched off.
    gameObject().SetActive(false);
}

// Starting a fade never stops another: two fades on one panel interleave.
engine::Routine CanvasFadeEffect::Fade(float from, float to) {
    engine::CanvasGroup* g = Group();
    if (!g) {
        engine::Log::Error(gameObject().path() + ": CanvasFadeEffect has no CanvasGroup to fade");
        co_return;
    }
    g->SetAlpha(from);
    float alpha = from;
    const float direction = to > from ? 1.0f : -1.0f;
    while (true) {
        // Fetched again after every wait, because the group may be gone by then.
        g = canvasGroup.get();
        if (!g) co_return;
        // A speed of 0 or less would never arrive; such a fade ends at once.
        if ((to - alpha) * direction <= 0 || fadeSpeed <= 0) {
            g->SetAlpha(to);
            co_return;
        }
        // At speed 2 with frames of 0.3 seconds, a fade-in goes 0, 0.6, 1.2, and the check on the
        // next pass sets exactly 1.
        alpha += direction * fadeSpeed * world().time().deltaTime;
        g->SetAlpha(alpha);
        co_await engine::NextFrame();
    }
}
