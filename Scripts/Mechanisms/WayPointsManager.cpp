/*
 * Walks a cursor, `indexPoint`, over this object's children, forwards or back by `sign`.
 * GetNextPoint moves the cursor and runs the two loop flags: `waitLoop` notes that an end was
 * reached, and `closeLoop` is what LoopClosed reports.
 */
#include "Scripts/Mechanisms/WayPointsManager.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/World.h"
#include "Engine/Serialization/Fields.h"

ENGINE_REGISTER_COMPONENT(WayPointsManager, "WayPointsManager")

int WayPointsManager::PointCount() const { return static_cast<int>(transform().childCount()); }

engine::Transform* WayPointsManager::Point(int index) const {
    // A negative index or a missing child gives this object, so callers use the result without a
    // null check.
    engine::Transform* point = index >= 0 ? transform().GetChild(static_cast<std::size_t>(index)) : nullptr;
    return point ? point : &transform();
}

engine::Vec2 WayPointsManager::GetNextPoint() {
    const int n = PointCount();
    // With three points and no return, the fourth call wraps and gives point 0, leaving the cursor
    // at 1; the fifth finds it there and raises `closeLoop`.
    if (waitLoop && !closeLoop && indexPoint == 1) {
        closeLoop = true;
        waitLoop = false;
    }
    if (indexPoint >= n) {
        if (hasReturn) {
            indexPoint = n - 1;
            sign = -1;
        } else {
            indexPoint = 0;
        }
        waitLoop = true;
    }
    if (sign == -1 && hasReturn && indexPoint == 0) sign = 1;
    const engine::Vec2 point = Point(indexPoint)->position().xy();
    indexPoint += sign;
    // Coming round to the start again is reported once, then forgotten.
    if (waitLoop && indexPoint == 1 && closeLoop) closeLoop = false;
    return point;
}

engine::Transform* WayPointsManager::GetNextTransformPoint() {
    if (indexPoint >= PointCount()) {
        waitLoop = true;
        indexPoint = 0;
    }
    engine::Transform* point = Point(indexPoint);
    // Only a negative index gets this far without a child; the first child then stands in.
    if (point == &transform() && PointCount() > 0) point = Point(0);
    ++indexPoint;
    return point;
}

engine::Vec2 WayPointsManager::GetCurrentPoint() const { return Point(indexPoint)->position().xy(); }

engine::Transform* WayPointsManager::GetRandomTransformPoint() {
    const int n = PointCount();
    return n > 0 ? Point(world().random().Range(0, n)) : &transform();
}

engine::Vec2 WayPointsManager::GetRandomPoint() { return GetRandomTransformPoint()->position().xy(); }

std::vector<engine::Vec2> WayPointsManager::GetAllPoints() const {
    std::vector<engine::Vec2> points;
    for (engine::Transform* child : transform().children()) points.push_back(child->position().xy());
    return points;
}

void WayPointsManager::Restart() {
    // `sign` is left alone: under hasReturn, GetNextPoint turns it to 1 at index 0.
    indexPoint = 0;
    closeLoop = waitLoop = false;
}

void WayPointsManager::Fields(engine::FieldVisitor& f) {
    f("indexPoint", indexPoint);
    f("closeLoop", closeLoop);
    f("waitLoop", waitLoop);
    f("sign", sign);
    f("hasReturn", hasReturn);
}
