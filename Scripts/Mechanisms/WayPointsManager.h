#pragma once
// A list of way points (the children of this object, in child order) that a
// follower walks round and round, or there and back when hasReturn is set, and
// that reports when the follower has come round to its start again (LoopClosed).
// An empty list gives this object's own position.
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"

namespace engine {
class Transform;
}

class WayPointsManager : public engine::Component {
public:
    int indexPoint = 0;
    bool closeLoop = false;
    bool waitLoop = false;
    int sign = 1;
    bool hasReturn = false;  // back along the points instead of wrapping

    int PointCount() const;
    engine::Vec2 GetNextPoint();
    // The point's own object; this object when there are no points.
    engine::Transform* GetNextTransformPoint();
    engine::Vec2 GetCurrentPoint() const;
    engine::Vec2 GetRandomPoint();
    engine::Transform* GetRandomTransformPoint();
    std::vector<engine::Vec2> GetAllPoints() const;
    bool IsFirstPoint() const { return indexPoint == 0; }
    bool IsLastPoint() const { return indexPoint >= PointCount(); }
    bool LoopClosed() const { return closeLoop; }
    void Restart();

    void Fields(engine::FieldVisitor& f) override;

private:
    engine::Transform* Point(int index) const;
};
