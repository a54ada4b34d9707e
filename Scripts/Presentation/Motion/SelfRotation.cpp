#include "Scripts/Presentation/Motion/SelfRotation.h"

#include "Engine/Core/World.h"
#include "Engine/Serialization/Fields.h"

void SelfRotation::Update() {
    if (!activated) return;
    const engine::Vec3 step = eulers * (rotationSpeed * world().time().deltaTime);
    // About its own axes: the step applies after the current local rotation.
    const engine::Mat3 turned = engine::Mat3::FromEuler(transform().localEulerAngles()) * engine::Mat3::FromEuler(step);
    transform().SetLocalEulerAngles(turned.ToEuler());
}

void SelfRotation::Fields(engine::FieldVisitor& f) {
    f("rotationSpeed", rotationSpeed);
    f("eulers", eulers);
    f("activated", activated);
}
