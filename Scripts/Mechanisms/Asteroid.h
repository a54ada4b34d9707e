#pragma once
// A rock that drifts and spins, and re-aims (a new drift, back the way it
// came, or towards the camera) whenever it is out of view, at most once every
// two or three seconds.
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Routine.h"
#include "Scripts/CombatSystem2D/InvisibleReport.h"

namespace engine {
class SpriteRenderer;
}

class Asteroid : public engine::Component, public InvisibleReport {
public:
    float minSpeed = 2;
    float maxSpeed = 12;
    float rotationSpeed = 12;  // degrees per second
    engine::Vec2 direction{};  // world units per second
    float time = 0;
    float angle = 0;
    engine::Handle<engine::SpriteRenderer> spriteRenderer;
    float rotationSign = 1;
    bool changeDirection = false;

    void ReAim();

    void OnInvisible() override { ReAim(); }
    void OnVisible() override {}

    void Awake() override;
    void Update() override;
    void OnBecameInvisible() override { ReAim(); }
    void Fields(engine::FieldVisitor& f) override;

private:
    // A whole number from `a` to `b`, both ends included.
    int Draw(int a, int b);
    engine::Vec2 NewDrift();
    engine::Routine ReAimLock();
};
