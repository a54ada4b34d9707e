#pragma once
// A surface probe on a child of the hero, an enemy or a mechanism: is there a
// collider of the configured layers along this ray, inside this circle or box,
// and which? Every read runs a fresh physics query; nothing is cached.
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/RaycastHit2D.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/CombatSystem2D/TagId.h"
#include "Scripts/Hero/LayerCheckerType.h"

class LayerChecker : public engine::Component {
public:
    engine::Color colorRange = engine::Color::White();  // how editors draw it; no effect in play
    LayerCheckerType layerCheckerType = LayerCheckerType::Ray;
    engine::LayerMask targetLayerMask;
    float angle = 0;           // degrees; the ray's direction for all but AutomaticRayCast
    engine::Vec2 direction{};  // as last computed
    float distance = 0;        // ray length, or circle radius
    engine::Vec2 size{};       // Square
    engine::Vec2 offset{};     // Square; mirrored when the parent faces left
    bool _isTouching = false;
    engine::RaycastHit2D hitImpact;  // StaticRayCast and AutomaticRayCast only
    std::string touchingObjectTagName;
    engine::Handle<engine::Object> gameObjectCollision;
    engine::Handle<engine::Collider2D> colliderTouched;

    // Runs the query now.
    bool isTouching();
    bool IsTouching(TagId tagId);
    // IsTouching(tagId), and the object of the last kept hit is closer than distanceMax.
    bool IsInDistance(TagId tagId, float distanceMax);
    engine::Vec3 GetHitPoint() const { return {hitImpact.point.x, hitImpact.point.y, 0}; }
    // -1 when nothing is touched.
    float DistanceToObjectTouched() const;
    engine::Object* GetCollisionObject() const { return gameObjectCollision.get(); }
    const std::string& GetTouchingObjectTagName() const { return touchingObjectTagName; }
    engine::Vec2 GetDirection() const { return direction; }
    int GetTargetLayerMask() const { return static_cast<int>(targetLayerMask.value); }
    void SetLayerCheckerType(LayerCheckerType type) { layerCheckerType = type; }
    LayerCheckerType GetLayerCheckerType() const { return layerCheckerType; }
    void SetDistance(float d) { distance = d; }
    float GetDistance() const { return distance; }

    void Fields(engine::FieldVisitor& f) override;

private:
    engine::Vec2 position2D() const;
    void ComputeDirection();
    engine::Collider2D* Query();
    // The box offset, mirrored along x when the parent faces left; the box itself never turns.
    engine::Vec2 SquareOffset() const;
};
