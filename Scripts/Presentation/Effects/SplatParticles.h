#pragma once
// Sits on a blood particle emitter: each particle that hits something leaves
// a copy of the splat template where it hit.
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Render/ParticleEmitter.h"
#include "Engine/Resources/TemplateRef.h"

class SplatParticles : public engine::Component, public engine::IParticleCollisionListener {
public:
    engine::Handle<engine::ParticleEmitter> particles;
    engine::TemplateRef splatPrefab;                         // carries a BloodSplat
    engine::Handle<engine::Object> splatHolder;              // optional parent of the splats
    std::vector<engine::ParticleCollision> collisionEvents;  // reused between collisions

    void SetHolder(engine::Object* holder) { splatHolder = holder; }

    void OnParticleCollision(const engine::ParticleCollision& collision) override;
    void Awake() override;
    void Fields(engine::FieldVisitor& f) override;
};
