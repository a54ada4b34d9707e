/*
 * Finds out whether a collider of the configured layers lies along a ray or inside a circle or
 * box, asking the physics engine at the moment of the call. isTouching is the base of the tests:
 * it works out the direction, runs the query for the configured shape and records the result, and
 * the two tag tests build on it. The getters and DistanceToObjectTouched read only that record, so
 * a touching test has to run first in the frame for them to be current.
 */
#include "Scripts/Hero/LayerChecker.h"

#include <cmath>

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Object.h"
#include "Engine/Physics/Physics2D.h"

ENGINE_REGISTER_COMPONENT(LayerChecker, "LayerChecker")

engine::Vec2 LayerChecker::position2D() const { return transform().position().xy(); }

bool LayerChecker::isTouching() {
    ComputeDirection();
    engine::Collider2D* found = Query();
    colliderTouched = found;
    if (found) {
        touchingObjectTagName = found->gameObject().tag();
        _isTouching = true;
        gameObjectCollision = &found->gameObject();
        return true;
    }
    // A miss wipes the object and tag of the previous hit, so the getters stop reporting something
    // already left.
    gameObjectCollision.Reset();
    touchingObjectTagName.clear();
    _isTouching = false;
    return false;
}

void LayerChecker::ComputeDirection() {
    if (layerCheckerType != LayerCheckerType::AutomaticRayCast) {
        // Counted from the x axis: 0 gives (1, 0) and 90 gives about (0, 1). The object's own
        // rotation plays no part.
        float a = angle * engine::kDeg2Rad;
        direction = {std::cos(a), std::sin(a)};
        return;
    }
    // Aim at whatever lies inside the search circle; nothing there leaves a zero direction.
    direction = {};
    // The aim is the found object's position, not the nearest point of its collider.
    engine::Vec3 here = transform().position();
    if (engine::Collider2D* near =
            engine::Physics2D::OverlapCircle(world(), here.xy(), distance, targetLayerMask.value))
        direction = (near->gameObject().transform().position() - here).Normalized().xy();
}

engine::Collider2D* LayerChecker::Query() {
    engine::World& w = world();
    engine::Vec2 at = position2D();
    std::uint32_t mask = targetLayerMask.value;
    switch (layerCheckerType) {
        case LayerCheckerType::Ray:
            return engine::Physics2D::Raycast(w, at, direction, distance, mask).collider.get();
        case LayerCheckerType::Circle:
            return engine::Physics2D::OverlapCircle(w, at, distance, mask);
        case LayerCheckerType::Square:
            return engine::Physics2D::OverlapBox(w, at + SquareOffset(), size, 0, mask);
        case LayerCheckerType::StaticRayCast:
        case LayerCheckerType::AutomaticRayCast:
            // The whole hit is kept here because GetHitPoint and IsInDistance read it; the shapes
            // above leave hitImpact as it was.
            hitImpact = engine::Physics2D::Raycast(w, at, direction, distance, mask);
            return hitImpact.collider.get();
    }
    return nullptr;
}

engine::Vec2 LayerChecker::SquareOffset() const {
    engine::Object* parent = gameObject().parent();
    // A parent turned 180 degrees about y has its right vector at x = -1, so an offset of (0.5, 1)
    // becomes (-0.5, 1).
    bool parentFacesLeft = parent && parent->transform().right().x < 0;
    return parentFacesLeft ? engine::Vec2{-offset.x, offset.y} : offset;
}

bool LayerChecker::IsTouching(TagId tagId) {
    // isTouching has to come first, since it fills in the gameObjectCollision tested after it.
    return isTouching() && gameObjectCollision && TagIdMatches(tagId, gameObjectCollision->tag());
}

bool LayerChecker::IsInDistance(TagId tagId, float distanceMax) {
    if (!IsTouching(tagId)) return false;
    engine::Collider2D* hit = hitImpact.collider.get();
    if (!hit) return false;  // only the kept-hit shapes know a hit object
    engine::Vec2 there = hit->gameObject().transform().position().xy();
    return engine::Vec2::Distance(position2D(), there) < distanceMax;
}

float LayerChecker::DistanceToObjectTouched() const {
    // Runs no query: the object is the recorded one, but both positions are read now.
    if (!gameObjectCollision) return -1;
    return engine::Vec2::Distance(position2D(), gameObjectCollision->transform().position().xy());
}

void LayerChecker::Fields(engine::FieldVisitor& f) {
    f("colorRange", colorRange);
    f("layerCheckerType", layerCheckerType);
    f("targetLayerMask", targetLayerMask);
    f("angle", angle);
    f("direction", direction);
    f("distance", distance);
    f("size", size);
    f("offset", offset);
}
