/*
 * The end of a target hit starts one delayed routine, which spawns the explosions and then
 * destroys the projectile. beginExplosion and exploded record how far it has got.
 */
#include "Scripts/CombatSystem2D/ExplosiveProjectileGameObject.h"

#include "Engine/Core/World.h"
#include "Engine/Resources/Instantiate.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/CombatSystem2D/CombatSfx.h"

void ExplosiveProjectileGameObject::OnEndTargetHit() {
    if (!beginExplosion) StartRoutine(Explode());
}

engine::Routine ExplosiveProjectileGameObject::Explode() {
    // Set ahead of the first wait, so another hit during explosionDelay does not start a second
    // routine.
    beginExplosion = true;
    co_await engine::Wait(explosionDelay);
    if (explosionPrefab) {
        PlayCombatSfx(explosionSfx);
        if (pivots.empty()) {
            engine::Instantiate(*this, explosionPrefab, transform().position());
        } else {
            // Pivots are read as they stand now: the ones the projectile carries move with it.
            for (std::size_t i = 0; i < pivots.size(); ++i) {
                // A pivot that no longer exists is skipped but keeps its wait, so the timing of
                // the others holds.
                if (engine::Object* pivot = pivots[i].get())
                    engine::Instantiate(*this, explosionPrefab, pivot->transform().position());
                // The wait follows the last pivot too: with three pivots and 0.1 s, the projectile
                // goes about 0.3 s after the first explosion.
                co_await engine::Wait(explodesDelay);
            }
        }
    }
    exploded = true;
    DestroySelf();
}

void ExplosiveProjectileGameObject::Fields(engine::FieldVisitor& f) {
    ProjectileGameObject::Fields(f);
    f("explosionPrefab", explosionPrefab);
    f("pivots", pivots);
    f("explodesDelay", explodesDelay);
    f("targetExplodeLayerMask", targetExplodeLayerMask);
    f("targetExplodeTags", targetExplodeTags);
    f("targetExplodeOptions", targetExplodeOptions);
    f("explosionSfx", explosionSfx);
    f("explosionDelay", explosionDelay);
}
