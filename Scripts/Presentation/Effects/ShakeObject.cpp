/*
 * Sets the local position from a sine of the world clock, swinging x by 0.05 either way and
 * holding y and z at zero.
 */
#include "Scripts/Presentation/Effects/ShakeObject.h"

#include <cmath>

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/World.h"

ENGINE_REGISTER_COMPONENT(ShakeObject, "ShakeObject")

void ShakeObject::Update() {
    const float t = static_cast<float>(world().time().time);
    transform().SetLocalPosition({0.05f * std::sin(40 * t), 0, 0});
}
