#include "Scripts/Hero/PlayerController.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/Game/GameManager.h"
#include "Scripts/Hero/IPlayerStateReporter.h"
#include "Scripts/Persistence/SaveSystem.h"
#include "Scripts/Presentation/Animation/AnimatorController.h"
#include "Scripts/Presentation/Effects/SpriteFadeEffect.h"
#include "Scripts/UI/ScreenInGameController.h"

ENGINE_REGISTER_COMPONENT(PlayerController, "PlayerController")

engine::Handle<PlayerController> PlayerController::_instace;

PlayerController* PlayerController::instance() {
    if (PlayerController* known = _instace.get()) return known;
    engine::World* world = engine::World::current();
    if (!world) return nullptr;
    PlayerController* found = world->FindFirst<PlayerController>();
    if (found) _instace = found;
    return found;
}

void PlayerController::Awake() {
    // A hero that lives on through the load keeps its place; this floor's copy goes.
    if (PlayerController* known = _instace.get(); known && known != this) {
        world().Destroy(&gameObject());
        return;
    }
    if (!instance()) {
        _instace = this;
        world().DontDestroyOnLoad(&gameObject());
    }

    if (SaveSystem* save = SaveSystem::instance()) {
        initialHealth = save->LoadHealth();
        health = save->LoadHealth();
        SetApplesNumber(save->LoadApplesNumber());
        applesLevelNumber = save->LoadApplesLevelNumber();
        heroLevel = save->LoadHeroLevel();
        SetGold(save->LoadGold());
    }

    if (!animatorController) animatorController = GetComponent<AnimatorController>();
    PlayIdle();
    _rigidBody2D = GetComponent<engine::Rigidbody2D>();
    if (GameManager* manager = GameManager::instance()) godMode = manager->IsGodMode();
    playerCanMove = canFlip = canAttack = true;
}

void PlayerController::SetApplesNumber(int apples) {
    if (apples != _applesNumber)
        if (ScreenInGameController* hud = ScreenInGameController::instance()) hud->UpdateApples(apples);
    _applesNumber = apples;
}

void PlayerController::SetGold(int gold) {
    if (gold != _gold)
        if (ScreenInGameController* hud = ScreenInGameController::instance()) hud->UpdateGold(gold);
    _gold = gold;
}

void PlayerController::PlayIdle() {
    if (AnimatorController* animation = animatorController.get()) animation->PlayAnimation(AnimationId::Idle);
}

void PlayerController::UpdatePosition(float x, float y) {
    if (engine::Rigidbody2D* rb = body()) rb->SetVelocity({0, 0});
    transform().SetPosition({x, y, 0});
}

void PlayerController::Hide() {
    if (auto* sprite = GetComponentInChildren<engine::SpriteRenderer>(true)) sprite->SetColor({1, 1, 1, 0});
}

void PlayerController::RestartGameObject() {
    playerIsDead = playerIsClimbing = playerIsAttacking = false;
    playerCanMove = true;
    PlayIdle();
    if (SaveSystem* save = SaveSystem::instance()) health = save->LoadHealth();
    for (IPlayerStateReporter* listener : world().FindAll<IPlayerStateReporter>()) listener->OnPlayerReborn();
}

void PlayerController::EnterDoor(engine::Object& door) { StartRoutine(_EnterDoor(&door)); }

engine::Routine PlayerController::_EnterDoor(engine::Handle<engine::Object> door) {
    isControlable = false;
    if (engine::Object* d = door.get()) {
        const engine::Vec3 at = transform().position();
        transform().SetPosition({d->transform().position().x, at.y, 0});
    }
    if (engine::Rigidbody2D* rb = body()) rb->SetVelocity({0, rb->velocity().y});
    PlayIdle();
    playerIsEnteringDoor = true;
    if (SpriteFadeEffect* fade = GetComponentInChildren<SpriteFadeEffect>()) co_await fade->_FadeOut();
}

void PlayerController::ExitDoor() { StartRoutine(_ExitDoor()); }

engine::Routine PlayerController::_ExitDoor() {
    playerCanMove = playerIsEnteringDoor = isControlable = false;
    if (SpriteFadeEffect* fade = GetComponentInChildren<SpriteFadeEffect>()) co_await fade->_FadeIn();
    else if (auto* sprite = GetComponentInChildren<engine::SpriteRenderer>(true)) sprite->SetColor({1, 1, 1, 1});
    isControlable = playerCanMove = true;
    for (IPlayerStateReporter* listener : world().FindAll<IPlayerStateReporter>()) listener->OnExitDoor();
}

void PlayerController::OnLoadSceneStart() {
    if (SaveSystem* save = SaveSystem::instance()) {
        save->SaveHeroLevel(heroLevel);
        save->SaveApplesLevelNumber(applesLevelNumber);
        save->SaveApplesNumber(_applesNumber);
        save->SaveHealth(initialHealth);
        save->SaveGold(_gold);
    }
    playerIsGrabOnWall = playerIsJumpingFromCorner = false;
    playerCanClimbOnWall = true;
}

void PlayerController::Fields(engine::FieldVisitor& f) {
    f("initialHealth", initialHealth);
    f("health", health);
    f("applesLevelNumber", applesLevelNumber);
    f("heroLevel", heroLevel);
    f("godMode", godMode);
    f("isGod", isGod);
    f("isControlable", isControlable);
    f("playerIsOnGround", playerIsOnGround);
    f("playerCanMove", playerCanMove);
    f("canFlip", canFlip);
    f("playerCanLook", playerCanLook);
    f("canAttack", canAttack);
    f("playerCanJump", playerCanJump);
    f("playerCanClimbOnWall", playerCanClimbOnWall);
    f("playerIsAttacking", playerIsAttacking);
    f("playerIsRecovering", playerIsRecovering);
    f("playerIsDead", playerIsDead);
    f("playerIsGrabOnWall", playerIsGrabOnWall);
    f("playerIsJumpingFromCorner", playerIsJumpingFromCorner);
    f("playerIsClimbing", playerIsClimbing);
    f("playerIsOnRope", playerIsOnRope);
    f("playerIsEnteringDoor", playerIsEnteringDoor);
    f("animatorController", animatorController);
}
