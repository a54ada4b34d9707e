#pragma once
// The older thrown projectiles (axes, potions, fire balls): thrown with an
// impulse, they act once on the first thing of their target layers and burst,
// and burst without acting on anything of their block layers.
#include "Engine/Audio/AudioClipRef.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Object.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Resources/TemplateRef.h"
#include "Engine/Serialization/Fields.h"

class PorjectileGameObject : public engine::Component {
public:
    engine::TemplateRef mainExplosionEffect;  // copied where it bursts
    engine::LayerMask targetLayerMask;        // what it acts on
    engine::LayerMask blockMask;              // what stops it without action
    engine::Handle<engine::Rigidbody2D> rigidbody2D;
    engine::Vec2 projectileForce{};
    engine::Handle<engine::Object> spriteHolder;  // its first child
    bool onCollisioned = false;
    engine::AudioClipRef damageSfx;
    engine::AudioClipRef initialSfx;
    engine::Vec2 direction{};

    // Each kind calls it at creation: the first sound, the body and the art holder.
    void Initialize();
    // Throw: an instant impulse, and the projectile turned along it.
    void ApplyForce(engine::Vec2 force);
    void RotateProjectile() {}
    void TryToDestroy(int layer, engine::Object& other);

    void OnTriggerEnter2D(const engine::Collision2D& c) override;
    void OnCollisionEnter2D(const engine::Collision2D& c) override;
    void Fields(engine::FieldVisitor& f) override;

protected:
    // The kind's action on the first target it meets.
    virtual void OnCollision(engine::Object& other) { (void)other; }
    // Hurts `other` if it can be hurt, with this sound.
    void Hurt(engine::Object& other, int damagePoints, const engine::AudioClipRef& sfx);
    void DestroySelf();

private:
    void Contact(const engine::Collision2D& c, const char* kind, engine::Object* other);
    void Burst();
};
