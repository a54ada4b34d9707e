#include "Scripts/World/ParallaxController.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Transform.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/Hero/PlayerController.h"

ENGINE_REGISTER_COMPONENT(ParallaxController, "ParallaxController")

void ParallaxController::Fields(engine::FieldVisitor& f) {
    f("speed", speed);
    f("initialPosition", initialPosition);
    f("parallaxType", parallaxType);
    f("factor", factor);
    f("offsetZ", offsetZ);
    f("damp", damp);
    f("speedCoefficient", speedCoefficient);
    f("lastpos", lastpos);
    f("vel", vel);
}

// The depth is set once: lowering it every frame would sink the layer without end.
void ParallaxController::Start() {
    if (offsetZ != 0) transform().Translate({0, 0, -offsetZ});
}

// lastpos starts at the origin, so the first tick jumps by the hero's position times factor.
void ParallaxController::Update() {
    const PlayerController* hero = PlayerController::instance();
    if (!hero) return;  // between the hero's going and the next one's coming the layer waits
    const engine::Vec3 h = hero->transform().position();
    const float k = speedCoefficient;
    const engine::Vec3 scaled{h.x * factor.x, h.y * factor.y, 0};
    transform().Translate({(scaled.x - lastpos.x) * k, (scaled.y - lastpos.y) * k, 0});
    lastpos = scaled;
}
