/*
 * While active, each frame computes the z angle afresh from the world time, so no error builds up
 * and a skipped frame does not shift the swing. Entering the trigger sets active and nothing here
 * clears it.
 */
#include "Scripts/Mechanisms/PendulumController.h"

#include <cmath>

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/CircleCollider2D.h"
#include "Engine/Physics/Collision2D.h"
#include "Engine/Serialization/Fields.h"

ENGINE_REGISTER_COMPONENT(PendulumController, "PendulumController")

void PendulumController::Awake() {
    if (auto* circle = GetComponent<engine::CircleCollider2D>()) circle->SetRadius(radiusActivation);
}

void PendulumController::OnTriggerEnter2D(const engine::Collision2D& c) {
    if (TagIdMatches(targetTag, c.tag)) active = true;
}

void PendulumController::LateUpdate() {
    if (!active) return;
    // Kept in double until after the sine, so the phase stays fine after a long run.
    const double t = world().time().time;
    engine::Vec3 e = transform().localEulerAngles();
    // With 45, 2 and 0 it swings between -45 and 45 degrees, once every 3.14 s.
    e.z = angle0 * static_cast<float>(std::sin(phi + omega * t));
    transform().SetLocalEulerAngles(e);
}

void PendulumController::Fields(engine::FieldVisitor& f) {
    f("angle0", angle0);
    f("omega", omega);
    f("phi", phi);
    f("targetTag", targetTag);
    f("active", active);
    f("radiusActivation", radiusActivation);
}
