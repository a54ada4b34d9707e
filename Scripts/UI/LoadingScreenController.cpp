/*
 * Shows and hides the loading panel by animating its canvas group's alpha. instance() finds or
 * copies the panel and runs InitializeComponent, which looks up the container and group that both
 * fades work on. ShowScreen waits for FadeIn, while OnSceneLoaded starts FadeOut and returns; both
 * go through StartFade, which stops the previous fade first.
 */
#include "Scripts/UI/LoadingScreenController.h"

#include <algorithm>

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/World.h"
#include "Engine/Render/Camera.h"
#include "Engine/Serialization/Fields.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Scripts/Game/PersistentSingleton.h"

ENGINE_REGISTER_COMPONENT(LoadingScreenController, "LoadingScreenController")

engine::Handle<LoadingScreenController> LoadingScreenController::_instance;

// The singleton rule, with the panel set up before it is kept across loads.
LoadingScreenController* LoadingScreenController::instance() {
    // The setup below runs only when no live controller is registered, so later calls do not hide
    // the container in the middle of a fade.
    if (LoadingScreenController* alive = _instance.get()) return alive;
    engine::World* world = engine::World::current();
    if (!world) return nullptr;
    LoadingScreenController* found = world->FindFirst<LoadingScreenController>();
    if (!found) found = game::InstantiateSingletonTemplate<LoadingScreenController>(*world, "UI/Screens/LoadingUI");
    if (!found) return nullptr;
    found->InitializeComponent();
    _instance = found;
    world->DontDestroyOnLoad(&found->gameObject());
    return found;
}

void LoadingScreenController::InitializeComponent() {
    engine::Transform* first = transform().GetChild(0);
    container = first ? &first->gameObject() : nullptr;
    if (engine::Object* c = container.get()) c->SetActive(false);
    if (engine::Canvas* canvas = GetComponentInChildren<engine::Canvas>(true)) {
        canvas->SetWorldCamera(engine::Camera::main(world()));
        canvas->SetSortingLayerName("LoadingScreen");
    }
    canvasGroup = container ? container->GetComponent<engine::CanvasGroup>() : nullptr;
    // Not fatal: without a group FadeIn just activates the container and FadeOut ends by
    // deactivating it, with no frames in between.
    if (!canvasGroup)
        engine::Log::Error("LoadingScreenController on \"" + gameObject().path() +
                           "\": its first child has no CanvasGroup to fade");
}

engine::RoutineHandle LoadingScreenController::StartFade(engine::Routine fade) {
    StopRoutine(fade_);
    fade_ = StartRoutine(std::move(fade));
    return fade_;
}

engine::Routine LoadingScreenController::ShowScreen() { co_await StartFade(FadeIn()); }

void LoadingScreenController::OnSceneLoaded() { StartFade(FadeOut()); }

engine::Routine LoadingScreenController::FadeIn() {
    engine::Log::Info("FadeIn");
    if (engine::Object* c = container.get()) c->SetActive(true);
    engine::CanvasGroup* group = canvasGroup.get();
    if (!group) co_return;
    float alpha = 0;
    group->SetAlpha(alpha);
    while (alpha < 1) {
        co_await engine::NextFrame();
        // Full alpha takes about 1.43 seconds. With frames of 0.1 seconds each step adds 0.07, so
        // the 14th reaches 0.98 and the 15th, at 1.05, is cut to 1.
        alpha += world().time().deltaTime * kFadeSpeed;
        if (alpha >= 1) alpha = 1;
        // Looked up again after each wait, as the group may be destroyed between frames.
        if (engine::CanvasGroup* g = canvasGroup.get()) g->SetAlpha(alpha);
    }
}

engine::Routine LoadingScreenController::FadeOut() {
    engine::Log::Info("FadeOut");
    if (engine::Object* c = container.get()) c->SetActive(true);
    engine::CanvasGroup* group = canvasGroup.get();
    if (group) {
        // Starts from 1 even when it replaces a fade-in stopped halfway, so the panel jumps to
        // opaque first.
        float alpha = 1;
        group->SetAlpha(alpha);
        while (alpha > 0) {
            co_await engine::NextFrame();
            alpha = std::max(alpha - world().time().deltaTime * kFadeSpeed, 0.0f);
            if (engine::CanvasGroup* g = canvasGroup.get()) g->SetAlpha(alpha);
        }
    }
    if (engine::Object* c = container.get()) c->SetActive(false);
}

void LoadingScreenController::Fields(engine::FieldVisitor& f) {
    f("container", container);
    f("canvasGroup", canvasGroup);
}
