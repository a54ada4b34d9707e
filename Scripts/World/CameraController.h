#pragma once
// Sits on the main camera's object. For now it carries only the vertical
// shake any script may ask for; the room-bounded following joins this class
// later and will add shakeVector to its smoothing target instead of the
// plain offset LateUpdate applies here.
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Routine.h"

class CameraController : public engine::Component {
public:
    engine::Vec3 shakeVector{};  // current shake displacement
    // One-shot requests from the editor or a script: cleared when found, and that shake starts.
    bool shake = false;
    bool smallShake = false;
    bool mediumShake = false;
    bool heavyShake = false;
    bool cameraIsShaking = false;
    engine::Vec2 shakeFactor{};  // direction weights
    float shakeDuration = 0;
    float shakeSpeed = 0;
    float shakeAmplitude = 0;

    void ShakeVerticalCameraSmooth();
    void ShakeVerticalCameraMedium();
    void ShakeVerticalCameraHeavy();
    // Shakes with the current parameters for `duration` seconds.
    engine::Routine ShakeCamera(float duration);

    void Update() override;
    void LateUpdate() override;
    void Fields(engine::FieldVisitor& f) override;

private:
    void StartShake(engine::Vec2 factor, float duration, float speed, float amplitude);
    engine::Vec3 base_{};    // where the camera stands without the shake
    engine::Vec3 placed_{};  // the position LateUpdate wrote last
    bool placedOnce_ = false;
};
