#pragma once
// A heavy ball: hurts its first target and goes, or goes after destructionDelay.
#include "Scripts/CombatSystem2D/PorjectileGameObject.h"

class BallProjectile : public PorjectileGameObject {
public:
    int damagePoints = 1;
    float destructionDelay = 4;

    void Awake() override;
    void Fields(engine::FieldVisitor& f) override;

protected:
    void OnCollision(engine::Object& other) override;
};
