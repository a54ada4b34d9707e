#pragma once
// Owns the on-screen controls for phones (the engine's TouchControls layer)
// and keeps them across scenes. Hiding them destroys them; showing them is
// asking for instance(), which copies "UI/Screens/Joysticks" again, so a shown
// layout always starts as authored.
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"

namespace engine {
class Object;
}

class JoysticksUIController : public engine::Component {
public:
    std::vector<engine::Handle<engine::Object>> buttonsGame;  // pad, jump, attack, power-up
    engine::Handle<engine::Object> buttonStore;

    static engine::Handle<JoysticksUIController> _instance;
    static JoysticksUIController* instance();  // "UI/Screens/Joysticks"

    void ShowStore();
    void HideStore();
    void HideControls();
    // Nothing by itself: reaching it through instance() is what brings the layout back.
    void ShowControls() {}

    void Awake() override;
    void Fields(engine::FieldVisitor& f) override;

private:
    void FindControls();
};
