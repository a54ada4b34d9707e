/*
 * Runs a summoned object through warning, danger and removal. Awake settles the place and the
 * starting look, then the Life routine makes the later changes by time. The warning and spell
 * objects and the impact effect are optional, and the timing is the same without them.
 */
#include "Scripts/CombatSystem2D/SummonObjectController.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/World.h"
#include "Engine/Resources/Instantiate.h"
#include "Engine/Serialization/Fields.h"

ENGINE_REGISTER_COMPONENT(SummonObjectController, "SummonObjectController")

void SummonObjectController::Awake() {
    // Moves first, before the warning is switched on and the countdown starts.
    if (putInNearestEnemy) MoveToEnemyNearestHero();
    canApplyDamage = false;
    if (spellObject) spellObject->SetActive(false);
    if (feedBackEffectObject) feedBackEffectObject->SetActive(true);
    StartRoutine(Life());
}

// Leaves the object where it was made when there is no hero or no enemy.
void SummonObjectController::MoveToEnemyNearestHero() {
    const engine::Object* hero = world().FindWithTag("Player");
    const std::vector<engine::Object*> enemies = world().FindAllWithTag("Enemy");
    if (!hero || enemies.empty()) return;
    const engine::Vec2 from = hero->transform().position().xy();
    // The first of equals wins; one that far off is never preferred over the first.
    const engine::Object* nearest = enemies.front();
    float best = 11111;
    for (const engine::Object* enemy : enemies) {
        const float d = engine::Vec2::Distance(from, enemy->transform().position().xy());
        // Strictly less, so at distances 5, 3 and 3 the second enemy is taken and the third does
        // not replace it.
        if (d < best) {
            best = d;
            nearest = enemy;
        }
    }
    const engine::Vec3 at = nearest->transform().position();
    transform().SetPosition({at.x, at.y, 0});
}

engine::Routine SummonObjectController::Life() {
    co_await engine::Wait(feedbackDuration);
    canApplyDamage = true;
    // The impact effect appears where the warning stood, which may differ from this object's own
    // position, the fallback.
    engine::Vec3 warningAt = transform().position();
    if (feedBackEffectObject) {
        warningAt = feedBackEffectObject->transform().position();
        feedBackEffectObject->SetActive(false);
    }
    if (spellObject) spellObject->SetActive(true);
    if (impactEffect) engine::Instantiate(world(), impactEffect, warningAt);
    // The delay counts from the end of the warning: with the defaults the object lasts 0.2 + 1 =
    // 1.2 seconds in all.
    world().Destroy(&gameObject(), aliveDuration);
}

void SummonObjectController::Fields(engine::FieldVisitor& f) {
    CollideableGameObject::Fields(f);
    f("putInNearestEnemy", putInNearestEnemy);
    f("feedbackDuration", feedbackDuration);
    f("feedBackEffectObject", feedBackEffectObject);
    f("spellObject", spellObject);
    f("aliveDuration", aliveDuration);
}
