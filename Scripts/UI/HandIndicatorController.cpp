/*
 * Swings the hand's container along its local y axis on each Update, while UpdatePosition moves
 * the indicator's own object instead.
 */
#include "Scripts/UI/HandIndicatorController.h"

#include <cmath>

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/World.h"
#include "Engine/Serialization/Fields.h"

ENGINE_REGISTER_COMPONENT(HandIndicatorController, "HandIndicatorController")

void HandIndicatorController::Awake() {
    if (engine::Object* container = handContainer.get()) {
        // Read in Awake, before the first Update overwrites the container's position.
        const engine::Vec3 p = container->transform().localPosition();
        initialLocalPosition = {p.x, p.y};
    }
}

void HandIndicatorController::Update() {
    engine::Object* container = handContainer.get();
    if (!container) return;
    const double t = world().time().time;
    const float y = static_cast<float>(std::cos(t * moveSpeed)) * amplitude;
    // x and z are set to 0 each time, so an offset given to the container is lost. With the
    // defaults y is 0.3 at t = 0 and stays between -0.3 and 0.3.
    container->transform().SetLocalPosition({0, y, 0});
}

void HandIndicatorController::UpdatePosition(engine::Vec3 position) { transform().SetPosition(position); }

void HandIndicatorController::Fields(engine::FieldVisitor& f) {
    f("moveSpeed", moveSpeed);
    f("amplitude", amplitude);
    f("handContainer", handContainer);
    f("initialLocalPosition", initialLocalPosition);
    f("initialPosRef", initialPosRef);
}
