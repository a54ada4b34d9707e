/*
 * Watches the shot's speed on each update and removes it once it drops below kStallSpeed; a target
 * hit removes it through OnEndTargetHit, without the stall effect.
 */
#include "Scripts/CombatSystem2D/BasicProjectileController.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Resources/Instantiate.h"
#include "Scripts/World/CameraController.h"

ENGINE_REGISTER_COMPONENT(BasicProjectileController, "BasicProjectileController")

void BasicProjectileController::Update() {
    // notDestroyOnZeroSpeed lets a stalled shot stay.
    if (velocity().Length() >= kStallSpeed || notDestroyOnZeroSpeed) return;
    if (impactEffect) {
        if (CameraController* camera = CameraController::instace()) camera->ShakeVerticalCameraSmooth();
        engine::Instantiate(*this, impactEffect, transform().position());
    }
    DestroySelf();
}

void BasicProjectileController::OnEndTargetHit() { DestroySelf(); }
