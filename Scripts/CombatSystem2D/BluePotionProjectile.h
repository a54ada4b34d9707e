#pragma once
// A blue potion: it bursts on its first target and does nothing else.
#include "Scripts/CombatSystem2D/PorjectileGameObject.h"

class BluePotionProjectile : public PorjectileGameObject {
public:
    void Awake() override;

protected:
    void OnCollision(engine::Object& other) override;
};
