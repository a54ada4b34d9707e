#include "Scripts/Mechanisms/LavaBallController.h"

#include <cmath>

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Transform.h"
#include "Engine/Serialization/Fields.h"

ENGINE_REGISTER_COMPONENT(LavaBallController, "LavaBallController")

void LavaBallController::Awake() { iniPosition = transform().position().xy(); }

void LavaBallController::SetAngle(float degrees) {
    engine::Vec3 e = transform().eulerAngles();
    e.z = degrees;
    transform().SetEulerAngles(e);
}

engine::Routine LavaBallController::LaunchBall() {
    SetAngle(0);
    while (std::fabs(transform().position().y - iniPosition.y) < maxDistance && upSpeed > 0) {
        transform().Translate({0, upSpeed, 0});
        co_await engine::NextFrame();
    }
    co_await engine::Wait(0.1f);
    SetAngle(180);
    // The fall ends on the step that reaches or passes the start height, on that height: steps
    // that do not divide the rise evenly would otherwise carry the ball down for ever.
    while (downSpeed > 0) {
        const engine::Vec3 at = transform().position();
        if (at.y - downSpeed <= iniPosition.y) {
            transform().SetPosition({at.x, iniPosition.y, 0});
            break;
        }
        transform().Translate({0, -downSpeed, 0});
        co_await engine::NextFrame();
    }
    co_await engine::NextFrame();
}

void LavaBallController::Fields(engine::FieldVisitor& f) {
    f("maxDistance", maxDistance);
    f("upSpeed", upSpeed);
    f("downSpeed", downSpeed);
    f("iniPosition", iniPosition);
}
