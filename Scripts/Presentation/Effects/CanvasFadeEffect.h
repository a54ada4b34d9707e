#pragma once
// Fades a UI panel (its canvas group, so every child with it) in and out.
// Screens wait on the routine forms to sequence their own transitions.
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"

namespace engine {
class CanvasGroup;
}

class CanvasFadeEffect : public engine::Component {
public:
    float fadeSpeed = 2;  // alpha units per second
    engine::Handle<engine::CanvasGroup> canvasGroup;
    bool fadeIn = false;   // set from the editor: starts a fade-in on the next frame
    bool fadeOut = false;  // likewise for a fade-out

    void FadeIn();
    void FadeOut();
    void FadeOutAndDisable();
    void Hide();
    bool ScreenIsShowing() const;

    engine::Routine _FadeIn();
    engine::Routine _FadeOut();
    engine::Routine _FadeOutAndDisable();

    void Awake() override;
    void Update() override;
    void Fields(engine::FieldVisitor& f) override;

private:
    // The known group, else the one on this object.
    engine::CanvasGroup* Group();
    engine::Routine Fade(float from, float to);
};
