#pragma once
// A set of places where a summoner makes its objects: the children of this object.
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"

class SummonPoints : public engine::Component {
public:
    // The children's world positions, in child order.
    std::vector<engine::Vec2> GetPoints() const;
};
