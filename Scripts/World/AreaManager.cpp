#include "Scripts/World/AreaManager.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/World.h"
#include "Engine/Render/Camera.h"
#include "Scripts/Hero/LayerChecker.h"
#include "Scripts/Hero/PlayerController.h"
#include "Scripts/World/CameraController.h"
#include "Scripts/World/RoomArea.h"

ENGINE_REGISTER_COMPONENT(AreaManager, "AreaManager")

void AreaManager::Fields(engine::FieldVisitor& f) {
    f("initialArea", initialArea);
    f("freezeCamera", freezeCamera);
    f("initialPosition", initialPosition);
    f("areaColor", areaColor);
    f("boundaryData", boundaryData);
    f("targetMask", targetMask);
    f("isTouching", isTouching);
    f("boundariesUpdated", boundariesUpdated);
}

void AreaManager::LateUpdate() {
    isTouching = room::Overlaps(*this, boundaryData, targetMask);
    if (!isTouching) {
        boundariesUpdated = false;
        return;
    }
    if (!boundariesUpdated) {
        boundariesUpdated = true;
        UpdateBoundaries();
    }
    // Another area (or a scripted change) took the camera: take it back.
    if (CameraController* camera = CameraController::instace(); camera && camera->boundaryData != boundariesInCamera)
        UpdateBoundaries();
}

void AreaManager::UpdateBoundaries() {
    boundariesInCamera = room::HandOver(*this, boundaryData);
    CameraController* camera = CameraController::instace();
    if (freezeCamera) {
        UpdateBoundariesWithCameraSize();
        if (camera) camera->targetTransform = &gameObject();
    } else if (camera) {
        if (PlayerController* hero = PlayerController::instance()) camera->targetTransform = &hero->gameObject();
    }
}

// Makes a new record each time, so a frozen area hands its room over again on every late tick
// while the hero is inside (the camera keeps the one it was given).
void AreaManager::UpdateBoundariesWithCameraSize() {
    engine::Camera* main = engine::Camera::main(world());
    if (!main) return;
    const engine::Vec3 centre = main->transform().position();
    const engine::Vec3 lowerLeft = main->ViewportToWorldPoint({0, 0, 0});
    const engine::Vec3 upperRight = main->ViewportToWorldPoint({1, 1, 0});
    boundaryData.boundaryX = {lowerLeft.x - centre.x - kFrozenMargin, upperRight.x - centre.x + kFrozenMargin};
    boundaryData.boundaryY = {lowerLeft.y - centre.y - kFrozenMargin, upperRight.y - centre.y + kFrozenMargin};
    boundariesInCamera = room::WorldRectangle(*this, boundaryData);
}
