/*
 * Plays the title sequence before a boss fight and then releases the fight. ShowPresentation hides
 * the controls and starts a routine that finds the boss's picture, fades it in and out, and
 * finally calls every IFinalBossPresenterUI in the world. A boss without a picture goes through
 * the same steps with plain waits, so its listeners are still called. One instance is shared
 * through instance(), which also keeps it alive across scene loads.
 */
#include "Scripts/AI/FinalBosses/BossPresentation.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/World.h"
#include "Engine/Render/Camera.h"
#include "Engine/Serialization/Fields.h"
#include "Engine/UI/Canvas.h"
#include "Scripts/AI/FinalBosses/IFinalBossPresenterUI.h"
#include "Scripts/Game/GameManager.h"
#include "Scripts/Game/PersistentSingleton.h"
#include "Scripts/Hero/JoysticksUIController.h"
#include "Scripts/Presentation/Effects/ImageFadeEffect.h"

ENGINE_REGISTER_COMPONENT(BossPresentation, "BossPresentation")

engine::Handle<BossPresentation> BossPresentation::_instance;

BossPresentation* BossPresentation::instance() {
    engine::World* world = engine::World::current();
    // Null comes back when there is no current world or the template can't be copied, so callers
    // have to check.
    if (!world) return nullptr;
    BossPresentation* found = world->FindFirst<BossPresentation>();
    if (!found) found = game::InstantiateSingletonTemplate<BossPresentation>(*world, "Game/BossPresentationManager");
    if (!found) return nullptr;
    _instance = found;
    world->DontDestroyOnLoad(&found->gameObject());
    return found;
}

void BossPresentation::Awake() {
    engine::Canvas* canvas = GetComponentInChildren<engine::Canvas>(true);
    // A canvas that already has a camera keeps both that camera and its sorting layer.
    if (canvas && !canvas->worldCamera()) {
        canvas->SetWorldCamera(engine::Camera::main(world()));
        canvas->SetSortingLayerName("UI");
    }
}

static bool OnAndroid() {
    const GameManager* manager = GameManager::instance();
    return manager && manager->GetPlatformId() == PlatformId::Android;
}

void BossPresentation::ShowPresentation(FinalBossId finalBossId) {
    if (JoysticksUIController* controls = JoysticksUIController::instance()) controls->HideControls();
    StartRoutine(_ShowPresentation(finalBossId));
}

engine::Routine BossPresentation::_ShowPresentation(FinalBossId finalBossId) {
    presenting_ = true;
    const BossPresentationData* entry = nullptr;
    for (const BossPresentationData& data : presentations)
        if (data.finalBossId == finalBossId) {
            // The first entry with a matching id wins; later duplicates are ignored.
            entry = &data;
            break;
        }
    // Handles, not pointers: the picture may go with its scene while we wait.
    engine::Handle<engine::Object> picture = entry ? entry->animationObject : engine::Handle<engine::Object>();
    engine::Handle<ImageFadeEffect> fade;
    if (engine::Object* o = picture.get()) fade = o->GetComponent<ImageFadeEffect>();
    if (picture) {
        // Hidden before the object is activated, so the picture does not show at full strength
        // ahead of its fade in.
        if (fade && OnAndroid()) fade->Hide();
        picture->SetActive(true);
        if (fade) co_await fade->_FadeIn();
        co_await engine::Wait(2);
        if (fade) co_await fade->_FadeOut();
        if (engine::Object* o = picture.get()) o->SetActive(false);
        co_await engine::Wait(1);
    } else {
        // The same 2 s and 1 s as the picture branch, without the fades: the fight still waits 3
        // s.
        co_await engine::Wait(2);
        co_await engine::Wait(1);
    }
    if (OnAndroid()) {
        if (JoysticksUIController* controls = JoysticksUIController::instance()) controls->ShowControls();
    }
    // Cleared before the report, so listeners already see IsPresenting() as false.
    presenting_ = false;
    ReportFinishPresentation();
}

void BossPresentation::ReportFinishPresentation() {
    for (IFinalBossPresenterUI* listener : world().FindAll<IFinalBossPresenterUI>()) listener->OnFinishPresentationUI();
}

void BossPresentation::Fields(engine::FieldVisitor& f) { f("presentations", presentations); }
