#pragma once
// A door between two rooms of a floor. When the hero walks into it, the camera
// glides to the door, the door opens for 0.4 s (the player walks through, or
// not), closes and hands the camera back. The hero is neither moved nor
// stopped by it. A door switched off (the boss room bars the one behind the
// hero) stays closed for good.
#include "Engine/Audio/AudioClipRef.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"
#include "Scripts/World/RoomDoorState.h"
#include "Scripts/World/RoomDoorType.h"

namespace engine {
class Animator;
}
class CameraController;
class RoomDoorPlayerChecker;

class RoomDoor : public engine::Component {
public:
    RoomDoorType roomDoorType = RoomDoorType::Right;  // descriptive
    int doorColor = 0;                                // descriptive
    engine::Handle<CameraController> camera;          // found when the hero arrives
    engine::Handle<engine::Animator> animator;        // states "OpenDoor" and "CloseDoor"
    RoomDoorState roomDoorState = RoomDoorState::Idle;
    engine::Handle<RoomDoorPlayerChecker> roomDoorPlayerA;  // the passage sensors, one on each side
    engine::Handle<RoomDoorPlayerChecker> roomDoorPlayerB;
    engine::AudioClipRef sfxOpenDoor;
    engine::AudioClipRef sfxCloseDoor;
    bool active = true;

    static constexpr float kWaitBeforeGlide = 0.2f;
    static constexpr float kOpenTime = 0.4f;
    static constexpr float kCloseTime = 0.6f;

    void Activate() { active = true; }
    void Desactive() { active = false; }
    void SetRoomDoorColor(int color) { doorColor = color; }

    // Steps of the sequence; each acts only in its own state.
    void OpenDoor();
    void CloseDoor();
    engine::Routine Sequence();

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnDisable() override;
    void Fields(engine::FieldVisitor& f) override;

private:
    void SetDoorCollider(bool on);
    void Play(const char* state);
    void PlaySfx(const engine::AudioClipRef& clip);
};
