#pragma once
// The game's modal box: a title, a message and up to three buttons, built in a
// chain ending with ShowDialog():
//     DialogUI::Builder()->SetMessage("Do you want to exit?")->SetTitle("Exit Game")
//         ->SetPositiveButton("Yes", quit)->SetNegativeButton("No", close)->ShowDialog();
// Every box is a fresh copy of "UI/Dialogs/DialogUI" and removes itself when
// hidden; to ask again, build another. Escape (the pad's back button) is the
// cancel button.
#include <functional>
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"
#include "Scripts/UI/DialogType.h"

namespace engine {
class Button;
class Object;
class Text;
}  // namespace engine
class CanvasFadeEffect;

class DialogUI : public engine::Component {
public:
    using Handler = std::function<void()>;

    static constexpr const char* kTemplatePath = "UI/Dialogs/DialogUI";

    engine::Handle<engine::Object> container;  // the first child, hidden until shown
    DialogType dialogType = DialogType::YesNo;
    engine::Handle<CanvasFadeEffect> canvasFadeEffect;
    engine::Handle<engine::Text> messageText;
    engine::Handle<engine::Text> titleText;
    engine::Handle<engine::Object> dialogContainer;  // the framed panel, shrunk for simple messages
    engine::Handle<engine::Object> cancelButton;
    engine::Handle<engine::Text> positiveButtonText;
    engine::Handle<engine::Text> negativeButtonText;
    engine::Handle<engine::Button> positiveButton;
    engine::Handle<engine::Button> negativeButton;
    Handler handlePositiveClick;
    Handler handleNegativeClick;
    Handler handleCancelClick;

    // A new hidden box in the current world; null (logged) when the template is missing.
    static DialogUI* Builder();
    void InitializeComponent();

    // Hides both answer buttons: set the message before the buttons.
    DialogUI* SetMessage(std::string text);
    DialogUI* SetDialogType(DialogType type);
    DialogUI* SetTitle(std::string text);
    DialogUI* SetPositiveButton(std::string labelButton, Handler handler);
    DialogUI* SetNegativeButton(std::string labelButton, Handler handler);
    DialogUI* SetCancelButton(Handler handler);
    void ShowDialog();
    void HideDialog();

    void OnPositiveButtonClick();
    void OnNegativeButtonClick();
    void OnCancelButtonClick();

    bool hiding() const { return hiding_; }

    void Awake() override;
    void Update() override;
    void Fields(engine::FieldVisitor& f) override;

private:
    engine::Routine ExpandDialog();
    engine::Routine _HideDialog();

    bool hiding_ = false;
};
