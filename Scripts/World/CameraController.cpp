#include "Scripts/World/CameraController.h"

#include <cmath>

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/World.h"
#include "Engine/Render/Camera.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/Hero/PlayerController.h"
#include "Scripts/World/GameInPlay.h"

ENGINE_REGISTER_COMPONENT(CameraController, "CameraController")

engine::Handle<CameraController> CameraController::_instace;

CameraController* CameraController::instace() {
    if (CameraController* known = _instace.get()) return known;
    engine::World* world = engine::World::current();
    if (!world) return nullptr;
    CameraController* found = nullptr;
    if (engine::Camera* main = engine::Camera::main(*world)) found = main->GetComponent<CameraController>();
    if (!found) found = world->FindFirst<CameraController>();
    _instace = found;
    return found;
}

void CameraController::Fields(engine::FieldVisitor& f) {
    f("freezeCameraX", freezeCameraX);
    f("freezeCameraY", freezeCameraY);
    f("separation", separation);
    f("offSetZ", offSetZ);
    f("lastPositionGroundY", lastPositionGroundY);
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
    f("targetTransform", targetTransform);
}

void CameraController::Awake() {
    initialFrezeX = freezeCameraX;
    initialFrezeY = freezeCameraY;
    shakeVector = {};
    const engine::Vec3 p = transform().position();
    initialPos = {p.x, p.y};
    if (engine::Object* hero = world().FindWithTag("Player")) targetTransform = hero;
}

void CameraController::Start() { StartRoutine(MeasureViewSoon()); }

// The screen fit settles during the first frames; measuring a little later reads the fitted view.
engine::Routine CameraController::MeasureViewSoon() {
    co_await engine::Wait(0.1f);
    GetCameraSize();
}

void CameraController::GetCameraSize() {
    engine::Camera* main = engine::Camera::main(world());
    if (!main) return;
    const engine::Vec3 centre = main->transform().position();
    const engine::Vec3 bottomLeft = main->ViewportToWorldPoint({0, 0, 0});
    const engine::Vec3 bottomRight = main->ViewportToWorldPoint({1, 0, 0});
    const engine::Vec3 topLeft = main->ViewportToWorldPoint({0, 1, 0});
    CameraSize size;
    size.boundaryX = {bottomLeft.x - centre.x, bottomRight.x - centre.x};
    size.boundaryY = {bottomLeft.y - centre.y, topLeft.y - centre.y};
    size.GetSIzeX();
    size.GetSIzeY();
    cameraSize = size;
}

void CameraController::SetBoundaries(std::shared_ptr<BoundaryData> data) {
    if (!GameInPlay(world())) return;  // the area sends it again on a later late tick
    boundaryData = std::move(data);
    GetCameraSize();
    // Each change restarts the 2 s window, so a frozen camera moves to every new room.
    StopRoutine(unfreeze_);
    unfreeze_ = StartRoutine(Unfreeze());
}

engine::Routine CameraController::Unfreeze() {
    freezeCameraX = false;
    freezeCameraY = false;
    co_await engine::Wait(kUnfreezeTime);
    freezeCameraX = initialFrezeX;
    freezeCameraY = initialFrezeY;
}

// --- smoothing ---------------------------------------------------------------------

float CameraController::SmoothStep(float current, float target, float& velocity, float smoothTime, float dt) {
    const float omega = 2 / smoothTime;
    const float k = omega * dt;
    const float e = 1 / (1 + k + 0.48f * k * k + 0.235f * k * k * k);
    const float c = current - target;
    const float q = (velocity + omega * c) * dt;
    velocity = (velocity - omega * q) * e;
    float next = target + (c + q) * e;
    if ((target - current > 0) == (next > target)) {  // this step would carry it past the target
        next = target;
        velocity = 0;
    }
    return next;
}

engine::Vec3 CameraController::SmoothTowards(engine::Vec3 target, engine::Vec3& velocity, float smoothTime) const {
    const engine::Vec3 p = transform().position();
    const float dt = world().time().deltaTime;
    return {SmoothStep(p.x, target.x, velocity.x, smoothTime, dt), SmoothStep(p.y, target.y, velocity.y, smoothTime, dt),
            SmoothStep(p.z, target.z, velocity.z, smoothTime, dt)};
}

// --- following ---------------------------------------------------------------------

bool CameraController::CanFollow() const {
    return targetTransform && !movingCamera && boundaryData && cameraSize && GameInPlay(world());
}

void CameraController::ComputeLimits() {
    minLimitClampX = boundaryData->boundaryX.min - cameraSize->boundaryX.min;
    maxLimitClampX = boundaryData->boundaryX.max - cameraSize->boundaryX.max;
    minLimitClampY = boundaryData->boundaryY.min - cameraSize->boundaryY.min;
    maxLimitClampY = boundaryData->boundaryY.max - cameraSize->boundaryY.max;
    SIZE_X = std::fabs(boundaryData->boundaryX.min - boundaryData->boundaryX.max);
    SIZE_Y = std::fabs(boundaryData->boundaryY.min - boundaryData->boundaryY.max);
}

float CameraController::ClampToRoomY(float y) {
    if (!boundaryData || !cameraSize) return y;  // a menu scene has no room
    ComputeLimits();
    // A room lower than the view: its bottom edge holds the view, as in the following.
    if (SIZE_Y < cameraSize->cameraSizeY) return minLimitClampY;
    return engine::Clamp(y, minLimitClampY, maxLimitClampY);
}

// Shaking is an overlay on following: a glide, a menu, a room not handed over yet or a game
// out of play (a killing hit's shake under the game-over fade) leave the camera where it is.
void CameraController::Update() {
    if (!CanFollow()) return;
    UpdateShake();
    Follow();
}

void CameraController::UpdateShake() {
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

void CameraController::Follow() {
    ComputeLimits();
    const engine::Vec3 followed = targetTransform->transform().position();
    float sourceX = followed.x, sourceY = lastPositionGroundY;
    float upperX = maxLimitClampX, upperY = maxLimitClampY;
    // A room narrower (lower) than the view: its left (bottom) edge holds the view's.
    const float viewWidth = cameraSize->GetSIzeX(), viewHeight = cameraSize->GetSIzeY();
    if (SIZE_X < viewWidth) {
        sourceX = minLimitClampX;
        upperX = maxLimitClampX + viewWidth;
    }
    if (SIZE_Y < viewHeight) {
        sourceY = minLimitClampY;
        upperY = maxLimitClampY + viewHeight;
    }
    targetPosition = {engine::Clamp(sourceX + separation.x, minLimitClampX, upperX),
                      engine::Clamp(sourceY + separation.y, minLimitClampY, upperY), offSetZ};
    if (freezeCameraY) targetPosition.y = initialPos.y;
    if (freezeCameraX) targetPosition.x = initialPos.x;

    transform().SetPosition(SmoothTowards(targetPosition + shakeVector, velDamp, kFollowSmoothTime));

    // Jumps and falls are not followed: the height changes when the hero stands or holds on again.
    if (const PlayerController* hero = PlayerController::instance())
        if (hero->playerIsOnGround || hero->playerIsClimbing || hero->playerIsOnWall || hero->playerIsOnRope)
            lastPositionGroundY = hero->transform().position().y;
}

// --- scripted glides ---------------------------------------------------------------

engine::Routine CameraController::StartMoveCameraToTarget(float x, float y) {
    movingCamera = true;
    while (std::fabs(x - transform().position().x) > kArrivedDistance) {
        const engine::Vec3 target{x, ClampToRoomY(y), offSetZ};
        transform().SetPosition(SmoothTowards(target, vel, kDoorGlideSmoothTime));
        co_await engine::NextFrame();
    }
}

engine::Routine CameraController::StartMoveCameraToTargetFree(float x, float y) {
    movingCamera = true;
    for (;;) {
        // Arrival is judged against the clamped point: a target above or below the room is
        // reached where the room stops the camera, not never.
        const engine::Vec3 target{x, ClampToRoomY(y), offSetZ};
        const engine::Vec3 p = transform().position();
        if (engine::Vec2::Distance({target.x, target.y}, {p.x, p.y}) <= kArrivedDistance) break;
        transform().SetPosition(SmoothTowards(target, vel, kFreeGlideSmoothTime));
        co_await engine::NextFrame();
    }
}

// --- shakes ------------------------------------------------------------------------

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
