#pragma once
// The pause screen over play: Resume, Settings and Quit to Menu. Showing it
// pauses the world (the hero, enemies, routines, physics and the play-time
// counter stand still; the screen itself, the UI and the music go on);
// Resume, Escape or the pad's B carries on from the same frame of play (the
// pad's Start picks here, as on every screen, and the focus starts on Resume).
// Copied from "UI/Screens/PauseScreen" each time, and removed on resume.
#include <cstdint>

#include "Engine/Audio/AudioClipRef.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"

namespace engine {
class Button;
class Object;
class TouchControls;
}  // namespace engine
class CanvasFadeEffect;

class PauseScreen : public engine::Component {
public:
    static constexpr const char* kTemplatePath = "UI/Screens/PauseScreen";

    engine::Handle<engine::Object> resumeButton;  // takes the focus
    engine::Handle<CanvasFadeEffect> canvasFadeEffect;
    engine::AudioClipRef clickSfx;

    static engine::Handle<PauseScreen> _instance;
    // Pauses by showing the screen; the open one when it is up; null (logged) without a template.
    static PauseScreen* ShowScreen();
    static bool IsShown() { return _instance.get() != nullptr; }
    // Pauses shown since the start of the run (the report's count).
    static int pausesShown;

    void Resume();
    void OpenSettings();
    void QuitToMenu();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void Fields(engine::FieldVisitor& f) override;

private:
    void PlayClick();
    // The phone's controls come back only when play does.
    void Close(bool backToPlay);
    bool closing_ = false;
    engine::Handle<engine::TouchControls> hiddenTouch_;  // the phone's controls, back on resume
};
