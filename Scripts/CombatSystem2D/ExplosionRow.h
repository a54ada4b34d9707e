#pragma once
// A row of explosions laid one after another from a point, on an object of its
// own so it outlives whatever started it: every `interval` seconds the next
// template is copied `step` further along x; then the row removes itself.
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Resources/TemplateRef.h"

namespace engine {
class World;
}

class ExplosionRow : public engine::Component {
public:
    static constexpr float kInterval = 0.2f;

    std::vector<engine::TemplateRef> explosions;
    engine::Vec2 origin{};
    float step = 0;

    static ExplosionRow* Start(engine::World& world, const std::vector<engine::TemplateRef>& explosions,
                               engine::Vec2 origin, float step);

private:
    engine::Routine Run();
};
