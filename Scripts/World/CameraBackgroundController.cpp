#include "Scripts/World/CameraBackgroundController.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Object.h"
#include "Engine/Render/Camera.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/World/ParallaxController.h"

ENGINE_REGISTER_COMPONENT(CameraBackgroundController, "CameraBackgroundController")

void CameraBackgroundController::Fields(engine::FieldVisitor& f) {
    f("parallaxController", parallaxController);
    f("offsetZ", offsetZ);
}

void CameraBackgroundController::Start() { StartRoutine(AttachToCamera()); }

// The wait lets the camera take its place in the first room before the backdrop follows it.
engine::Routine CameraBackgroundController::AttachToCamera() {
    co_await engine::Wait(kAttachDelay);
    engine::Camera* main = engine::Camera::main(world());
    if (!main) co_return;
    transform().SetParent(&main->transform(), false);
    transform().SetLocalPosition({0, 0, offsetZ});
}
