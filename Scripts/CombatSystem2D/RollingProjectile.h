#pragma once
// A ball that rolls on at a steady speed the way it was thrown, falling as it
// will; it hurts its first target and goes, or goes after destructionDelay.
#include "Scripts/CombatSystem2D/PorjectileGameObject.h"

class RollingProjectile : public PorjectileGameObject {
public:
    int damagePoints = 1;
    float destructionDelay = 4;
    float speed = 0;

    void Awake() override;
    void LateUpdate() override;
    void Fields(engine::FieldVisitor& f) override;

protected:
    void OnCollision(engine::Object& other) override;
};
