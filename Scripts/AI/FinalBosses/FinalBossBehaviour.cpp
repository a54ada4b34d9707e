/*
 * Carries a boss through its life: waking, presentation, fight, death. OnAwakeObject starts the
 * presentation, whose end comes back through OnFinishPresentationUI; that call starts the
 * subclass's first state and lets the boss act, after which OnEnemyUpdate passes each update to
 * the subclass. OnDie drops all running routines and starts _Destruction, which plays the
 * explosions, pays out the rewards and destroys the object. presentationOver_ and enemyIsDead
 * decide which of these steps may still take effect.
 */
#include "Scripts/AI/FinalBosses/FinalBossBehaviour.h"

#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/World.h"
#include "Engine/Resources/Instantiate.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/AI/FinalBosses/BossPresentation.h"
#include "Scripts/AI/FinalBosses/IFinalBossStateReporter.h"
#include "Scripts/CombatSystem2D/DamageFeedbackEffect.h"
#include "Scripts/CombatSystem2D/Pickups/RewardSpawner.h"
#include "Scripts/Game/GameManager.h"
#include "Scripts/Game/IFinalBossReporter.h"
#include "Scripts/Presentation/Effects/AlphaBlinkEffect.h"
#include "Scripts/Presentation/Effects/SplatParticles.h"
#include "Scripts/UI/WinGameScreen.h"
#include "Scripts/World/CameraController.h"

namespace {
constexpr const char* kAppleResource = "Apple/Apple";
}

void FinalBossBehaviour::OnAwakeObject() {
    if (AlphaBlinkEffect* blink = alphaBlinkEffect.get()) blink->PlayBlinkEffect(1);
    enemyAwakeMode = EnemyAwakeMode::AlwaysAwake;
    enemySleepMode = EnemySleepMode::NeverSleep;
    if (BossPresentation* presentation = BossPresentation::instance()) presentation->ShowPresentation(finalBossId);
    ReportAwake();
}

// Every wake step lands here: at creation, and again the first time the boss is
// seen. Until the presentation is over the boss stands still; after it, a late
// first sight must not stop the fight (nor heal an easy boss back to 2).
void FinalBossBehaviour::OnEnemyAwake() {
    if (presentationOver_) {
        // Being seen late keeps a living boss awake but does not wake a dead one.
        enemyIsAwake = !enemyIsDead;
        return;
    }
    const GameManager* manager = GameManager::instance();
    if (manager && manager->BossIsEasy()) health = 2;
    enemyIsAwake = false;
}

void FinalBossBehaviour::OnFinishPresentationUI() {
    // A boss killed during its presentation has nothing to start.
    if (enemyIsDead || presentationOver_) return;
    // Set before anything else starts: the report goes to every presenter listener and may come
    // more than once, and a second pass would start the fight again.
    presentationOver_ = true;
    StartRoutine(ReportBossFight());
    OnFinalBossAwake();
    enemyIsAwake = true;
}

void FinalBossBehaviour::OnEnemyUpdate() { OnFinalBossUpdate(); }

engine::Routine FinalBossBehaviour::ReportBossFight() {
    co_await engine::Wait(2);
    // A boss that dies within these 2 s must not announce a fight that is already over.
    if (enemyIsDead) co_return;
    for (IFinalBossStateReporter* listener : world().FindAll<IFinalBossStateReporter>()) listener->StartBossFight();
}

void FinalBossBehaviour::ReportAwake() {
    for (IFinalBossReporter* listener : world().FindAll<IFinalBossReporter>()) listener->OnFinalBossAwake(finalBossId);
}

void FinalBossBehaviour::ReportDie() {
    for (IFinalBossReporter* listener : world().FindAll<IFinalBossReporter>()) listener->OnFinalBossDie(finalBossId);
}

void FinalBossBehaviour::OnDie() {
    StopAllRoutines();  // a pending fight report goes too
    dying_ = true;
    // Has to come after StopAllRoutines, which would otherwise cancel the destruction too and
    // leave the body in the world.
    StartRoutine(_Destruction());
    // Sent at the moment of death; FinalBossWasKilled follows only after the explosions.
    ReportDie();
}

void FinalBossBehaviour::CopyEffect(const engine::TemplateRef& effect, engine::Vec2 offset) {
    if (!effect) return;
    const engine::Vec3 p = transform().position();
    // Position, body centre and offset are summed and z is set to 0: a boss at (5, 3) with
    // centerOffset (0, 1) and offset (0.5, -0.5) puts the effect at (5.5, 3.5, 0).
    const engine::Vec3 at{p.x + centerOffset.x + offset.x, p.y + centerOffset.y + offset.y, 0};
    engine::Object* copy = engine::Instantiate(world(), effect, at);
    if (copy && copy->GetComponentInChildren<SplatParticles>(true)) copy->transform().SetEulerAngles({-90, 0, 0});
}

engine::Routine FinalBossBehaviour::_Destruction() {
    if (DamageFeedbackEffect* blink = damageFeedbackEffect.get()) blink->PlayBlinkDamageEffect();
    engine::Random& random = world().random();
    // Ten explosions, each followed by 0.1 to 0.2 s, make this phase last about 1 to 2 s.
    for (int i = 0; i < kDeathExplosions; ++i) {
        const float r1 = random.Range(-1.0f, 1.0f);
        const float r2 = random.Range(-1.0f, 1.0f);
        CopyEffect(dieEffect, {r1, r2});
        ++explosionsDone_;
        co_await engine::Wait(random.Range(0.1f, 0.2f));
    }
    // A listener may destroy this boss while it is being told, so the handle is checked before any
    // member is used again.
    engine::Handle<FinalBossBehaviour> self(this);
    for (IFinalBossStateReporter* listener : world().FindAll<IFinalBossStateReporter>()) listener->FinalBossWasKilled();
    if (!self) co_return;
    CopyEffect(lastDieEffect, {0, 0});
    if (engine::Object* body = deadBody.get()) {
        // Detached first, because a child would be destroyed together with the boss at the end of
        // this routine.
        body->SetParent(nullptr);
        body->SetActive(true);
    }
    if (finalBossId == FinalBossId::PainlessRinho)
        if (WinGameScreen* screen = WinGameScreen::instance()) screen->ShowScreen();
    if (CameraController* camera = CameraController::instace()) camera->ShakeVerticalCameraHeavy();
    const engine::Vec3 at = transform().position();
    engine::TemplateRef apple(kAppleResource);
    // The cast drops the fraction: with difficulty 5 the draw lies between 2.5 and 5, and 4.7
    // gives a maximum of 4.
    const int maxCount = static_cast<int>(random.Range(difficulty * 0.5f, static_cast<float>(difficulty)));
    if (RewardSpawner* spawner = RewardSpawner::instance()) spawner->SpawnRewards({at.x, at.y}, maxCount);
    if (apple) {
        const float n = random.Range(difficulty * 0.1f, difficulty * 0.2f);
        // Comparing against a fraction rounds the number of apples up: difficulty 20 draws n from
        // 2 to 4, and n = 2.5 gives three apples (i = 0, 1, 2). Difficulty 0 gives none.
        for (int i = 0; static_cast<float>(i) < n; ++i)
            if (!engine::Instantiate(world(), apple, {at.x, at.y, 0})) break;  // the reason is logged
    }
    // Kept last, since the steps above still read the boss's transform, difficulty and templates.
    world().Destroy(&gameObject());
}

void FinalBossBehaviour::Fields(engine::FieldVisitor& f) {
    EnemyBehaviour::Fields(f);
    f("finalBossId", finalBossId);
    f("lastDieEffect", lastDieEffect);
}
