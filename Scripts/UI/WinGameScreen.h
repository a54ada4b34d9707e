#pragma once
// Shown when the last boss falls; its continue button takes the player back to
// the main menu. Copied from "UI/Screens/WinGameScreen"; it removes itself
// after fading out.
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"

class CanvasFadeEffect;

class WinGameScreen : public engine::Component {
public:
    engine::Handle<CanvasFadeEffect> canvasFadeEffect;
    bool active = false;  // the continue button counts only while true

    static engine::Handle<WinGameScreen> _instace;
    static WinGameScreen* instance();  // "UI/Screens/WinGameScreen"

    void ShowScreen();
    engine::Routine _ShowScreen();
    void ContinueGame();
    engine::Routine _ContinueGame();

    void Awake() override;
    void Fields(engine::FieldVisitor& f) override;
};
