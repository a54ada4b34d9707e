/*
 * Sets the local y from a cosine of the world clock, keeping the x that Awake recorded and holding
 * z at zero.
 */
#include "Scripts/Presentation/Motion/WaveMovement.h"

#include <cmath>

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/World.h"
#include "Engine/Serialization/Fields.h"

ENGINE_REGISTER_COMPONENT(WaveMovement, "WaveMovement")

void WaveMovement::Awake() { localX = transform().localPosition().x; }

void WaveMovement::Update() {
    // While inactive the object stays where it is, but the clock runs on, so it may jump when
    // activated again.
    if (!active) return;
    const float t = static_cast<float>(world().time().time);
    transform().SetLocalPosition({localX, std::cos(t * speed) * amplitude, 0});
}

void WaveMovement::Fields(engine::FieldVisitor& f) {
    f("speed", speed);
    f("amplitude", amplitude);
    f("active", active);
    f("localX", localX);
}
