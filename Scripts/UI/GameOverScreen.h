#pragma once
// Shown when the hero dies: counts the death into the save and fades in. The
// restart button's work comes with the screens. Copied from
// "UI/Screens/GameOverScreen"; it removes itself when done.
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"

class CanvasFadeEffect;

class GameOverScreen : public engine::Component {
public:
    engine::Handle<CanvasFadeEffect> canvasFadeEffect;
    bool active = false;  // set once faded in

    static engine::Handle<GameOverScreen> _instace;
    static int deathsCounter;  // restarts asked for since the last advert check
    static GameOverScreen* instance();  // "UI/Screens/GameOverScreen"

    void ShowScreen();
    engine::Routine _ShowScreen();

    void Awake() override;
    void Fields(engine::FieldVisitor& f) override;
};
