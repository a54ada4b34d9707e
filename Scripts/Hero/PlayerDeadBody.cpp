/*
 * Leaves a corpse that outlives scene loads but is removed once a different scene is active. On
 * waking it thins out older bodies, spawns its blood effect and notes the scene it belongs to. The
 * first ground contact takes away its own rigidbody, and the start of a scene load strips the
 * limbs of theirs. When the new scene is in, its id is compared with the noted one to decide
 * whether the body stays.
 */
#include "Scripts/Hero/PlayerDeadBody.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Collision2D.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Resources/Instantiate.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/Game/SceneHelper.h"
#include "Scripts/Presentation/Effects/SplatParticles.h"

ENGINE_REGISTER_COMPONENT(PlayerDeadBody, "PlayerDeadBody")

void PlayerDeadBody::Awake() {
    // A player who keeps dying on one floor would otherwise pile bodies up without end.
    const std::vector<PlayerDeadBody*> bodies = world().FindAll<PlayerDeadBody>();
    bodyCount = static_cast<int>(bodies.size());
    // The count includes this body. Once it passes kMaxBodies all the others go at once, not just
    // the oldest, and only the newest is left.
    if (bodyCount > kMaxBodies)
        for (PlayerDeadBody* other : bodies)
            if (other != this) world().Destroy(&other->gameObject());

    gameObject().SetParent(nullptr);
    if (damagePrefab) {
        engine::Object* blood = engine::Instantiate(*this, damagePrefab, transform().position(), {-90, 0, 0});
        // The splats are told which object they belong to; a prefab without them is fine.
        if (blood)
            if (auto* splats = blood->GetComponentInChildren<SplatParticles>(true)) splats->SetHolder(&gameObject());
    }
    bodyScene = SceneHelper::GetSceneIdFromName(world().activeSceneName());
    world().DontDestroyOnLoad(&gameObject());
}

void PlayerDeadBody::OnTriggerEnter2D(const engine::Collision2D& c) {
    // Only the first touch of something tagged Ground counts; later ones return here.
    if (onGround || !c.CompareTag("Ground")) return;
    onGround = true;
    // It lies where it landed.
    if (auto* rb = GetComponent<engine::Rigidbody2D>()) {
        rb->SetVelocity({0, 0});
        world().Destroy(rb);
    }
}

void PlayerDeadBody::OnLoadSceneStart() {
    // Several loads may pass over the same body, but the limbs need stripping only once.
    if (componentRemoved) return;
    // The limbs stop taking part in physics; the body stays as it lies.
    for (engine::Transform* child : transform().children()) {
        engine::Object& limb = child->gameObject();
        if (auto* rb = limb.GetComponent<engine::Rigidbody2D>()) world().Destroy(rb);
        if (auto* collider = limb.GetComponent<engine::Collider2D>()) world().Destroy(collider);
    }
    componentRemoved = true;
}

void PlayerDeadBody::OnNewSceneLoaded() {
    // Reloading the same scene, as after a retry, gives an equal id and keeps the body.
    if (SceneHelper::GetSceneIdFromName(world().activeSceneName()) != bodyScene) world().Destroy(&gameObject());
}

void PlayerDeadBody::Fields(engine::FieldVisitor& f) {
    f("damagePrefab", damagePrefab);
    f("bodyCount", bodyCount);
    f("bodyScene", bodyScene);
    f("onGround", onGround);
    f("componentRemoved", componentRemoved);
}
