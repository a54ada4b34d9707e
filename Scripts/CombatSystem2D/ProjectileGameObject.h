#pragma once
// Base of the projectiles that launchers and summoners send off: a damage body
// with its own rigid body that flies at the velocity it was launched with,
// faces along its path, and goes when it stalls, leaves the view or outlives
// its time. Each kind decides what a hit does.
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Scripts/CombatSystem2D/CollideableGameObject.h"
#include "Scripts/CombatSystem2D/InvisibleReport.h"

class ProjectileGameObject : public CollideableGameObject, public InvisibleReport {
public:
    // Below this speed a projectile has stalled.
    static constexpr float kStallSpeed = 0.2f;

    float autoDesactivationDelay = 4;  // lifetime in seconds; 0 or less: no limit
    engine::Handle<engine::Rigidbody2D> _rigidbody2D;
    bool autoDesactivateRunning = false;
    bool notDestroyOnZeroSpeed = false;  // survives stalling and leaving the view
    bool canFlipX = false;               // mirror the art when launched leftwards
    bool canFlipY = false;
    float deltaAngle = 0;  // added to the heading when launched leftwards

    using CollideableGameObject::InitializeComponent;
    // Fetches the body if none is known and stops it.
    void InitializeComponent();
    // Launch at this velocity (world units per second).
    void Shoot(engine::Vec2 vectorForce);

    void OnInvisible() override;
    void OnVisible() override {}
    virtual void OnAwakeGameObject() {}
    virtual void Attack() {}
    virtual void Attack(float delay) { (void)delay; }
    virtual void OnAwake() {}

    // Pool notifications, kept for templates that are reused.
    void OnPreActivatationPoolObject() { InitializeComponent(); }
    void OnPostActivatationPoolObject();

    void Awake() override;
    void Fields(engine::FieldVisitor& f) override;

protected:
    void OnEndTargetHit() override;
    void DestroySelf();
    engine::Vec2 velocity() const;
    void SetVelocity(engine::Vec2 v);

private:
    engine::Routine AutoDesactivate();
};
