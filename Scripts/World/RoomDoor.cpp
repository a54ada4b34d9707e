/*
 * Runs a door's passage as one timed routine: contact starts it, the camera glides over, the door
 * opens and closes, and the camera is released. roomDoorState ties the parts together, since it
 * lets in one contact at a time, and OpenDoor and CloseDoor act only after Sequence has set their
 * state. Besides the glide a run takes 0.2 + 0.4 + 0.6 = 1.2 s.
 */
#include "Scripts/World/RoomDoor.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Object.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Collision2D.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/Presentation/Audio/AudioManager.h"
#include "Scripts/World/CameraController.h"
#include "Scripts/World/RoomDoorPlayerChecker.h"

ENGINE_REGISTER_COMPONENT(RoomDoor, "RoomDoor")

void RoomDoor::Fields(engine::FieldVisitor& f) {
    f("roomDoorType", roomDoorType);
    f("doorColor", doorColor);
    f("camera", camera);
    f("animator", animator);
    f("roomDoorState", roomDoorState);
    f("roomDoorPlayerA", roomDoorPlayerA);
    f("roomDoorPlayerB", roomDoorPlayerB);
    f("sfxOpenDoor", sfxOpenDoor);
    f("sfxCloseDoor", sfxCloseDoor);
    f("active", active);
}

// Every state but Idle ignores contacts, so walking into the door twice starts one sequence.
void RoomDoor::OnCollisionEnter2D(const engine::Collision2D& collision) {
    // active is read only here, so switching the door off during a run doesn't stop that run.
    if (!collision.CompareTag("Player") || roomDoorState != RoomDoorState::Idle || !active) return;
    roomDoorState = RoomDoorState::PlayerIsAtTheDoor;
    camera = CameraController::instace();
    StartRoutine(Sequence());
}

// A door that goes in the middle of its sequence loses the routine with it: the camera must
// not stay taken.
void RoomDoor::OnDisable() {
    if (roomDoorState == RoomDoorState::Idle) return;
    if (gameObject().activeInHierarchy() && !gameObject().markedForRemoval()) return;  // the routine goes on
    if (CameraController* c = camera.get()) c->StopMoveCamera();
    roomDoorState = RoomDoorState::Idle;
}

engine::Routine RoomDoor::Sequence() {
    co_await engine::Wait(kWaitBeforeGlide);
    roomDoorState = RoomDoorState::MoveCameraInMiddle;
    // Run on the camera, so a camera that goes meanwhile ends the glide instead of being touched.
    if (CameraController* c = camera.get()) {
        const engine::Vec3 door = transform().position();
        co_await c->StartRoutine(c->StartMoveCameraToTarget(door.x, door.y));
    }
    // Without a camera the glide is skipped and the door still opens.
    roomDoorState = RoomDoorState::OpenDoor;
    OpenDoor();
    co_await engine::Wait(kOpenTime);
    roomDoorState = RoomDoorState::CloseDoor;
    CloseDoor();
    co_await engine::Wait(kCloseTime);
    roomDoorState = RoomDoorState::MoveCameraToNextRoom;
    // The closing sound comes after the 0.6 s wait, not with the animation in CloseDoor.
    PlaySfx(sfxCloseDoor);
    roomDoorState = RoomDoorState::ReturnControlToPlayer;
    // Clears what the sensors noted during this run before Idle admits a new contact.
    if (RoomDoorPlayerChecker* a = roomDoorPlayerA.get()) a->ResetDoorChecker();
    if (RoomDoorPlayerChecker* b = roomDoorPlayerB.get()) b->ResetDoorChecker();
    if (CameraController* c = camera.get()) c->StopMoveCamera();
    roomDoorState = RoomDoorState::Idle;
}

void RoomDoor::OpenDoor() {
    if (roomDoorState != RoomDoorState::OpenDoor) return;
    PlaySfx(sfxOpenDoor);
    // With the collider off the hero can walk through; CloseDoor turns it back on.
    SetDoorCollider(false);
    Play("OpenDoor");
}

void RoomDoor::CloseDoor() {
    if (roomDoorState != RoomDoorState::CloseDoor) return;
    SetDoorCollider(true);
    Play("CloseDoor");
}

void RoomDoor::SetDoorCollider(bool on) {
    if (engine::Collider2D* collider = GetComponent<engine::Collider2D>()) collider->SetEnabled(on);
}

void RoomDoor::Play(const char* state) {
    if (engine::Animator* a = animator.get()) a->Play(state);
}

void RoomDoor::PlaySfx(const engine::AudioClipRef& clip) {
    // A door without a clip stays silent, and the audio manager isn't asked.
    if (clip.path().empty()) return;
    if (AudioManager* audio = AudioManager::instance()) audio->PlaySfx(clip);
}
