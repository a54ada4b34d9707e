#pragma once
// The older loading panel: fades its container's canvas group by itself, in
// at 0.7 alpha a second and out again once told the load has settled. A
// persistent singleton copied from "UI/Screens/LoadingUI".
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"
#include "Scripts/Game/ISceneManager.h"

namespace engine {
class CanvasGroup;
class Object;
}  // namespace engine

class LoadingScreenController : public engine::Component, public ISceneManager {
public:
    static constexpr float kFadeSpeed = 0.7f;  // alpha per second

    engine::Handle<engine::Object> container;         // the first child
    engine::Handle<engine::CanvasGroup> canvasGroup;  // the container's, faded

    static engine::Handle<LoadingScreenController> _instance;
    static LoadingScreenController* instance();  // "UI/Screens/LoadingUI"

    void InitializeComponent();
    // Fades in, to its end.
    engine::Routine ShowScreen();
    void OnSceneLoaded() override;
    engine::Routine FadeIn();
    engine::Routine FadeOut();

    void Fields(engine::FieldVisitor& f) override;

private:
    // The fade running now; a new one stops it so two never fight over the alpha.
    engine::RoutineHandle StartFade(engine::Routine fade);

    engine::RoutineHandle fade_;
};
