#pragma once
// Shown when the hero dies: counts the death into the save, fades in, and on
// the restart button fades out and reloads the floor, showing an advert on
// every second restart. Copied from "UI/Screens/GameOverScreen"; it removes
// itself when done, so each death gets a fresh one.
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"

class CanvasFadeEffect;

class GameOverScreen : public engine::Component {
public:
    // How long past the video's own end a restart waits for its completion before going ahead.
    static constexpr float kVideoGraceSeconds = 2.0f;

    engine::Handle<CanvasFadeEffect> canvasFadeEffect;
    bool active = false;  // set once faded in

    static engine::Handle<GameOverScreen> _instace;
    static int deathsCounter;           // restarts asked for since the last advert check
    static GameOverScreen* instance();  // "UI/Screens/GameOverScreen"

    void ShowScreen();
    engine::Routine _ShowScreen();
    // The restart button; only its first press in a showing counts.
    void RestartGame();
    // The rewarded video's answer: the restart goes ahead whatever it says.
    void CompleteMethod(bool completed);
    engine::Routine _RestartGame();

    bool restartAsked() const { return restartAsked_; }
    bool restarting() const { return restarting_; }

    void Awake() override;
    void Fields(engine::FieldVisitor& f) override;

private:
    // Starts _RestartGame once, however many answers arrive.
    void BeginRestart();
    // In case no answer ever comes from the video.
    engine::Routine _WaitForVideo(double seconds);

    bool restartAsked_ = false;
    bool restarting_ = false;
};
