/*
 * Fills a fresh DialogUI with its texts and two button callbacks, which run after the function has
 * returned.
 */
#include "Scripts/UI/ExitQuestion.h"

#include "Engine/Core/Handle.h"
#include "Engine/Core/World.h"
#include "Engine/Services/Application.h"
#include "Scripts/UI/DialogUI.h"

namespace game {

DialogUI* BuildExitQuestion() {
    DialogUI* dialog = DialogUI::Builder();
    if (!dialog) return nullptr;
    engine::World* w = &dialog->world();
    // The "No" callback holds a handle, so it does nothing if the dialog is already gone.
    engine::Handle<DialogUI> box(dialog);
    return dialog->SetMessage("Do you want to exit?")
        ->SetTitle("Exit Game")
        ->SetPositiveButton("Yes", [w] { w->GetSystem<engine::Application>().Quit(); })
        ->SetNegativeButton("No", [box] {
            if (DialogUI* d = box.get()) d->HideDialog();
        });
}

}  // namespace game
