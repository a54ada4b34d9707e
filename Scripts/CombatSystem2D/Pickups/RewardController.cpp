/*
 * Takes a coin from creation to collection. Awake sets the grace delay and runs the base setup,
 * the first contact starts a one-shot routine that zeroes the velocity after a random 0.4 to 1 s,
 * and being picked up pays the hero and removes the object.
 */
#include "Scripts/CombatSystem2D/Pickups/RewardController.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/Hero/PlayerController.h"

ENGINE_REGISTER_COMPONENT(RewardController, "RewardController")

void RewardController::Awake() {
    // Set before InitializeComponent, which starts the grace period from this value.
    destroyDelay = kGraceSeconds;
    InitializeComponent();
}

// The first touch of anything (the ground, a wall, the hero) starts the coin's stop.
void RewardController::OnCollisionLayer(int) {
    if (stopped) return;
    stopped = true;
    StartRoutine(_Stop());
}

engine::Routine RewardController::_Stop() {
    co_await engine::Wait(world().random().Range(0.4f, 1.f));
    if (auto* body = GetComponent<engine::Rigidbody2D>()) body->SetVelocity({0, 0});
}

void RewardController::ObjectWasPickedUp(engine::Object& owner) {
    PlayerController* hero = owner.GetComponent<PlayerController>();
    // A collector that carries no PlayerController still pays the current hero; with no hero at
    // all the coin goes without paying.
    if (!hero) hero = PlayerController::instance();
    if (hero) hero->GiveGold();
    world().Destroy(&gameObject());
}

void RewardController::Fields(engine::FieldVisitor& f) {
    PickUpGameObject::Fields(f);
    f("stopped", stopped);
}
