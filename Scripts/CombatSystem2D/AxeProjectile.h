#pragma once
// A thrown axe: a throw sound of its own, gone after 3 seconds or on its first target.
#include "Scripts/CombatSystem2D/PorjectileGameObject.h"

class AxeProjectile : public PorjectileGameObject {
public:
    int damagePoints = 1;
    engine::AudioClipRef projectileSfx;

    void Awake() override;
    void Fields(engine::FieldVisitor& f) override;

protected:
    void OnCollision(engine::Object& other) override;
};
