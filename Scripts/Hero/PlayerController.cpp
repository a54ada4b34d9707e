// The hero's creation, progress, doors, store notices, frame-tick order and fields.
// Movement is in PlayerControllerMovement.cpp, the fight in PlayerControllerCombat.cpp,
// the run report's section in HeroReport.cpp.
#include "Scripts/Hero/PlayerController.h"

#include <algorithm>

#include "Engine/Audio/AudioClipRef.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/CombatSystem2D/CombatGameObject.h"
#include "Scripts/CombatSystem2D/DamageFeedbackEffect.h"
#include "Scripts/CombatSystem2D/PowerUps/PowerUpOwnerController.h"
#include "Scripts/Game/GameManager.h"
#include "Scripts/Hero/DashChecker.h"
#include "Scripts/Hero/IPlayerStateReporter.h"
#include "Scripts/Hero/LayerChecker.h"
#include "Scripts/Hero/SwordController.h"
#include "Scripts/Persistence/SaveSystem.h"
#include "Scripts/Persistence/SlotValues.h"
#include "Scripts/Presentation/Animation/AnimatorController.h"
#include "Scripts/Presentation/Audio/AudioManager.h"
#include "Scripts/Presentation/Effects/SpriteFadeEffect.h"
#include "Scripts/Store/DragonRepository.h"
#include "Scripts/UI/DialogueUI.h"
#include "Scripts/UI/ScreenInGameController.h"

ENGINE_REGISTER_COMPONENT(PlayerController, "PlayerController")

engine::Handle<PlayerController> PlayerController::_instace;

// Gives null when there is no current world or no hero in it, so callers have to check the result.
PlayerController* PlayerController::instance() {
    if (PlayerController* known = _instace.get()) return known;
    engine::World* world = engine::World::current();
    if (!world) return nullptr;
    PlayerController* found = world->FindFirst<PlayerController>();
    if (found) _instace = found;
    return found;
}

// Settles first which hero is kept, then loads the progress, shows it and looks up the components.
// A duplicate has to drop out before any of that.
void PlayerController::Awake() {
    // A hero that lives on through the load keeps its place; this floor's copy goes.
    if (PlayerController* known = _instace.get(); known && known != this) {
        world().Destroy(&gameObject());
        // Leaving here keeps the copy from loading the save, redrawing the counters or calling
        // BornDragon a second time.
        return;
    }
    // The call searches the loaded scenes and records what it finds, so this branch is for a hero
    // the search does not return. A hero that was found is recorded without being marked to
    // outlive the scene.
    if (!instance()) {
        _instace = this;
        world().DontDestroyOnLoad(&gameObject());
    }
    // The search may have recorded a different hero than this one. Only the recorded hero adds a
    // section, and OnDestroy removes it under the same test, so a destroyed duplicate leaves the
    // survivor's section alone.
    if (_instace.get() == this) AddReportSection();

    if (SaveSystem* save = SaveSystem::instance()) {
        // Both values come from the same saved number, so a new hero starts at full health: a
        // saved 5 gives 5 of 5.
        initialHealth = save->LoadHealth();
        health = save->LoadHealth();
        SetApplesNumber(save->LoadApplesNumber());
        applesLevelNumber = save->LoadApplesLevelNumber();
        heroLevel = save->LoadHeroLevel();
        SetGold(save->LoadGold());
    }
    // The HUD hears of changes only; a new hero shows its counters whatever they are, or a
    // restart with nothing saved (or the starting value) would keep the last life's numbers.
    if (ScreenInGameController* hud = ScreenInGameController::instance()) {
        hud->UpdateApples(_applesNumber);
        hud->UpdateGold(_gold);
    }
    if (DragonRepository* repository = DragonRepository::instance()) repository->BornDragon();

    _collider2D = GetComponent<engine::Collider2D>();
    if (!animatorController) animatorController = GetComponent<AnimatorController>();
    // Needs animatorController, so it has to follow the lookup above; without one, Play does
    // nothing.
    PlayIdle();
    _rigidBody2D = GetComponent<engine::Rigidbody2D>();
    if (GameManager* manager = GameManager::instance()) godMode = manager->IsGodMode();
    playerCanMove = canFlip = canAttack = true;
}

void PlayerController::OnDestroy() {
    if (_instace.get() == this) RemoveReportSection();
}

void PlayerController::Update() {
    // Tested before the control checks, so a hero that is locked, or is in a doorway, still dies
    // once it drops below the limit.
    if (!playerIsDead && transform().position().y < kFallDeathY) {
        Die();
        return;
    }
    if (!isControlable) {
        // Sideways speed is cleared on every frame without control, while the vertical speed is
        // kept so that the hero still falls and lands.
        if (engine::Rigidbody2D* rb = body()) rb->SetVelocity({0, rb->velocity().y});
        return;
    }
    // The door flag is a second lock beside isControlable: OnHideStore gives control back
    // unconditionally, and a hero on its way through a door must still not move.
    if (playerIsEnteringDoor || !InGame()) return;

    // The steps share the input snapshot and the state flags. Moving one changes whether it works
    // with this frame's values or with those of the frame before.
    HandleControls();
    HandleDashAttack();
    CheckWall();
    CheckGround();
    UpdateMovement();
    UpdateLookDirection();
    HandleJump();
    HandleAttack();
    HandleAppleAttack();
    HandleWallMovement();
    HandleGrabOnWall();
    CheckRope();
    HandleRopeMovement();
}

bool PlayerController::InGame() const {
    GameManager* manager = GameManager::instance();
    // Without a game manager the answer is no, and Update then runs none of the control steps.
    return manager && manager->InGame();
}

// --- progress -------------------------------------------------------------------

void PlayerController::SetApplesNumber(int apples) {
    // The comparison has to precede the assignment below, or a change would never be noticed. The
    // HUD gets the new number as an argument because the field still holds the old one.
    if (apples != _applesNumber)
        if (ScreenInGameController* hud = ScreenInGameController::instance()) hud->UpdateApples(apples);
    _applesNumber = apples;
}

// The new count goes through SetGold rather than into _gold, so that the HUD hears of it.
void PlayerController::GiveGold() { SetGold(CountUp(SaveSystem::VariableId::HeroGold, _gold)); }

void PlayerController::SetGold(int gold) {
    if (gold != _gold)
        if (ScreenInGameController* hud = ScreenInGameController::instance()) hud->UpdateGold(gold);
    _gold = gold;
}

// Works from the level just reached and nothing else. Level 3 gives 4, levels 4 and 5 keep that
// value, and level 6 gives 5. A step that is jumped over grants nothing: going from 2 straight to
// 4 would leave full health at 3.
int PlayerController::HealthForLevel(int level, int current) {
    // From level 16 on, full health is 10 whatever it was before, so this is tested ahead of the
    // single steps.
    if (level >= 16) return 10;
    switch (level) {
        case 3:
            return 4;
        case 6:
            return 5;
        case 9:
            return 6;
        case 12:
            return 8;
        case 15:
            return 9;
        default:
            return current;
    }
}

void PlayerController::OnReceiveApple() {
    using V = SaveSystem::VariableId;
    SetApplesNumber(CountUp(V::ApplesNumber, _applesNumber));
    applesLevelNumber = CountUp(V::ApplesLevelNumber, applesLevelNumber);
    // Each level costs ten apples more than the one before: level 1 needs 10 and level 2 needs 20.
    // The counter restarts at zero on a level up, so a hero starting from nothing reaches level 3
    // after 30 apples in all.
    if (applesLevelNumber < heroLevel * 10) return;
    applesLevelNumber = 0;
    heroLevel = CountUp(V::HeroLevel, heroLevel);
    if (engine::Object* feedback = levelUpGameobject.get()) feedback->SetActive(true);
    initialHealth = HealthForLevel(heroLevel, initialHealth);  // health itself waits for the next floor
}

void PlayerController::ReceiveScorePoints(int scorePoints) {
    // The hero keeps no score of its own, so without a save system the points are dropped.
    if (SaveSystem* save = SaveSystem::instance()) save->SaveScore(save->LoadScore() + scorePoints);
}

void PlayerController::ReceiveHealth(int healthPoints) {
    // A heart must not revive a hero that is dead or in the middle of dying, and a zero or
    // negative amount must not act as damage.
    if (playerIsDead || _dying || healthPoints <= 0) return;
    // The cap is full health, or the present health if that is higher. With 2 of 3, a heart worth
    // 2 gives 3 and not 4; with 5 of 3, health stays at 5 instead of being cut down to 3.
    health = std::min(health + healthPoints, std::max(health, initialHealth));
    if (GameManager* manager = GameManager::instance()) manager->SetPlayerHealth(static_cast<float>(health));
}

void PlayerController::OnLoadSceneStart() {
    if (SaveSystem* save = SaveSystem::instance()) {
        save->SaveHeroLevel(heroLevel);
        save->SaveApplesLevelNumber(applesLevelNumber);
        save->SaveApplesNumber(_applesNumber);
        // Full health is stored, not what is left of it: a hero hurt down to 2 of 4 is saved with
        // 4. This is also how a level up gained on this floor reaches health on the next load.
        save->SaveHealth(initialHealth);
        save->SaveGold(_gold);
    }
    // Ledge and corner states belong to walls of the old floor; cleared here, they do not follow
    // the hero into the next one.
    playerIsGrabOnWall = playerIsJumpingFromCorner = false;
    playerCanClimbOnWall = true;
    // Off any platform or rope that carries it, which goes with the old floor.
    if (gameObject().parent()) {
        gameObject().SetParent(nullptr);
        // Marked again only after the detachment, so that the mark applies to the hero as a root
        // object.
        world().DontDestroyOnLoad(&gameObject());
    }
}

// --- what the loader, doors and store call ------------------------------------

void PlayerController::UpdatePosition(float x, float y) {
    // Cleared before the move, so that a fall or run from the old place does not go on at the new
    // one.
    if (engine::Rigidbody2D* rb = body()) rb->SetVelocity({0, 0});
    transform().SetPosition({x, y, 0});
}

void PlayerController::Hide() {
    // Only the colour changes: the object stays active, so its physics and its Update carry on
    // while it cannot be seen.
    if (auto* sprite = GetComponentInChildren<engine::SpriteRenderer>(true)) sprite->SetColor({1, 1, 1, 0});
}

void PlayerController::RestartGameObject() {
    playerIsDead = playerIsClimbing = playerIsAttacking = false;
    playerCanMove = true;
    PlayIdle();
    // Returns to the saved full health. Without a save system, health stays at what the death
    // left.
    if (SaveSystem* save = SaveSystem::instance()) health = save->LoadHealth();
    // Told last, so that listeners find the flags and the health already restored.
    for (IPlayerStateReporter* listener : world().FindAll<IPlayerStateReporter>()) listener->OnPlayerReborn();
}

SpriteFadeEffect* PlayerController::fade() const {
    // The configured effect wins. The search through the children is repeated on each call, as its
    // result is not stored.
    if (SpriteFadeEffect* configured = spriteFadeEffect.get()) return configured;
    return GetComponentInChildren<SpriteFadeEffect>();
}

// The routine gets a handle in place of the reference, so it can check for the door again when it
// runs.
void PlayerController::EnterDoor(engine::Object& door) { StartRoutine(_EnterDoor(&door)); }

engine::Routine PlayerController::_EnterDoor(engine::Handle<engine::Object> door) {
    // Control is not given back at the end of this routine; _ExitDoor is the counterpart that
    // clears the door flag and restores it.
    isControlable = false;
    if (engine::Object* d = door.get()) {
        const engine::Vec3 at = transform().position();
        // Only x is lined up, so the hero keeps its height: at (11, 3) before a door at x = 12, it
        // goes to (12, 3).
        transform().SetPosition({d->transform().position().x, at.y, 0});
    }
    if (engine::Rigidbody2D* rb = body()) rb->SetVelocity({0, rb->velocity().y});
    PlayIdle();
    playerIsEnteringDoor = true;
    // The flag is already set when the fade begins, so the hero is held throughout. With no effect
    // the routine ends here and the hero stays visible.
    if (SpriteFadeEffect* effect = fade()) co_await effect->_FadeOut();
}

void PlayerController::ExitDoor() { StartRoutine(_ExitDoor()); }

engine::Routine PlayerController::_ExitDoor() {
    // The door flag goes down while control is still off, so during the fade Update stops sideways
    // movement and lets the hero settle on the ground.
    playerCanMove = playerIsEnteringDoor = isControlable = false;
    // The hero may arrive transparent, after Hide or a fade out. Without an effect its sprite is
    // made opaque directly, or it would stay unseen.
    if (SpriteFadeEffect* effect = fade())
        co_await effect->_FadeIn();
    else if (auto* sprite = GetComponentInChildren<engine::SpriteRenderer>(true))
        sprite->SetColor({1, 1, 1, 1});
    isControlable = playerCanMove = true;
    // Called after control is back, so a listener that takes control away again has the last word.
    for (IPlayerStateReporter* listener : world().FindAll<IPlayerStateReporter>()) listener->OnExitDoor();
    if (DialogueUI* bubble = DialogueUI::instance()) bubble->ShowConversation();
}

void PlayerController::OnShowStore() {
    isControlable = false;
    // Stops at once, not on the next tick; gravity keeps acting.
    if (engine::Rigidbody2D* rb = body()) rb->SetVelocity({0, rb->velocity().y});
}

void PlayerController::OnHideStore() { isControlable = true; }

void PlayerController::OnBuy() {
    // The store has written the new balance.
    if (SaveSystem* save = SaveSystem::instance()) SetGold(save->LoadGold());
}

void PlayerController::TouchingMovableChain(MovableChainType type, float speed) {
    // Records the values and raises the flag, but moves nothing. The chain repeats this call on
    // every frame inside its volume and sends nothing on leaving, so the flag does not drop by
    // itself.
    movableChainType = type;
    chainSpeed = speed;
    playerIsOnMovableChain = true;
}

engine::Object* PlayerController::GetRopeGameObject() const {
    // Reads the probe's last result without a new query, so the object may date from an earlier
    // check.
    LayerChecker* probe = ropeChecker.get();
    return probe ? probe->GetCollisionObject() : nullptr;
}

// --- small helpers --------------------------------------------------------------

engine::Rigidbody2D* PlayerController::body() const { return _rigidBody2D.get(); }

// The body handle is empty until Awake fills it. Without a body, speeds read as 0, and SetVelocity
// and AddImpulse do nothing.
float PlayerController::horizontalVelocity() const {
    const engine::Rigidbody2D* rb = body();
    return rb ? rb->velocity().x : 0;
}

float PlayerController::verticalVelocity() const {
    const engine::Rigidbody2D* rb = body();
    return rb ? rb->velocity().y : 0;
}

void PlayerController::SetVelocity(engine::Vec2 velocity) {
    if (engine::Rigidbody2D* rb = body()) rb->SetVelocity(velocity);
}

void PlayerController::AddImpulse(engine::Vec2 impulse) {
    // An impulse adds to the present velocity, where SetVelocity replaces it.
    if (engine::Rigidbody2D* rb = body()) rb->AddForce(impulse, engine::ForceMode2D::Impulse);
}

void PlayerController::Play(AnimationId id) {
    if (AnimatorController* animation = animatorController.get()) animation->PlayAnimation(id);
}

void PlayerController::PlayIdle() { Play(AnimationId::Idle); }

void PlayerController::PlaySfx(const std::vector<engine::AudioClipRef>& clips) {
    if (clips.empty()) return;  // no need to bring the audio manager up for silence
    if (AudioManager* audio = AudioManager::instance()) audio->PlaySfx(clips);
}

// --- fields ---------------------------------------------------------------------

void PlayerController::Fields(engine::FieldVisitor& f) {
    // The input snapshot, the apple and gold totals, _dying and the component handles found in
    // Awake are not visited; the two totals come from the save instead.
    f("appleLauncher", appleLauncher);
    f("powerUpOwner", powerUpOwner);
    f("spriteHolder", spriteHolder);
    f("levelUpGameobject", levelUpGameobject);
    f("heartFeedback", heartFeedback);
    f("dashChecker", dashChecker);
    f("damageFeedbackEffect", damageFeedbackEffect);
    f("animatorController", animatorController);
    f("swordController", swordController);
    f("spriteFadeEffect", spriteFadeEffect);
    f("footA", footA);
    f("footB", footB);
    f("wallChecker", wallChecker);
    f("upBlockChecker", upBlockChecker);
    f("grabWallChecker", grabWallChecker);
    f("ladderCheckerUp", ladderCheckerUp);
    f("ladderCheckerDown", ladderCheckerDown);
    f("ropeChecker", ropeChecker);
    f("damagePrefab", damagePrefab);
    f("attackSfx", attackSfx);
    f("damageSfx", damageSfx);
    f("jumpSfx", jumpSfx);

    f("speed", speed);
    f("jumpForce", jumpForce);
    f("doubleJumpForce", doubleJumpForce);
    f("dashSpeed", dashSpeed);
    f("climbSpeed", climbSpeed);
    f("deltaRotationZ", deltaRotationZ);
    f("jumpForceFromLadder", jumpForceFromLadder);
    f("jumpForceFromCorner", jumpForceFromCorner);
    f("rotation", rotation);
    // Awake writes this again from the game manager when there is one.
    f("godMode", godMode);
    f("isGod", isGod);
    f("health", health);
    f("playerIsPlaying", playerIsPlaying);
    f("isControlable", isControlable);

    // This value and the two after it, like health above, are read from the save in Awake when a
    // save system exists.
    f("initialHealth", initialHealth);
    f("applesLevelNumber", applesLevelNumber);
    f("heroLevel", heroLevel);

    f("playerIsOnGround", playerIsOnGround);
    f("playerIsOnWall", playerIsOnWall);
    f("playerCanMove", playerCanMove);
    f("canFlip", canFlip);
    f("playerCanLook", playerCanLook);
    f("canAttack", canAttack);
    f("playerCanJump", playerCanJump);
    f("playerCanClimbOnWall", playerCanClimbOnWall);
    f("canDoubleJump", canDoubleJump);
    f("playerIsJumping", playerIsJumping);
    f("playerIsDoubleJumping", playerIsDoubleJumping);
    f("isRestoringFromFall", isRestoringFromFall);
    f("playJumpSfx", playJumpSfx);
    f("playerIsAttacking", playerIsAttacking);
    f("playerIsDoingDashingAttack", playerIsDoingDashingAttack);
    f("playerIsFinishingDashingAttack", playerIsFinishingDashingAttack);
    f("playerIsRecovering", playerIsRecovering);
    f("playerIsDead", playerIsDead);
    f("playerIsSliding", playerIsSliding);
    f("startSliding", startSliding);
    f("playerIsJumpingFromWall", playerIsJumpingFromWall);
    f("playerIsGrabOnWall", playerIsGrabOnWall);
    f("playerIsJumpingFromCorner", playerIsJumpingFromCorner);
    f("playerIsClimbing", playerIsClimbing);
    f("startClimbing", startClimbing);
    f("playerIsOnRope", playerIsOnRope);
    f("canCheckRope", canCheckRope);
    f("playerIsSlidingOnRope", playerIsSlidingOnRope);
    f("playerIsOnMovableChain", playerIsOnMovableChain);
    f("playerIsEnteringDoor", playerIsEnteringDoor);

    f("slidingRopeSpeed", slidingRopeSpeed);
    // TouchingMovableChain overwrites this and the speed below whenever a chain reports itself.
    f("movableChainType", movableChainType);
    f("chainSpeed", chainSpeed);
}
