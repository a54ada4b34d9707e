#pragma once
// A physics bullet: it flies through the hero, traps and untagged things, hurts
// destructibles and checkpoints by 1 and bursts on them, and bursts on anything
// else without hurting it.
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Resources/TemplateRef.h"

class BulletController : public engine::Component {
public:
    static constexpr float kEffectLifetime = 0.3f;

    engine::TemplateRef explosionEffect;

    void Shoot(engine::Vec2 force);
    void HandleCollision(engine::Object& collisionObject);
    void Explode();

    void OnTriggerEnter2D(const engine::Collision2D& c) override;
    void OnCollisionEnter2D(const engine::Collision2D& c) override;
    void Fields(engine::FieldVisitor& f) override;
};
