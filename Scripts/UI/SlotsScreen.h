#pragma once
// The save-slot screen: three slot items, picked to create a game ("Create
// Game") or to load one ("Load Game"), and a back button to the menu. Copied
// from "UI/Screens/SlotsScreen" for each showing; it removes itself when it
// hands over to the scene loader or back to the menu.
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class CanvasFadeEffect;
class DialogUI;
class SlotItemUI;

class SlotsScreen : public engine::Component {
public:
    static constexpr const char* kTemplatePath = "UI/Screens/SlotsScreen";

    engine::Handle<CanvasFadeEffect> canvasFadeEffect;
    engine::Handle<engine::Text> slotHeaderText;
    std::vector<engine::Handle<SlotItemUI>> slotsUI;
    engine::Handle<engine::Button> backButton;
    bool newGame = false;

    static engine::Handle<SlotsScreen> _instance;
    static SlotsScreen* instance();

    void ShowScreen(bool newGame);
    void HideScreen();
    engine::Routine _HideScreen();
    void ReturnToMainScreen();
    engine::Routine _ReturnToMainScreen();
    void DisableSlots();
    void OnCreatingSlot();
    void OnSlotCreated();
    void OnLoading();
    // The picked game could not be entered: the status box goes and the player is taken back to the menu.
    void OnLoadRefused();
    bool IsNewGame() const { return newGame; }
    void UpdateMainCamera();

    // A slot has been picked: the screen only waits for the loader now.
    bool picked() const { return picked_; }
    bool leaving() const { return leaving_; }

    void Awake() override;
    void Update() override;
    void Fields(engine::FieldVisitor& f) override;

private:
    engine::Routine FadeInAndFocus();
    void SetHeader(std::string text);
    void ShowMessage(std::string text);

    bool picked_ = false;
    bool leaving_ = false;
    engine::Handle<DialogUI> message_;  // the status box of the pick
};
