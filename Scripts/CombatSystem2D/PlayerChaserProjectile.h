#pragma once
// A projectile that waits (or rises) until its Attack, then flies at the hero:
// homing every frame, or along the aim it took at creation. It goes after
// hurting someone.
#include "Scripts/CombatSystem2D/ProjectileGameObject.h"

class PlayerChaserProjectile : public ProjectileGameObject {
public:
    engine::Vec2 offsetDirectionMin{};  // bounds of the random aim offset
    engine::Vec2 offsetDirectionMax{};
    engine::Vec2 offset{};
    engine::Vec2 direction{};
    float distance = 0;  // kept for authors; nothing reads it
    float force = 10;    // chase speed
    float goUpSpeed = 2;
    float goUpDuration = 2;
    bool calculateDirectionOnAwake = false;
    bool launching = false;
    bool goUp = false;  // rise first

    void Attack() override;
    void Attack(float delay) override;
    void OnAwake() override;
    void Update() override;
    void Fields(engine::FieldVisitor& f) override;

protected:
    void OnTargetHit() override {}
    void OnEndApplyDamage() override;

private:
    // Towards the hero plus the offset; the last heading when there is no hero any more.
    void AimAtHero();
    engine::Routine StopGoingUp();
    engine::Routine AttackAfter(float delay);
};
