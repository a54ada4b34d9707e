#pragma once
// A cyclic list of way points: the children of this object, in child order. The
// moving platforms' follower and the chain lift walk it. An empty list has no
// points to give: the asks return this object's own position, and followers
// check PointCount() and stay where they are.
#include <optional>

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"

class WayPointManager : public engine::Component {
public:
    int currentIndex = 0;
    bool inStandBy = false;

    int PointCount() const;
    engine::Vec2 GetPoint(int index) const;
    // The point at currentIndex, which then moves on; wraps to 0 after the last.
    engine::Vec2 GetNextPoint();
    // The point at currentIndex, wrapping as GetNextPoint does.
    engine::Vec2 GetCurrentPoint() const;
    bool IsLastPoint() const { return currentIndex >= PointCount(); }
    void PutInStandBy();
    void Restore() { inStandBy = false; }
    void RestartWayPoints();
    // A point drawn from the inner part of this object's hierarchy (never this object nor the
    // last one below it); with fewer than three objects, what there is, or none without points.
    std::optional<engine::Vec2> GetRandomPoint();

    void Fields(engine::FieldVisitor& f) override;

private:
    engine::Vec2 OwnPosition() const;
};
