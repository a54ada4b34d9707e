#pragma once
// The hero: the one object the player steers. It reads the controls every
// frame, decides from its state flags what it may do, moves only through its
// rigid body, fights (sword, dash attack, apples), takes damage and dies, and
// keeps the progress counters it hands to the save at every scene change.
// It also slides down and jumps off walls, grabs ledges and climbs ladders,
// ropes and moving chains (PlayerControllerClimbing.cpp).
#include <vector>

#include "Engine/Audio/AudioClipRef.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Routine.h"
#include "Engine/Resources/TemplateRef.h"
#include "Scripts/CombatSystem2D/IDamageReporter.h"
#include "Scripts/CombatSystem2D/Pickups/ICollectablePickUp.h"
#include "Scripts/CombatSystem2D/Pickups/IHeartPickUp.h"
#include "Scripts/Game/ISceneStateReporter.h"
#include "Scripts/Hero/IAppleReporter.h"
#include "Scripts/Hero/IDashCheckerOwner.h"
#include "Scripts/Hero/IMovableChain.h"
#include "Scripts/Store/IStoreScreenReporter.h"

namespace engine {
class Collider2D;
class Object;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine
class AnimatorController;
class CombatGameObject;
class DamageFeedbackEffect;
class DashChecker;
class LayerChecker;
class SpriteFadeEffect;
class SwordController;
enum class AnimationId : int;
namespace CombatSystem2D {
class PowerUpOwnerController;
}

class PlayerController : public engine::Component,
                         public IDamageReporter,
                         public IMovableChain,
                         public IAppleReporter,
                         public ISceneStateReporter,
                         public IStoreScreenReporter,
                         public IDashCheckerOwner,
                         public ICollectablePickUp,
                         public IHeartPickUp {
public:
    // Configuration references.
    engine::Handle<CombatGameObject> appleLauncher;       // throws an apple when asked
    engine::Handle<engine::SpriteRenderer> spriteHolder;  // the body sprite, turned during a dash attack
    engine::Handle<engine::Object> levelUpGameobject;     // shown on a level up
    engine::Handle<engine::Object> heartFeedback;         // shown when hurt
    engine::Handle<DashChecker> dashChecker;
    engine::Handle<DamageFeedbackEffect> damageFeedbackEffect;
    engine::Handle<AnimatorController> animatorController;
    engine::Handle<SwordController> swordController;
    engine::Handle<SpriteFadeEffect> spriteFadeEffect;
    engine::Handle<LayerChecker> footA;
    engine::Handle<LayerChecker> footB;
    engine::Handle<LayerChecker> wallChecker;
    engine::Handle<LayerChecker> upBlockChecker;
    engine::Handle<LayerChecker> grabWallChecker;
    engine::Handle<LayerChecker> ladderCheckerUp;
    engine::Handle<LayerChecker> ladderCheckerDown;
    engine::Handle<LayerChecker> ropeChecker;
    // Holds collected power-ups; while one is held the power-up button fires it instead of an apple.
    engine::Handle<CombatSystem2D::PowerUpOwnerController> powerUpOwner;
    engine::TemplateRef damagePrefab;  // the dead body left behind
    std::vector<engine::AudioClipRef> attackSfx;
    std::vector<engine::AudioClipRef> damageSfx;
    std::vector<engine::AudioClipRef> jumpSfx;

    // Tuning.
    float speed = 8;
    float jumpForce = 12;
    float doubleJumpForce = 12;
    float dashSpeed = 12;
    float climbSpeed = 4;
    float deltaRotationZ = 90;  // degrees; sprite correction of the dash when facing left
    engine::Vec2 jumpForceFromLadder{};
    engine::Vec2 jumpForceFromCorner{};
    engine::Vec3 rotation{};  // applied every frame; y is 0 (right) or 180 (left)
    bool godMode = true;      // replaced at creation by the game manager's switch
    bool isGod = false;
    int health = 3;
    bool playerIsPlaying = false;  // while set, Fall is not started
    bool isControlable = true;

    // Progress (apples and gold are behind their properties).
    int initialHealth = 3;  // full health; what is saved as health
    int applesLevelNumber = 0;
    int heroLevel = 1;

    // Input snapshot, rewritten every frame.
    engine::Vec2 movementDirection{};
    engine::Vec2 lastmovementDirection{};
    engine::Vec2 movementDirectionNoZero{};
    bool jumpButtonPressed = false;
    bool jumpingButtonPressed = false;
    bool fireButtonPressed = false;
    bool powerUpButtonPressed = false;

    // State flags.
    bool playerIsOnGround = false;
    bool playerIsOnWall = false;
    bool playerCanMove = true;
    bool canFlip = true;
    bool playerCanLook = true;
    bool canAttack = true;
    bool playerCanJump = true;
    bool playerCanClimbOnWall = true;
    bool canDoubleJump = false;
    bool playerIsJumping = false;
    bool playerIsDoubleJumping = false;
    bool isRestoringFromFall = false;
    bool playJumpSfx = false;
    bool playerIsAttacking = false;
    bool playerIsDoingDashingAttack = false;
    bool playerIsFinishingDashingAttack = false;
    bool playerIsRecovering = false;
    bool playerIsDead = false;
    bool playerIsSliding = false;
    bool startSliding = false;
    bool playerIsJumpingFromWall = false;
    bool playerIsGrabOnWall = false;
    bool playerIsJumpingFromCorner = false;
    bool playerIsClimbing = false;
    bool startClimbing = false;
    bool playerIsOnRope = false;
    bool canCheckRope = true;
    bool playerIsSlidingOnRope = false;
    bool playerIsOnMovableChain = false;
    bool playerIsEnteringDoor = false;

    // Climbing values.
    float slidingRopeSpeed = 0;
    MovableChainType movableChainType = MovableChainType::Up;
    float chainSpeed = 0;

    // Fixed values of the attacks.
    static constexpr float kRunningAttackSpeed = 0.6f;  // at or above: running attack
    static constexpr float kAttackTime = 0.4f;
    static constexpr float kRecoverTime = 0.2f;  // hurt, before control comes back
    static constexpr float kImmuneTime = 0.6f;   // after that, before hits count again
    static constexpr float kDashTimeOut = 4;
    static constexpr float kDashEndDistance = 0.35f;
    static constexpr float kFallDeathY = -200;
    static constexpr int kMaxHealth = 20;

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
    // The object the climbable probe last touched, if any.
    engine::Object* GetRopeGameObject() const;
    // Facing left is a turn of 180 degrees about y.
    bool facingRight() const { return rotation.y < 90 || rotation.y >= 270; }

    void UpdatePosition(float x, float y);
    // The first sprite on the hero becomes transparent.
    void Hide();
    // Back after a death on the same floor.
    void RestartGameObject();
    void GiveGold();
    // Stops in front of the door, loses control and fades out.
    void EnterDoor(engine::Object& door);
    engine::Routine _EnterDoor(engine::Handle<engine::Object> door);
    // Fades in, gets control back and tells the listeners.
    void ExitDoor();
    engine::Routine _ExitDoor();

    // IStoreScreenReporter: no control while the store is open; the gold back from the slot after a purchase.
    void OnShowStore() override;
    void OnHideStore() override;
    void OnBuy() override;

    // IAppleReporter: one apple more, and maybe a level.
    void OnReceiveApple() override;
    // Pickups: points go straight to the slot's score; a heart heals up to full health.
    void ReceiveScorePoints(int scorePoints) override;
    void ReceiveHealth(int healthPoints) override;
    // IMovableChain.
    void TouchingMovableChain(MovableChainType type, float speed) override;
    // IDamageReporter.
    void TakeDamage(int damagePoints) override;
    void Die() override;

    // What the dash-target finder reads.
    bool PlayerIsOnGround() const override { return playerIsOnGround; }
    bool PlayerIsClimbing() const override { return playerIsClimbing; }
    bool PlayerIsOnRope() const override { return playerIsOnRope; }

    void OnLoadSceneStart() override;
    void OnNewSceneLoaded() override {}

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void Fields(engine::FieldVisitor& f) override;

    // Timed routines of the movement and the fight.
    engine::Routine HandleJumpAnimation();
    engine::Routine HandleisRestoringFromFall();
    engine::Routine HandleJumpAttack();
    engine::Routine HandleCombo();
    engine::Routine _HandleDashAttack();
    engine::Routine _HandleAppleAttack();
    engine::Routine _HandlePowerUpAttack();
    engine::Routine FinishDashAttack();
    engine::Routine OnExitDash();
    engine::Routine RecoverFromDamage();

private:
    // Frame-tick steps, in their order.
    void HandleControls();
    void HandleDashAttack();
    void CheckWall();
    void CheckGround();
    void UpdateMovement();
    void UpdateLookDirection();
    void HandleJump();
    void HandleAttack();
    void HandleAppleAttack();
    void HandleWallMovement();
    void HandleGrabOnWall();
    void CheckRope();
    void HandleRopeMovement();

    // Climbing (PlayerControllerClimbing.cpp).
    void EndWallSlide();
    void FinishClimbing();
    bool HeadIsBlocked() const;
    engine::Routine JumpFromWall();
    engine::Routine FinishGrabOnWall();
    engine::Routine JumpFromCorner();
    engine::Routine RestaureCheckRope();

    // Attacks are refused on ropes, ledges and walls and while one runs.
    bool MayAttack() const;
    bool InGame() const;
    void PlayJumpSfx();
    void PlaySfx(const std::vector<engine::AudioClipRef>& clips);
    void Play(AnimationId id);
    void PlayIdle();
    void SetVelocity(engine::Vec2 velocity);
    void AddImpulse(engine::Vec2 impulse);
    void ResetSpriteRotation();
    void AddReportSection();
    void RemoveReportSection();
    SpriteFadeEffect* fade() const;
    engine::Rigidbody2D* body() const;
    float verticalVelocity() const;
    float horizontalVelocity() const;
    // initialHealth for a level just reached; `current` when the level changes nothing.
    static int HealthForLevel(int level, int current);

    engine::Handle<engine::Rigidbody2D> _rigidBody2D;
    engine::Handle<engine::Collider2D> _collider2D;
    engine::RoutineHandle _dashTimeOut;
    int _applesNumber = 0;
    int _gold = 0;
    bool _dying = false;  // Die runs once, even when a listener calls it again
};
