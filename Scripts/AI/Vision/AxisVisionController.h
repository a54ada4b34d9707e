#pragma once
// A surface probe that can also judge distance along one axis: InVision says
// whether what it touches lies inside a vision range, measured in 2D, across
// (onlyX: the vertical gap) or along (onlyY: the horizontal gap).
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/RaycastHit2D.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/AI/Vision/VisionRecords.h"
#include "Scripts/CombatSystem2D/TagId.h"

namespace AIEnemies::EnemyFieldVision {

enum class VisionType : std::int32_t { Ray = 0, Circle = 1, Square = 2, StaticRayCast = 3, AutomaticRayCast = 4 };

class EnemyFieldVisionController : public engine::Component {
public:
    engine::Color colorRange = engine::Color::White();
    VisionType visionType = VisionType::Ray;
    engine::LayerMask targetLayerMask;
    float angle = 0;
    engine::Vec2 direction{};
    float distance = 0;
    engine::Vec2 size{};
    bool _isTouching = false;
    engine::RaycastHit2D hitImpact;
    engine::RaycastHit2D hitImpactTemp;
    std::vector<EnemyVisionObject> enemyVisionObjects;
    std::string touchingObjectTagName;
    engine::Handle<engine::Object> gameObjectCollision;
    engine::Handle<engine::Collider2D> colliderTouched;

    bool isTouching();
    bool IsTouching(TagId tagId);
    engine::Vec3 GetHitPoint() const { return {hitImpact.point.x, hitImpact.point.y, 0}; }
    float DistanceToObjectTouched() const;
    engine::Object* GetCollisionObject() const { return gameObjectCollision.get(); }
    const std::string& GetTouchingObjectTagName() const { return touchingObjectTagName; }
    engine::Vec2 GetDirection() const { return direction; }
    int GetTargetLayerMask() const { return static_cast<int>(targetLayerMask.value); }
    void SetDistance(float d) { distance = d; }
    float GetDistance() const { return distance; }
    void SetVisionType(VisionType type) { visionType = type; }
    VisionType GetVisionType() const { return visionType; }
    void InitVisions(const std::vector<EnemyVisionObject>& visions) { enemyVisionObjects = visions; }
    // Null logs an error; both axis flags set is never in vision.
    bool InVision(const EnemyVisionObject* enemyVision);

    void Fields(engine::FieldVisitor& f) override;

private:
    engine::Collider2D* Query();
};

}  // namespace AIEnemies::EnemyFieldVision

namespace engine {
template <>
struct EnumNames<AIEnemies::EnemyFieldVision::VisionType> {
    static constexpr std::pair<int, const char*> values[] = {
        {0, "Ray"}, {1, "Circle"}, {2, "Square"}, {3, "StaticRayCast"}, {4, "AutomaticRayCast"}};
};
}  // namespace engine
