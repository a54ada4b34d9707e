#pragma once
// A doorway from floor to floor. The exit portal (no spawn position) takes the
// hero in and loads the next floor; the entry portal (with one) is where the
// loader puts an arriving hero and whose door closes behind it. A living final
// boss bars the portals of its floor. An exit portal whose floor is not in
// this build (the last bundled floor's) stays shut, with one warning.
#include "Engine/Audio/AudioClipRef.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Routine.h"
#include "Scripts/Game/IFinalBossReporter.h"
#include "Scripts/Game/SceneId.h"

namespace engine {
class Object;
class Text;
}  // namespace engine
class AnimatorController;

class ScenePortal : public engine::Component, public IFinalBossReporter {
public:
    engine::Handle<engine::Object> unlocked, locked;
    SceneId sceneId = SceneId::MainScreen;         // where this portal leads
    engine::Handle<engine::Object> spawnPosition;  // entry portals only
    engine::Handle<AnimatorController> animatorController;
    bool doorIsLocked = false;
    bool doorIsOpen = false;
    engine::AudioClipRef openDoorSfx;
    engine::Handle<engine::Text> floorText;
    bool openDoor = false;  // the hero has gone in; never cleared

    bool HasSpawnPosition() const { return static_cast<bool>(spawnPosition); }
    engine::Vec2 GetSpawnPosition() const;

    // Starts the exit sequence (exit portals only).
    void OpenDoor();
    engine::Routine _OpenDoor();
    // Starts the arrival sequence; the loader waits on the handle.
    engine::RoutineHandle CloseDoor();
    engine::Routine _CloseDoor();

    void OnFinalBossAwake(FinalBossId finalBossId) override;
    void OnFinalBossDie(FinalBossId finalBossId) override;

    void Awake() override;
    void OnTriggerEnter2D(const engine::Collision2D& collision) override;
    void Fields(engine::FieldVisitor& f) override;

private:
    // An exit portal whose floor has no scene file; warns the first time it finds so.
    bool LeadsNowhere();
    void ShowLocked(bool shut);
    void PlayDoorSfx();
    void PlayDoorAnimation(bool open);

    bool warnedNowhere_ = false;
};
