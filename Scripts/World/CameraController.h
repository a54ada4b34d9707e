#pragma once
// Sits on the main camera's object. In play it follows the hero's x and the
// height the hero last stood at, smoothly, keeping the whole view inside the
// current room's rectangle (handed over by the areas). Doors and the menu take
// it over for scripted glides; anything may shake it with one of three presets.
// Outside play (no room yet, a menu) a shake still rides on wherever the
// camera stands.
#include <memory>
#include <optional>

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Routine.h"
#include "Scripts/World/BoundaryData.h"
#include "Scripts/World/CameraSize.h"

namespace engine {
class Object;
}

class CameraController : public engine::Component {
public:
    std::optional<CameraSize> cameraSize;  // the view, once measured
    float SIZE_X = 0;                      // the current room's width and height
    float SIZE_Y = 0;
    bool freezeCameraX = false;  // configuration: stay at the starting x / y
    bool freezeCameraY = false;
    engine::Vec2 separation{};  // configuration: added to the followed point
    // The camera centres that keep the view inside the room.
    float minLimitClampX = 0, maxLimitClampX = 0, minLimitClampY = 0, maxLimitClampY = 0;
    std::shared_ptr<BoundaryData> boundaryData;  // the record the current room's area handed over
    float offSetZ = -10;
    engine::Vec3 targetPosition{};
    bool movingCamera = false;  // a scripted glide owns the camera
    engine::Vec3 vel{};         // smoothing state of the glides
    float lastPositionGroundY = 0;
    engine::Vec3 velDamp{};  // smoothing state of the following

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

    engine::Handle<engine::Object> targetTransform;  // followed by position
    engine::Vec2 initialPos{};
    bool initialFrezeX = false;
    bool initialFrezeY = false;

    static constexpr float kFollowSmoothTime = 0.3f;
    static constexpr float kDoorGlideSmoothTime = 0.4f;
    static constexpr float kFreeGlideSmoothTime = 1;
    static constexpr float kArrivedDistance = 0.1f;
    static constexpr float kUnfreezeTime = 2;

    static engine::Handle<CameraController> _instace;
    // The known controller, else the first one in the loaded scenes.
    static CameraController* instace();

    // Takes the room (only in play), re-measures the view and lifts the freeze for a while.
    void SetBoundaries(std::shared_ptr<BoundaryData> data);
    // Glides to the door's x, keeping y within the room; ends within 0.1 in x. Leaves
    // movingCamera set: the caller hands the camera back with StopMoveCamera.
    engine::Routine StartMoveCameraToTarget(float x, float y);
    // Glides to (x, y) (y still kept within the room, when there is one).
    engine::Routine StartMoveCameraToTargetFree(float x, float y);
    void StopMoveCamera() { movingCamera = false; }

    void ShakeVerticalCameraSmooth();
    void ShakeVerticalCameraMedium();
    void ShakeVerticalCameraHeavy();
    // Shakes with the current parameters for `duration` seconds.
    engine::Routine ShakeCamera(float duration);

    void GetCameraSize();

    // One step of critically damped smoothing on one axis; never overshoots.
    static float SmoothStep(float current, float target, float& velocity, float smoothTime, float dt);

    void Awake() override;
    void Start() override;
    void Update() override;
    void Fields(engine::FieldVisitor& f) override;

private:
    void StartShake(engine::Vec2 factor, float duration, float speed, float amplitude);
    void UpdateShake();
    void Follow();
    bool CanFollow() const;
    void ComputeLimits();
    // y held within the room's vertical range; as it is without a room.
    float ClampToRoomY(float y);
    engine::Vec3 SmoothTowards(engine::Vec3 target, engine::Vec3& velocity, float smoothTime) const;
    engine::Routine MeasureViewSoon();
    engine::Routine Unfreeze();

    engine::RoutineHandle unfreeze_;
};
