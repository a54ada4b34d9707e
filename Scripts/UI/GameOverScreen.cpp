#include "Scripts/UI/GameOverScreen.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/World.h"
#include "Engine/Render/Camera.h"
#include "Engine/Serialization/Fields.h"
#include "Engine/UI/Canvas.h"
#include "Scripts/Game/PersistentSingleton.h"
#include "Scripts/Persistence/SaveSystem.h"
#include "Scripts/Presentation/Effects/CanvasFadeEffect.h"

ENGINE_REGISTER_COMPONENT(GameOverScreen, "GameOverScreen")

engine::Handle<GameOverScreen> GameOverScreen::_instace;
int GameOverScreen::deathsCounter = 0;

GameOverScreen* GameOverScreen::instance() {
    return game::FindOrCreateSingleton(_instace, "UI/Screens/GameOverScreen");
}

void GameOverScreen::Awake() {
    if (!canvasFadeEffect) canvasFadeEffect = GetComponentInChildren<CanvasFadeEffect>(true);
    engine::Canvas* canvas = GetComponentInChildren<engine::Canvas>(true);
    if (canvas && !canvas->worldCamera()) {
        canvas->SetWorldCamera(engine::Camera::main(world()));
        canvas->SetSortingLayerName("UI");
    }
}

void GameOverScreen::ShowScreen() {
    if (CanvasFadeEffect* fade = canvasFadeEffect.get()) fade->Hide();
    // The death counts when the screen shows, not when the player restarts.
    if (SaveSystem* save = SaveSystem::instance()) save->SaveDeathsNumber(save->LoadDeathsNumber() + 1);
    StartRoutine(_ShowScreen());
}

engine::Routine GameOverScreen::_ShowScreen() {
    if (CanvasFadeEffect* fade = canvasFadeEffect.get()) co_await fade->_FadeIn();
    active = true;
}

void GameOverScreen::Fields(engine::FieldVisitor& f) {
    f("canvasFadeEffect", canvasFadeEffect);
    f("active", active);
}
