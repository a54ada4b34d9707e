#pragma once
// The fade shared by SpriteFadeEffect and ImageFadeEffect: both fade the alpha
// of a colour on a target that has color() / SetColor(Color) (a sprite
// renderer, a UI image). Only the target type differs, so the behaviour
// lives here once.
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/World.h"
#include "Engine/Serialization/Fields.h"

template <class Target>
class ColorFadeEffect : public engine::Component {
public:
    float fadeSpeed = 2;  // alpha units per second
    engine::Handle<Target> spriteRenderer;
    bool fadeIn = false;   // set from the editor: starts a fade-in on the next frame
    bool fadeOut = false;  // likewise for a fade-out
    engine::Color initialColor = engine::Color::White();

    void FadeIn() {
        Fetch();
        StartRoutine(_FadeIn());
    }
    void FadeOut() {
        Fetch();
        StartRoutine(_FadeOut());
    }
    void FadeOutAndDisable() { StartRoutine(_FadeOutAndDisable()); }
    // White and transparent: the authored rgb is not wanted here.
    void Hide() {
        Fetch();
        if (Target* t = spriteRenderer.get()) t->SetColor({1, 1, 1, 0});
    }
    bool ScreenIsShowing() const {
        Target* t = spriteRenderer.get();
        return t && t->color().a >= 1;
    }

    // Starting a fade never stops another: two fades on one target interleave.
    engine::Routine _FadeIn() { return Fade(0, 1); }
    engine::Routine _FadeOut() { return Fade(1, 0); }
    engine::Routine _FadeOutAndDisable() {
        co_await _FadeOut();
        gameObject().SetActive(false);
    }

    void Awake() override {
        Fetch();
        if (Target* t = spriteRenderer.get()) initialColor = t->color();
    }
    void Update() override {
        if (fadeIn) {
            FadeIn();
            fadeIn = false;
        }
        if (fadeOut) {
            FadeOut();
            fadeOut = false;
        }
    }
    void Fields(engine::FieldVisitor& f) override {
        f("fadeSpeed", fadeSpeed);
        f("spriteRenderer", spriteRenderer);
        f("fadeIn", fadeIn);
        f("fadeOut", fadeOut);
        f("initialColor", initialColor);
    }

private:
    void Fetch() {
        if (Target* t = GetComponent<Target>()) spriteRenderer = t;
    }

    // Snaps to `from` (the authored rgb), then steps towards `to` once a frame.
    engine::Routine Fade(float from, float to) {
        Target* t = spriteRenderer.get();
        if (!t) {
            engine::Log::Error(gameObject().path() + ": fade has no target to fade");
            co_return;
        }
        engine::Color c = initialColor;
        c.a = from;
        t->SetColor(c);
        float alpha = t->color().a;
        const float direction = to > from ? 1.0f : -1.0f;
        while (true) {
            t = spriteRenderer.get();
            if (!t) co_return;
            c = t->color();
            // A speed of 0 or less would never arrive; such a fade ends at once.
            if ((to - alpha) * direction <= 0 || fadeSpeed <= 0) {
                c.a = to;
                t->SetColor(c);
                co_return;
            }
            alpha += direction * fadeSpeed * world().time().deltaTime;
            c.a = alpha;
            t->SetColor(c);
            co_await engine::NextFrame();
        }
    }
};
