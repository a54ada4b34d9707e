/*
 * Start makes a holder object, fills in the row's fields and only then starts Run, which works
 * through the list on a timer and destroys the holder after the last entry.
 */
#include "Scripts/CombatSystem2D/ExplosionRow.h"

#include "Engine/Core/Object.h"
#include "Engine/Core/World.h"
#include "Engine/Resources/Instantiate.h"

ExplosionRow* ExplosionRow::Start(engine::World& world, const std::vector<engine::TemplateRef>& explosions,
                                  engine::Vec2 origin, float step) {
    engine::Object* holder = world.CreateObject("ExplosionRow");
    holder->transform().SetPosition(origin);
    auto* row = holder->AddComponent<ExplosionRow>();
    row->explosions = explosions;
    row->origin = origin;
    row->step = step;
    row->StartRoutine(row->Run());
    return row;
}

engine::Routine ExplosionRow::Run() {
    for (std::size_t i = 0; i < explosions.size(); ++i) {
        co_await engine::Wait(kInterval);
        // With step 1.5 the third entry (i = 2) lands 3 units along x from origin, 0.6 s after the
        // start. An empty entry still costs its wait and leaves a gap.
        const engine::Vec2 at = origin + engine::Vec2{static_cast<float>(i) * step, 0};
        if (explosions[i]) engine::Instantiate(*this, explosions[i], {at.x, at.y, 0});
    }
    world().Destroy(&gameObject());
}
