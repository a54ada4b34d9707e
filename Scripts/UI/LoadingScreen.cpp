#include "Scripts/UI/LoadingScreen.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/World.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/Game/PersistentSingleton.h"
#include "Scripts/Presentation/Effects/CanvasFadeEffect.h"

ENGINE_REGISTER_COMPONENT(LoadingScreen, "LoadingScreen")

engine::Handle<LoadingScreen> LoadingScreen::_instace;

LoadingScreen* LoadingScreen::instance() {
    return game::FindOrCreateSingleton(_instace, "UI/Screens/LoadingScreen");
}

void LoadingScreen::Awake() {
    if (!canvasFadeEffect) canvasFadeEffect = GetComponentInChildren<CanvasFadeEffect>(true);
}

// Both run inside the loader's routine: the screen may be removed while a fade
// waits (an overlapping load hid it), so nothing of it is touched after that.
engine::Routine LoadingScreen::_ShowScreen() {
    if (CanvasFadeEffect* fade = canvasFadeEffect.get()) co_await fade->_FadeIn();
}

engine::Routine LoadingScreen::_HideScreen() {
    engine::Handle<LoadingScreen> self(this);
    if (CanvasFadeEffect* fade = canvasFadeEffect.get()) co_await fade->_FadeOut();
    if (!self) co_return;
    world().Destroy(&gameObject());
}

void LoadingScreen::Fields(engine::FieldVisitor& f) { f("canvasFadeEffect", canvasFadeEffect); }
