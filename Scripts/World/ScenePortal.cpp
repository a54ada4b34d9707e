/*
 * Leads the hero between floors. On waking, a portal works out its target from the current scene's
 * number and whether it has a spawn position; touching an exit portal then opens the door, walks
 * the hero in and loads that scene. CloseDoor plays the arrival for the loader. Two separate
 * conditions keep a portal shut, doorIsLocked for a living boss and LeadsNowhere for a floor
 * without a scene file, and both show through ShowLocked.
 */
#include "Scripts/World/ScenePortal.h"

#include <string>

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/Collision2D.h"
#include "Engine/Resources/ResourceStore.h"
#include "Engine/Serialization/Fields.h"
#include "Engine/UI/Text.h"
#include "Scripts/Game/GameManager.h"
#include "Scripts/Game/SceneHelper.h"
#include "Scripts/Hero/PlayerController.h"
#include "Scripts/Presentation/Animation/AnimatorController.h"
#include "Scripts/Presentation/Audio/AudioManager.h"

ENGINE_REGISTER_COMPONENT(ScenePortal, "ScenePortal")

void ScenePortal::Awake() {
    SceneHelper* helper = SceneHelper::instance();
    const int current = helper ? static_cast<int>(helper->GetCurrentSceneId()) : 0;
    std::string text = "-";
    // In scene 1 an exit portal gets scene 2 and the label "Floor 2"; an entry portal in scene 3
    // gets scene 2 as well. An entry portal in scene 1, or any portal without a SceneHelper, keeps
    // its authored sceneId and the label "-".
    if (!HasSpawnPosition() && current >= 1 && IsCatalogued(current + 1)) {
        sceneId = static_cast<SceneId>(current + 1);
        text = "Floor " + std::to_string(current + 1);
    } else if (HasSpawnPosition() && current >= 2) {
        sceneId = static_cast<SceneId>(current - 1);
        text = "Floor " + std::to_string(current - 1);
    }
    // Must follow the choice of sceneId, since the check looks for that scene's file.
    if (LeadsNowhere()) {
        text = "-";
        ShowLocked(true);
    }
    if (engine::Text* label = floorText.get()) label->SetText(text);
}

bool ScenePortal::LeadsNowhere() {
    // An entry portal is never judged to lead nowhere, so its missing target gives no warning.
    if (HasSpawnPosition() || SceneHelper::HasSceneFile(sceneId)) return false;
    if (!warnedNowhere_) {
        warnedNowhere_ = true;
        const std::string target = SceneIdName(sceneId);
        engine::Log::Info("warning: '" + gameObject().path() + "' ScenePortal: " + target + " is not in this build (" +
                          engine::ResourceStore::SceneFile(target) + " is missing); the portal stays shut");
    }
    return true;
}

void ScenePortal::ShowLocked(bool shut) {
    if (engine::Object* o = unlocked.get()) o->SetActive(!shut);
    if (engine::Object* o = locked.get()) o->SetActive(shut);
}

engine::Vec2 ScenePortal::GetSpawnPosition() const {
    const engine::Object* spawn = spawnPosition.get();
    if (!spawn) return {};
    const engine::Vec3 p = spawn->transform().position();
    return {p.x, p.y};
}

void ScenePortal::OnTriggerEnter2D(const engine::Collision2D& collision) {
    if (!collision.CompareTag("Player") || openDoor || doorIsLocked) return;
    GameManager* manager = GameManager::instance();
    if (!manager || !manager->InGame()) return;
    // Going in would start a load that is refused, with the hero gone and the game left loading.
    if (LeadsNowhere()) return;
    // Set before the routine starts, so a second contact during it is turned away.
    openDoor = true;
    OpenDoor();
}

void ScenePortal::OpenDoor() {
    if (HasSpawnPosition()) return;  // an entry portal never takes the hero anywhere
    engine::Log::Info("OpenDoor 4");
    if (doorIsOpen) return;
    if (GameManager* manager = GameManager::instance()) manager->OpeningDoor();
    StartRoutine(_OpenDoor());
}

engine::Routine ScenePortal::_OpenDoor() {
    PlayDoorSfx();
    PlayDoorAnimation(true);
    co_await engine::Wait(0.2f);
    // The hero is looked up after the wait, because it may have gone during it; the load goes
    // ahead either way.
    if (PlayerController* hero = PlayerController::instance())
        co_await hero->StartRoutine(hero->_EnterDoor(&gameObject()));
    co_await engine::Wait(0.2f);
    PlayDoorAnimation(false);
    // The closing animation gets a second before the load begins.
    co_await engine::Wait(1);
    if (SceneHelper* helper = SceneHelper::instance()) helper->LoadScene(sceneId);
}

engine::RoutineHandle ScenePortal::CloseDoor() {
    PlayDoorSfx();
    return StartRoutine(_CloseDoor());
}

engine::Routine ScenePortal::_CloseDoor() {
    PlayDoorSfx();
    // The door opens to let the hero out and shuts once _ExitDoor has ended.
    PlayDoorAnimation(true);
    co_await engine::Wait(0.2f);
    // Started on the hero, so it ends with the hero if the hero goes meanwhile.
    if (PlayerController* hero = PlayerController::instance()) co_await hero->StartRoutine(hero->_ExitDoor());
    co_await engine::Wait(0.2f);
    PlayDoorAnimation(false);
    co_await engine::Wait(1);
}

void ScenePortal::PlayDoorSfx() {
    if (openDoorSfx.path().empty()) return;
    if (AudioManager* audio = AudioManager::instance()) audio->PlaySfx(openDoorSfx);
}

void ScenePortal::PlayDoorAnimation(bool open) {
    if (AnimatorController* animation = animatorController.get())
        animation->PlayAnimation(open ? AnimationId::OpenDoor : AnimationId::CloseDoor);
}

void ScenePortal::OnFinalBossAwake(FinalBossId) {
    doorIsLocked = true;
    ShowLocked(true);
}

void ScenePortal::OnFinalBossDie(FinalBossId) {
    doorIsLocked = false;
    // The boss's death unlocks the portal, yet one that leads nowhere still shows as locked.
    ShowLocked(LeadsNowhere());
}

void ScenePortal::Fields(engine::FieldVisitor& f) {
    f("unlocked", unlocked);
    f("locked", locked);
    f("sceneId", sceneId);
    f("spawnPosition", spawnPosition);
    f("animatorController", animatorController);
    f("doorIsLocked", doorIsLocked);
    f("doorIsOpen", doorIsOpen);
    f("openDoorSfx", openDoorSfx);
    f("floorText", floorText);
    f("openDoor", openDoor);
}
