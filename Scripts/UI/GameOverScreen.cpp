/*
 * Carries the screen from the hero's death to the reload of the floor. ShowScreen saves the death
 * and starts the fade-in; the restart button enters RestartGame, which either goes on at once or
 * starts a rewarded video first. Each way on ends in BeginRestart, whose flag lets a single
 * _RestartGame routine run, so the video's callback and the timeout may both arrive, in either
 * order. deathsCounter is static and carries over from one screen to the next.
 */
#include "Scripts/UI/GameOverScreen.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/MethodRegistry.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/World.h"
#include "Engine/Render/Camera.h"
#include "Engine/Serialization/Fields.h"
#include "Engine/Services/Adverts.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/UISystem.h"
#include "Scripts/Game/GameManager.h"
#include "Scripts/Game/PersistentSingleton.h"
#include "Scripts/Persistence/SaveSystem.h"
#include "Scripts/Persistence/SlotValues.h"
#include "Scripts/Presentation/Effects/CanvasFadeEffect.h"

ENGINE_REGISTER_COMPONENT(GameOverScreen, "GameOverScreen")
ENGINE_REGISTER_METHOD(GameOverScreen, "RestartGame", &GameOverScreen::RestartGame)

engine::Handle<GameOverScreen> GameOverScreen::_instace;
int GameOverScreen::deathsCounter = 0;

GameOverScreen* GameOverScreen::instance() {
    return game::FindOrCreateSingleton(_instace, "UI/Screens/GameOverScreen");
}

void GameOverScreen::Awake() {
    if (!canvasFadeEffect) canvasFadeEffect = GetComponentInChildren<CanvasFadeEffect>(true);
    engine::Canvas* canvas = GetComponentInChildren<engine::Canvas>(true);
    // A canvas that already has a camera keeps its own sorting layer as well.
    if (canvas && !canvas->worldCamera()) {
        canvas->SetWorldCamera(engine::Camera::main(world()));
        canvas->SetSortingLayerName("UI");
    }
}

void GameOverScreen::ShowScreen() {
    if (CanvasFadeEffect* fade = canvasFadeEffect.get()) fade->Hide();
    // The death counts when the screen shows, not when the player restarts.
    if (SaveSystem* save = SaveSystem::instance())
        save->SaveDeathsNumber(CountUp(SaveSystem::VariableId::DeathsNumber, save->LoadDeathsNumber()));
    StartRoutine(_ShowScreen());
}

engine::Routine GameOverScreen::_ShowScreen() {
    if (CanvasFadeEffect* fade = canvasFadeEffect.get()) co_await fade->_FadeIn();
    active = true;
    // Enter or the pad's button restarts at once, without first walking the focus there.
    if (engine::Button* button = GetComponentInChildren<engine::Button>())
        world().GetSystem<engine::UISystem>().SetFocus(button);
}

void GameOverScreen::RestartGame() {
    if (restartAsked_) return;  // a second press would count a second restart
    restartAsked_ = true;
    // Static, so it outlives the screen: the first restart makes it 1 and goes straight on, the
    // second makes it 2, which resets it to 0 and reaches the advert check.
    ++deathsCounter;
    if (deathsCounter >= 2) {
        // Reset before NoShowADS is asked, so a player without adverts also starts a new pair.
        deathsCounter = 0;
        const GameManager* manager = GameManager::instance();
        if (!(manager && manager->NoShowADS())) {
            engine::Adverts& adverts = world().GetSystem<engine::Adverts>();
            if (world().random().Range(-2, 4) >= 1) {
                // Through the handle, an answer that comes after the screen is destroyed does
                // nothing.
                engine::Handle<GameOverScreen> self(this);
                adverts.ShowRewardedVideo([self](engine::Adverts::Result result) {
                    if (GameOverScreen* screen = self.get())
                        screen->CompleteMethod(result == engine::Adverts::Result::Finished);
                });
                // With 15 seconds remaining the wait is 17. If the video answers earlier,
                // BeginRestart finds restarting_ set and the late call does nothing.
                StartRoutine(_WaitForVideo(adverts.remaining() + kVideoGraceSeconds));
                return;  // the restart comes with the video's answer
            }
            // Nothing waits for this advert: control falls through to BeginRestart.
            adverts.ShowInterstitial();
        }
    }
    BeginRestart();
}

void GameOverScreen::CompleteMethod(bool) { BeginRestart(); }

void GameOverScreen::BeginRestart() {
    if (restarting_) return;
    restarting_ = true;
    StartRoutine(_RestartGame());
}

engine::Routine GameOverScreen::_WaitForVideo(double seconds) {
    co_await engine::Wait(static_cast<float>(seconds));
    BeginRestart();
}

engine::Routine GameOverScreen::_RestartGame() {
    if (CanvasFadeEffect* fade = canvasFadeEffect.get()) co_await fade->_FadeOut();
    if (GameManager* manager = GameManager::instance()) manager->RestartGame();
    world().Destroy(&gameObject());
}

void GameOverScreen::Fields(engine::FieldVisitor& f) {
    f("canvasFadeEffect", canvasFadeEffect);
    f("active", active);
}
