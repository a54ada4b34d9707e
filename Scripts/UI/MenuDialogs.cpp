/*
 * Puts together the menus' message boxes by chaining setters on a DialogUI from the builder,
 * returning null at once when the builder gives none. The alerts finish with ShowDialog, while the
 * exit question comes back without that call.
 */
#include "Scripts/UI/MenuDialogs.h"

#include "Engine/Core/Handle.h"
#include "Engine/Core/World.h"
#include "Engine/Services/Application.h"
#include "Scripts/UI/DialogUI.h"

namespace game {

namespace {
// The handler holds a handle, not the raw pointer, and checks it at the press, so a dialog that is
// gone by then makes the button do nothing.
DialogUI::Handler Closer(DialogUI* dialog) {
    return [box = engine::Handle<DialogUI>(dialog)] {
        if (DialogUI* d = box.get()) d->HideDialog();
    };
}
}  // namespace

DialogUI* BuildExitQuestion() {
    DialogUI* dialog = DialogUI::Builder();
    if (!dialog) return nullptr;
    // "Yes" needs only the world, so its handler doesn't depend on the dialog.
    engine::World* w = &dialog->world();
    return dialog->SetMessage("Do you want to exit?")
        ->SetTitle("Exit Game")
        ->SetPositiveButton("Yes", [w] { w->GetSystem<engine::Application>().Quit(); })
        ->SetNegativeButton("No", Closer(dialog));
}

DialogUI* ShowMissingFloorAlert(SceneId floor) {
    DialogUI* dialog = DialogUI::Builder();
    if (!dialog) return nullptr;
    dialog->SetMessage(SceneIdName(floor) + " is not in this version of the game.")
        ->SetTitle("Continue")
        ->SetDialogType(DialogType::Alert)
        ->SetPositiveButton("OK", Closer(dialog))
        ->ShowDialog();
    return dialog;
}

DialogUI* ShowSaveFailedAlert(const std::string& why) {
    DialogUI* dialog = DialogUI::Builder();
    if (!dialog) return nullptr;
    dialog->SetMessage("Progress cannot be saved (" + why + "). You can keep playing.")
        ->SetTitle("Saving")
        ->SetDialogType(DialogType::Alert)
        ->SetPositiveButton("OK", Closer(dialog))
        ->ShowDialog();
    return dialog;
}

}  // namespace game
