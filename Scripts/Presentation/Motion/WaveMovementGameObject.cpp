/*
 * Bobs the object on a clock of its own, holding local x and z at zero.
 */
#include "Scripts/Presentation/Motion/WaveMovementGameObject.h"

#include <cmath>

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/World.h"
#include "Engine/Serialization/Fields.h"

ENGINE_REGISTER_COMPONENT(WaveMovementGameObject, "WaveMovementGameObject")

void WaveMovementGameObject::Update() {
    // Summed per instance from the field's starting value, so objects given different values bob
    // out of step.
    time += world().time().deltaTime;
    transform().SetLocalPosition({0, std::cos(time * speed) * amplitude, 0});
}

void WaveMovementGameObject::Fields(engine::FieldVisitor& f) {
    f("amplitude", amplitude);
    f("speed", speed);
    f("time", time);
}
