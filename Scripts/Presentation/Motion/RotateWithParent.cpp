/*
 * Circles the object around its parent's origin in local space. Awake measures the radius and
 * angle, replacing whatever values those fields held, and Update advances the angle and places the
 * object.
 */
#include "Scripts/Presentation/Motion/RotateWithParent.h"

#include <cmath>

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/World.h"
#include "Engine/Serialization/Fields.h"

ENGINE_REGISTER_COMPONENT(RotateWithParent, "RotateWithParent")

void RotateWithParent::Awake() {
    initialPos = transform().localPosition();
    const engine::Transform* parent = transform().parent();
    // Without a parent the world origin serves as the centre.
    const engine::Vec3 centre = parent ? parent->position() : engine::Vec3{};
    const engine::Vec3 toParent = centre - transform().position();
    radius = toParent.Length();
    direction = toParent.xy();
    initialAngle = std::atan2(direction.y, direction.x);
}

void RotateWithParent::Update() {
    initialAngle += world().time().deltaTime;
    // The speed scales the summed time, so at 3 a full turn takes about 2.1 seconds.
    const float a = initialAngle * rotationSpeed;
    transform().SetLocalPosition({std::cos(a) * radius, std::sin(a) * radius, 0});
}

void RotateWithParent::Fields(engine::FieldVisitor& f) {
    f("radius", radius);
    f("initialPos", initialPos);
    f("direction", direction);
    f("initialAngle", initialAngle);
    f("rotationSpeed", rotationSpeed);
}
