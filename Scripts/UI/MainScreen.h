#pragma once
// The main menu: new game, continue, leaderboard, achievements and exit. It
// fades in a second after it appears and removes itself once it has handed
// over to the slot screen or to the scene loader; coming back from the slot
// screen copies a fresh one from "UI/Screens/MainScreenUI".
#include "Engine/Audio/AudioClipRef.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"
#include "Scripts/Game/SceneId.h"

namespace engine {
class Object;
}
class CanvasFadeEffect;
class DialogUI;

class MainScreen : public engine::Component {
public:
    static constexpr const char* kTemplatePath = "UI/Screens/MainScreenUI";

    engine::AudioClipRef music;
    engine::AudioClipRef clickSfx;
    engine::Handle<engine::Object> continueButton;  // hidden when no game is saved
    engine::Handle<engine::Object> newGameButton;   // takes the focus when continue is hidden
    SceneId currentLevel = SceneId::Floor1;         // what a continue loads
    engine::Handle<CanvasFadeEffect> canvasFadeEffect;
    bool active = true;  // the menu accepts button presses

    static engine::Handle<MainScreen> _instance;
    static MainScreen* instance();

    void NewGame();
    void ContinueGame();
    void ExitGame();
    void ShowLeaderBoard();
    void ShowAchievements();
    void ShowSettings();
    void ShowScreen();
    void UpdateMainCamera();
    engine::Routine ShowSlots(bool newGame);
    engine::Routine LoadLevel();

    // Set once a fade-out towards another screen has begun: nothing is accepted any more.
    bool leaving() const { return leaving_; }
    DialogUI* exitDialog() const;

    void Awake() override;
    void Update() override;
    void Fields(engine::FieldVisitor& f) override;

private:
    engine::Routine StartAwake();
    engine::Routine FadeInAndFocus();
    void PlayClick();
    bool ServicePanelUp() const;
    bool Accepts() const;
    void Leave(engine::Routine routine);

    bool leaving_ = false;
    bool panelUp_ = false;  // the service panel was up at the last frame tick
    engine::RoutineHandle showing_;
    engine::Handle<DialogUI> exitDialog_;
};
