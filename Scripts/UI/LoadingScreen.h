#pragma once
// Covers the screen while the scene loader switches scenes. Copied from
// "UI/Screens/LoadingScreen" on first use of a load and removed by that load's
// _HideScreen, so each load gets a fresh one.
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"

class CanvasFadeEffect;

class LoadingScreen : public engine::Component {
public:
    engine::Handle<CanvasFadeEffect> canvasFadeEffect;

    static engine::Handle<LoadingScreen> _instace;
    static LoadingScreen* instance();  // "UI/Screens/LoadingScreen"

    // Fade in, to its end.
    engine::Routine _ShowScreen();
    // Fade out, to its end, then the screen's object goes.
    engine::Routine _HideScreen();

    void Awake() override;
    void Fields(engine::FieldVisitor& f) override;
};
