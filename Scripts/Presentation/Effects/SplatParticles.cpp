#include "Scripts/Presentation/Effects/SplatParticles.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/World.h"
#include "Engine/Resources/Instantiate.h"
#include "Scripts/Presentation/Effects/BloodSplat.h"

ENGINE_REGISTER_COMPONENT(SplatParticles, "SplatParticles")

void SplatParticles::Awake() {
    if (!particles) particles = GetComponent<engine::ParticleEmitter>();
}

void SplatParticles::Fields(engine::FieldVisitor& f) {
    f("particles", particles);
    f("splatPrefab", splatPrefab);
    f("splatHolder", splatHolder);
}

void SplatParticles::OnParticleCollision(const engine::ParticleCollision& collision) {
    // The emitter reports one hit at a time; the list is kept so the copying loop reads as a batch.
    collisionEvents.clear();
    collisionEvents.push_back(collision);
    for (const engine::ParticleCollision& hit : collisionEvents) {
        engine::Object* splat = engine::Instantiate(world(), splatPrefab, hit.point);
        if (!splat) continue;  // Instantiate logged why
        if (engine::Object* holder = splatHolder.get()) splat->SetParent(holder, true);
        if (auto* blood = splat->GetComponentInChildren<BloodSplat>(true)) blood->Initialize(SplatLocation::Foreground);
    }
}
