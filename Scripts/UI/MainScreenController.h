#pragma once
// The older menu panel placed in a scene: it plays its music, glides the camera
// over to itself, and offers a new game (through the older loading panel) and
// the exit question. Nothing on the way from the menu to a floor uses it.
#include "Engine/Audio/AudioClipRef.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"

namespace engine {
class Object;
}
class DialogUI;

class MainScreenController : public engine::Component {
public:
    engine::Handle<DialogUI> exitDialog;
    engine::Handle<engine::Object> container;  // the panel's first child
    engine::AudioClipRef mainMusic;

    void OnStartNewGame();
    void OnExitGame();

    void Start() override;
    void Fields(engine::FieldVisitor& f) override;

private:
    engine::Routine MoveCamera();
    engine::Routine StartNewGame();
    void BuildExitDialog();
};
