/*
 * Turns an area's relative rectangle into a world one, then tests it for colliders or hands it to
 * the camera. Both uses go through WorldRectangle, so test and camera agree on the place.
 */
#include "Scripts/World/RoomArea.h"

#include "Engine/Core/Component.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/Physics2D.h"
#include "Scripts/World/CameraController.h"

namespace room {

std::shared_ptr<BoundaryData> WorldRectangle(const engine::Component& area, const BoundaryData& relative) {
    // The shift is made on a copy, so relative can be used again; an area at x 10 turns 0 to 5
    // into 10 to 15.
    auto rectangle = std::make_shared<BoundaryData>(relative);
    const engine::Vec3 p = area.transform().position();
    rectangle->SetOffset(p.x, p.y);
    return rectangle;
}

bool Overlaps(const engine::Component& area, const BoundaryData& relative, engine::LayerMask mask) {
    const std::shared_ptr<BoundaryData> r = WorldRectangle(area, relative);
    return engine::Physics2D::OverlapArea(area.world(), {r->boundaryX.min, r->boundaryY.min},
                                          {r->boundaryX.max, r->boundaryY.max}, mask.value) != nullptr;
}

std::shared_ptr<BoundaryData> HandOver(const engine::Component& area, const BoundaryData& relative) {
    std::shared_ptr<BoundaryData> rectangle = WorldRectangle(area, relative);
    if (CameraController* camera = CameraController::instace()) camera->SetBoundaries(rectangle);
    return rectangle;
}

}  // namespace room
