/*
 * Moves the enemy up and down by a cosine of the world's time, with no base height stored.
 */
#include "Scripts/AI/States/Flying/EnemyWaveFlyState.h"

#include <cmath>

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/World.h"
#include "Engine/Serialization/Fields.h"

ENGINE_REGISTER_COMPONENT(AI::States::EnemyWaveFlyState, "AI.States.EnemyWaveFlyState")

namespace AI::States {

void EnemyWaveFlyState::OnUpdateState() {
    const float t = static_cast<float>(world().time().time);
    // The cosine acts as a speed, so the reach is amplitude / speed: 1 and 2 give 0.5 either way.
    transform().Translate({0, std::cos(t * speed) * amplitude * deltaTime(), 0});
}

void EnemyWaveFlyState::Fields(engine::FieldVisitor& f) {
    EnemyState::Fields(f);
    f("amplitude", amplitude);
    f("speed", speed);
}

}  // namespace AI::States
