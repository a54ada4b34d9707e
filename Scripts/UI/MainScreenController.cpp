/*
 * Prepares a menu panel in Start: music, a camera move, the first child as the container, and an
 * exit box built ahead of use. The two registered methods then answer presses: OnStartNewGame
 * starts a routine that waits for the loading panel's fade-in before hiding the container, and
 * OnExitGame shows the prepared box or a new one.
 */
#include "Scripts/UI/MainScreenController.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/MethodRegistry.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/World.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/Presentation/Audio/AudioManager.h"
#include "Scripts/UI/DialogUI.h"
#include "Scripts/UI/MenuDialogs.h"
#include "Scripts/UI/LoadingScreenController.h"
#include "Scripts/World/CameraController.h"

ENGINE_REGISTER_COMPONENT(MainScreenController, "MainScreenController")
ENGINE_REGISTER_METHOD(MainScreenController, "OnStartNewGame", &MainScreenController::OnStartNewGame)
ENGINE_REGISTER_METHOD(MainScreenController, "OnExitGame", &MainScreenController::OnExitGame)

void MainScreenController::Start() {
    if (mainMusic)
        if (AudioManager* audio = AudioManager::instance()) audio->PlayMusic(mainMusic);
    StartRoutine(MoveCamera());
    engine::Transform* first = transform().GetChild(0);
    container = first ? &first->gameObject() : nullptr;
    BuildExitDialog();
}

engine::Routine MainScreenController::MoveCamera() {
    CameraController* camera = CameraController::instace();
    if (!camera) co_return;
    // Read once, so the camera heads for where the panel stood at the start even if the panel
    // moves later.
    const engine::Vec3 at = transform().position();
    co_await camera->StartMoveCameraToTargetFree(at.x, at.y);
    // Looked up again because the camera controller may have gone during the move.
    if (CameraController* still = CameraController::instace()) still->StopMoveCamera();
}

// Built hidden, shown on the exit button.
void MainScreenController::BuildExitDialog() { exitDialog = game::BuildExitQuestion(); }

void MainScreenController::OnStartNewGame() { StartRoutine(StartNewGame()); }

engine::Routine MainScreenController::StartNewGame() {
    // Waiting keeps the container active until the fade-in has ended; with no loading controller
    // it is hidden at once.
    if (LoadingScreenController* loading = LoadingScreenController::instance()) co_await loading->ShowScreen();
    if (engine::Object* panel = container.get()) panel->SetActive(false);
}

void MainScreenController::OnExitGame() {
    // "No" removes the box: the next question needs a new one.
    if (!exitDialog || exitDialog->hiding()) BuildExitDialog();
    if (DialogUI* dialog = exitDialog.get()) dialog->ShowDialog();
}

void MainScreenController::Fields(engine::FieldVisitor& f) {
    f("exitDialog", exitDialog);
    f("container", container);
    f("mainMusic", mainMusic);
}
