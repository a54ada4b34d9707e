/*
 * Moves and spins a rock every frame and picks a new course when its sprite is out of view. The
 * visibility callbacks and Update all lead to ReAim, and changeDirection keeps them from re-aiming
 * again until ReAimLock has waited.
 */
#include "Scripts/Mechanisms/Asteroid.h"

#include <cmath>

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/World.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Serialization/Fields.h"

ENGINE_REGISTER_COMPONENT(Asteroid, "Asteroid")

int Asteroid::Draw(int a, int b) { return world().random().Range(a, b + 1); }

// Each axis is multiplied by -1 or 0, so a speed of 5 gives (-5, -5), (-5, 0), (0, -5) or no
// drift.
engine::Vec2 Asteroid::NewDrift() {
    const float a = static_cast<float>(Draw(-1, 0));
    const float b = static_cast<float>(Draw(-1, 0));
    const float s = world().random().Range(minSpeed, maxSpeed);
    return {s * a, s * b};
}

void Asteroid::Awake() {
    if (!spriteRenderer) spriteRenderer = GetComponentInChildren<engine::SpriteRenderer>(true);
    changeDirection = true;
    time = static_cast<float>(world().time().time) + static_cast<float>(Draw(4, 11));
    direction = NewDrift();
}

void Asteroid::Update() {
    const float dt = world().time().deltaTime;
    transform().Translate({direction.x * dt, direction.y * dt, 0});
    angle += dt * rotationSpeed * rotationSign;
    if (std::fabs(angle) > 360) angle = 0;
    engine::Vec3 e = transform().eulerAngles();
    e.z = angle;
    transform().SetEulerAngles(e);
    if (const engine::SpriteRenderer* sprite = spriteRenderer.get(); sprite && !sprite->isVisible()) ReAim();
}

void Asteroid::ReAim() {
    if (!changeDirection) return;
    const int sign = Draw(-2, 1);
    // The draw gives -2, -1, 0 or 1, and 0 becomes 1 so the spin never stops; -2 spins backwards
    // at double rate.
    rotationSign = sign == 0 ? 1.0f : static_cast<float>(sign);
    // Two of six draws take a new drift. Of the rest, one in four turns back and the others head
    // for the camera at 1 unit per second.
    if (Draw(-2, 3) < 0) {
        direction = NewDrift();
    } else if (Draw(-2, 1) > 0) {
        direction = -direction;
    } else if (const engine::Camera* camera = engine::Camera::main(world())) {
        direction = (camera->transform().position().xy() - transform().position().xy()).Normalized();
    }
    // A zero drift would leave the rock stuck out of view.
    if (direction == engine::Vec2{}) direction = {1, 0};
    if (isActiveAndEnabled()) StartRoutine(ReAimLock());
}

engine::Routine Asteroid::ReAimLock() {
    changeDirection = false;
    co_await engine::Wait(static_cast<float>(Draw(2, 3)));
    changeDirection = true;
}

void Asteroid::Fields(engine::FieldVisitor& f) {
    f("minSpeed", minSpeed);
    f("maxSpeed", maxSpeed);
    f("rotationSpeed", rotationSpeed);
    f("direction", direction);
    f("time", time);
    f("angle", angle);
    f("spriteRenderer", spriteRenderer);
    f("rotationSign", rotationSign);
    f("changeDirection", changeDirection);
}
