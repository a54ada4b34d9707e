/*
 * Gives out the positions of this object's children, with `currentIndex` as the cursor the calls
 * share. GetNextPoint reads at the cursor and then advances it, while stand-by steps it back and
 * shields it from a restart.
 */
#include "Scripts/Mechanisms/WayPointManager.h"

#include <vector>

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/World.h"
#include "Engine/Serialization/Fields.h"

ENGINE_REGISTER_COMPONENT(WayPointManager, "WayPointManager")

namespace {

// Depth first, parent before children, so out[0] is the object the walk started from.
void Collect(engine::Transform& t, std::vector<engine::Transform*>& out) {
    out.push_back(&t);
    for (engine::Transform* child : t.children()) Collect(*child, out);
}

}  // namespace

int WayPointManager::PointCount() const { return static_cast<int>(transform().childCount()); }

engine::Vec2 WayPointManager::OwnPosition() const { return transform().position().xy(); }

engine::Vec2 WayPointManager::GetPoint(int index) const {
    engine::Transform* point = index >= 0 ? transform().GetChild(static_cast<std::size_t>(index)) : nullptr;
    return point ? point->position().xy() : OwnPosition();
}

engine::Vec2 WayPointManager::GetNextPoint() {
    // Wrapping waits for the call after the last point, so IsLastPoint() holds in between.
    if (currentIndex >= PointCount()) currentIndex = 0;
    const engine::Vec2 point = GetPoint(currentIndex);
    ++currentIndex;
    return point;
}

engine::Vec2 WayPointManager::GetCurrentPoint() const {
    return GetPoint(currentIndex >= PointCount() ? 0 : currentIndex);
}

void WayPointManager::PutInStandBy() {
    inStandBy = true;
    // With the cursor at 3, point 2 was given last and is given again by the next GetNextPoint.
    --currentIndex;
}

void WayPointManager::RestartWayPoints() {
    // While in stand-by the cursor keeps its place.
    if (!inStandBy) currentIndex = 0;
}

std::optional<engine::Vec2> WayPointManager::GetRandomPoint() {
    std::vector<engine::Transform*> all;
    Collect(transform(), all);
    const int count = static_cast<int>(all.size());
    if (count <= 1) return std::nullopt;  // the manager alone: no points at all
    // The inner objects, 1 .. count - 2; a set too small for that gives its one point.
    const int i = count >= 3 ? world().random().Range(1, count - 1) : 1;
    currentIndex = i;
    return all[static_cast<std::size_t>(i)]->position().xy();
}

void WayPointManager::Fields(engine::FieldVisitor& f) {
    f("currentIndex", currentIndex);
    f("inStandBy", inStandBy);
}
