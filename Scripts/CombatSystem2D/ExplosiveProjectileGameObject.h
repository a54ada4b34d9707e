#pragma once
// A projectile that turns into explosions shortly after its first hit: one where
// it is, or one at each pivot in turn. It keeps flying while the row goes off.
#include <string>
#include <vector>

#include "Engine/Audio/AudioClipRef.h"
#include "Engine/Core/Object.h"
#include "Engine/Resources/TemplateRef.h"
#include "Scripts/CombatSystem2D/ProjectileGameObject.h"

class ExplosiveProjectileGameObject : public ProjectileGameObject {
public:
    engine::TemplateRef explosionPrefab;
    std::vector<engine::Handle<engine::Object>> pivots;  // empty: one explosion here
    float explodesDelay = 0.1f;                          // between pivots
    engine::LayerMask targetExplodeLayerMask;            // kept for authors; nothing reads it
    std::vector<std::string> targetExplodeTags;
    int targetExplodeOptions = 0;
    engine::AudioClipRef explosionSfx;
    float explosionDelay = 0.2f;  // from the hit to the first explosion
    bool beginExplosion = false;
    bool exploded = false;

    void Fields(engine::FieldVisitor& f) override;

protected:
    void OnTargetHit() override {}
    void OnEndApplyDamage() override {}
    // Unlike the default, the flight and the routines go on: the explosions are one of them.
    void OnEndTargetHit() override;

private:
    engine::Routine Explode();
};
