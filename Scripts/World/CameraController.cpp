#include "Scripts/World/CameraController.h"

#include <cmath>

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/World.h"
#include "Engine/Serialization/Fields.h"

ENGINE_REGISTER_COMPONENT(CameraController, "CameraController")

void CameraController::Fields(engine::FieldVisitor& f) {
    f("shakeVector", shakeVector);
    f("shake", shake);
    f("smallShake", smallShake);
    f("mediumShake", mediumShake);
    f("heavyShake", heavyShake);
    f("cameraIsShaking", cameraIsShaking);
    f("shakeFactor", shakeFactor);
    f("shakeDuration", shakeDuration);
    f("shakeSpeed", shakeSpeed);
    f("shakeAmplitude", shakeAmplitude);
}

void CameraController::ShakeVerticalCameraSmooth() { StartShake({0, 1}, 0.2f, 64, 0.7f); }
void CameraController::ShakeVerticalCameraMedium() { StartShake({0, 1}, 0.4f, 210, 4); }
void CameraController::ShakeVerticalCameraHeavy() { StartShake({0, 1}, 0.4f, 220, 7); }

// A new shake takes over the parameters at once; whichever routine ends first stops the shaking.
void CameraController::StartShake(engine::Vec2 factor, float duration, float speed, float amplitude) {
    shakeFactor = factor;
    shakeDuration = duration;
    shakeSpeed = speed;
    shakeAmplitude = amplitude;
    StartRoutine(ShakeCamera(duration));
}

engine::Routine CameraController::ShakeCamera(float duration) {
    cameraIsShaking = true;
    co_await engine::Wait(duration);
    cameraIsShaking = false;
    shakeVector = {};
}

void CameraController::Update() {
    if (cameraIsShaking) {
        const float wave = std::cos(static_cast<float>(world().time().time) * shakeSpeed) * shakeAmplitude;
        shakeVector = {shakeFactor.x * wave, shakeFactor.y * wave, 0};
    }
    if (shake) {
        shake = false;
        StartRoutine(ShakeCamera(shakeDuration));
    }
    if (smallShake) {
        smallShake = false;
        ShakeVerticalCameraSmooth();
    }
    if (mediumShake) {
        mediumShake = false;
        ShakeVerticalCameraMedium();
    }
    if (heavyShake) {
        heavyShake = false;
        ShakeVerticalCameraHeavy();
    }
}

// Until the following arrives, the shake rides on wherever the camera is. The base is kept
// as it was (not recomputed by subtraction, which would drift) unless something else moved
// the camera since the last frame; that move is then kept.
void CameraController::LateUpdate() {
    const engine::Vec3 now = transform().position();
    if (!placedOnce_)
        base_ = now;
    else if ((now - placed_).Length() > 1e-5f)
        base_ = base_ + (now - placed_);  // read-back rounding is not a move
    placedOnce_ = true;
    placed_ = base_ + shakeVector;
    transform().SetPosition(placed_);
}
