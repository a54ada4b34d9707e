/*
 * Sets the object's local height from a sine of the world time, leaving its parent's movement
 * alone.
 */
#include "Scripts/CombatSystem2D/Projectiles/WaveMovement.h"

#include <cmath>

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/World.h"
#include "Engine/Serialization/Fields.h"

ENGINE_REGISTER_COMPONENT(Projectiles::WaveMovement, "Projectiles.WaveMovement")

namespace Projectiles {

void WaveMovement::Update() {
    const float t = static_cast<float>(world().time().time);
    // Replaces the whole local position, so x and z stay 0; amplitude 0.5 swings between -0.5 and
    // 0.5.
    transform().SetLocalPosition({0, std::sin(t * speed) * amplitude, 0});
}

void WaveMovement::Fields(engine::FieldVisitor& f) {
    f("speed", speed);
    f("amplitude", amplitude);
}

}  // namespace Projectiles
