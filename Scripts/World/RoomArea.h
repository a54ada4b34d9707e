#pragma once
// What the room areas share: a rectangle given relative to the area made a world
// one, the test for the hero inside it, and handing it to the camera.
#include <memory>

#include "Engine/Serialization/Fields.h"
#include "Scripts/World/BoundaryData.h"

namespace engine {
class Component;
}

namespace room {

// A new record: `relative` shifted by the area's (x, y).
std::shared_ptr<BoundaryData> WorldRectangle(const engine::Component& area, const BoundaryData& relative);
// Whether a collider on `mask` overlaps the world rectangle.
bool Overlaps(const engine::Component& area, const BoundaryData& relative, engine::LayerMask mask);
// Makes the world rectangle, gives it to the main camera's controller and returns it.
std::shared_ptr<BoundaryData> HandOver(const engine::Component& area, const BoundaryData& relative);

}  // namespace room
