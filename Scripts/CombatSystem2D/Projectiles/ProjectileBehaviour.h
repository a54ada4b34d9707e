#pragma once
// Self-moving projectiles without physics: they fly at a constant velocity,
// burst into their explosion when their time runs out, and go when they leave
// the view.
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Resources/TemplateRef.h"
#include "Scripts/CombatSystem2D/InvisibleReport.h"

namespace Projectiles {

class ProjectileBehaviour : public engine::Component, public InvisibleReport {
public:
    engine::TemplateRef explosionPrefab;
    float aliveDuration = -1;   // seconds; 0 or less: no time limit
    engine::Vec2 force{-1, 0};  // world units per second

    void SetAliveDuration(float duration);
    void Shoot(engine::Vec2 force);

    void OnInvisible() override;
    void OnVisible() override {}

    void Awake() override;
    void Update() override;
    void Fields(engine::FieldVisitor& f) override;

protected:
    virtual void OnAwakeProjectile() = 0;
    // Its explosion (when it has one) where it is, and gone.
    void Burst();
    engine::Routine BurstAfter(float seconds);
};

}  // namespace Projectiles
