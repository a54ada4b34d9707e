/*
 * Reads the direct children's positions afresh at each call, dropping z; an object without
 * children gives an empty list.
 */
#include "Scripts/CombatSystem2D/SummonPoints.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Transform.h"

ENGINE_REGISTER_COMPONENT(SummonPoints, "SummonPoints")

std::vector<engine::Vec2> SummonPoints::GetPoints() const {
    std::vector<engine::Vec2> points;
    for (const engine::Transform* child : transform().children()) points.push_back(child->position().xy());
    return points;
}
