#pragma once
// The hero. This is the part the scene loader and the doors rely on: the
// singleton rule, the progress read at creation and written at a scene change,
// placing, hiding, coming back after a death and stepping out of a door. The
// movement, climbing and combat halves come with their own work.
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"
#include "Scripts/Game/ISceneStateReporter.h"
#include "Scripts/Hero/IDashCheckerOwner.h"

namespace engine {
class Rigidbody2D;
class Object;
}  // namespace engine
class AnimatorController;

class PlayerController : public engine::Component, public ISceneStateReporter, public IDashCheckerOwner {
public:
    // Progress.
    int initialHealth = 3;  // full health
    int health = 3;
    int applesLevelNumber = 0;
    int heroLevel = 1;
    bool godMode = false;
    bool isGod = false;
    bool isControlable = true;

    // State flags.
    bool playerIsOnGround = false;
    bool playerCanMove = true;
    bool canFlip = true;
    bool playerCanLook = true;
    bool canAttack = true;
    bool playerCanJump = true;
    bool playerCanClimbOnWall = true;
    bool playerIsAttacking = false;
    bool playerIsRecovering = false;
    bool playerIsDead = false;
    bool playerIsGrabOnWall = false;
    bool playerIsJumpingFromCorner = false;
    bool playerIsClimbing = false;
    bool playerIsOnRope = false;
    bool playerIsEnteringDoor = false;

    engine::Handle<AnimatorController> animatorController;  // optional

    static engine::Handle<PlayerController> _instace;
    // The known hero; when none is known, the first one in the loaded scenes. Not
    // kept across loads by the lookup: every floor brings its own hero.
    static PlayerController* instance();

    // Properties that tell the HUD when they change.
    int applesNumber() const { return _applesNumber; }
    void SetApplesNumber(int apples);
    int gold() const { return _gold; }
    void SetGold(int gold);

    int GetHeroLevel() const { return heroLevel; }
    int GetApplesLevelNumber() const { return applesLevelNumber; }
    int GetApplesNumber() const { return _applesNumber; }

    void UpdatePosition(float x, float y);
    // The first sprite on the hero becomes transparent.
    void Hide();
    // Back after a death on the same floor.
    void RestartGameObject();
    void GiveGold() { SetGold(_gold + 1); }
    // Stops in front of the door, loses control and fades out.
    void EnterDoor(engine::Object& door);
    engine::Routine _EnterDoor(engine::Handle<engine::Object> door);
    // Fades in, gets control back and tells the listeners.
    void ExitDoor();
    engine::Routine _ExitDoor();

    // What the dash-target finder reads.
    bool PlayerIsOnGround() const override { return playerIsOnGround; }
    bool PlayerIsClimbing() const override { return playerIsClimbing; }
    bool PlayerIsOnRope() const override { return playerIsOnRope; }

    void OnLoadSceneStart() override;
    void OnNewSceneLoaded() override {}

    void Awake() override;
    void Fields(engine::FieldVisitor& f) override;

private:
    void PlayIdle();
    engine::Rigidbody2D* body() const { return _rigidBody2D.get(); }
    engine::Handle<engine::Rigidbody2D> _rigidBody2D;
    int _applesNumber = 0;
    int _gold = 0;
};
