/*
 * Probes the physics world from the component's own position and remembers what it found.
 * isTouching() is the centre: it runs Query() and refreshes the collider, object and tag together.
 * IsTouching and InVision go through it, so each call costs a new query, while
 * DistanceToObjectTouched and the getters read what the last query left.
 */
#include "Scripts/AI/Vision/AxisVisionController.h"

#include <cmath>

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/Physics2D.h"

ENGINE_REGISTER_COMPONENT(AIEnemies::EnemyFieldVision::EnemyFieldVisionController,
                          "AIEnemies.EnemyFieldVision.EnemyFieldVisionController")

namespace AIEnemies::EnemyFieldVision {

bool EnemyFieldVisionController::isTouching() {
    engine::Collider2D* found = Query();
    colliderTouched = found;
    _isTouching = found != nullptr;
    if (found) {
        touchingObjectTagName = found->gameObject().tag();
        gameObjectCollision = &found->gameObject();
    } else {
        // Cleared along with the object handle, so the tag never outlives the contact it came
        // from.
        touchingObjectTagName.clear();
        gameObjectCollision.Reset();
    }
    return _isTouching;
}

engine::Collider2D* EnemyFieldVisionController::Query() {
    engine::World& w = world();
    const engine::Vec2 at = transform().position().xy();
    const std::uint32_t mask = targetLayerMask.value;
    if (visionType == VisionType::AutomaticRayCast) {
        // Aims at the position of the object the circle finds. With nothing in reach the direction
        // stays zero for the cast below.
        direction = {};
        if (engine::Collider2D* near = engine::Physics2D::OverlapCircle(w, at, distance, mask))
            direction = (near->gameObject().transform().position().xy() - at).Normalized();
    } else {
        // The angle is in degrees from the positive x axis, so 90 gives (0, 1). This overwrites
        // any direction loaded from the level data.
        const float a = angle * engine::kDeg2Rad;
        direction = {std::cos(a), std::sin(a)};
    }
    switch (visionType) {
        case VisionType::Ray:
            return engine::Physics2D::Raycast(w, at, direction, distance, mask).collider.get();
        case VisionType::Circle:
            return engine::Physics2D::OverlapCircle(w, at, distance, mask);
        case VisionType::Square:
            return engine::Physics2D::OverlapBox(w, at, size, 0, mask);  // centred on the probe itself
        case VisionType::StaticRayCast:
        case VisionType::AutomaticRayCast:
            // The two static and automatic ray types are the ones that store hitImpact, which
            // GetHitPoint reads; the other types leave it as it was.
            hitImpact = engine::Physics2D::Raycast(w, at, direction, distance, mask);
            return hitImpact.collider.get();
    }
    return nullptr;
}

bool EnemyFieldVisionController::IsTouching(TagId tagId) {
    // isTouching() must come first, because it refreshes the object whose tag is compared.
    return isTouching() && gameObjectCollision && TagIdMatches(tagId, gameObjectCollision->tag());
}

float EnemyFieldVisionController::DistanceToObjectTouched() const {
    // A real distance is never negative, so -1 can stand for nothing touched.
    if (!gameObjectCollision) return -1;
    return engine::Vec2::Distance(transform().position().xy(), gameObjectCollision->transform().position().xy());
}

bool EnemyFieldVisionController::InVision(const EnemyVisionObject* enemyVision) {
    if (!enemyVision) {
        engine::Log::Error("ERROR VISION NULL:");
        return false;
    }
    if (!isTouching() || !colliderTouched) return false;
    const engine::Vec2 own = transform().position().xy();
    const engine::Vec2 other = colliderTouched->gameObject().transform().position().xy();
    // Stays -1 when both axis flags are set, which the lower bound at the end rejects.
    float d = -1;
    if (!enemyVision->onlyX && !enemyVision->onlyY)
        d = engine::Vec2::Distance(own, other);
    else if (enemyVision->onlyX && !enemyVision->onlyY)
        d = std::fabs(other.y - own.y);
    else if (enemyVision->onlyY && !enemyVision->onlyX)
        d = std::fabs(other.x - own.x);
    // Both bounds are exclusive. With the other object 3 across and 4 up and a visionRange of 4.5,
    // the 2D distance 5 fails, the onlyX gap 4 passes and the onlyY gap 3 passes.
    return 0 < d && d < enemyVision->visionRange;
}

void EnemyFieldVisionController::Fields(engine::FieldVisitor& f) {
    f("colorRange", colorRange);
    f("VisionType", visionType);
    f("targetLayerMask", targetLayerMask);
    f("angle", angle);
    f("direction", direction);
    f("distance", distance);
    f("size", size);
    f("enemyVisionObjects", enemyVisionObjects);
    f("touchingObjectTagName", touchingObjectTagName);
}

}  // namespace AIEnemies::EnemyFieldVision
