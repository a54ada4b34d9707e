/*
 * Shows one flame by choosing an animator state from colour and size and scaling the animator's
 * object to match. Awake() finds the parts and records the resting angle that Stop() returns to.
 * Hide() switches off just the sprite, and the next Play() switches it on again.
 */
#include "Scripts/Vehicles/VehicleFire.h"

#include <string>

#include "Engine/Animation/Animator.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Serialization/Fields.h"

ENGINE_REGISTER_COMPONENT(VehicleFire, "VehicleFire")

void VehicleFire::Awake() {
    if (!animator) animator = GetComponentInChildren<engine::Animator>(true);
    if (!spriteHolder) spriteHolder = GetComponentInChildren<engine::SpriteRenderer>(true);
    initAngle = transform().localEulerAngles().z;
}

std::string VehicleFire::StateName(AnimationColor playColor, AnimationSize size) {
    // Three sizes share the "Big" state, so Purple with VeryBig gives "PurpleBig"; Play() tells
    // them apart by scale.
    const bool big = size == AnimationSize::Normal || size == AnimationSize::Big || size == AnimationSize::VeryBig;
    return std::string(AnimationColorName(playColor)) + (big ? "Big" : "Small");
}

void VehicleFire::Play(AnimationColor playColor, AnimationSize size) {
    if (engine::SpriteRenderer* sprite = spriteHolder.get()) sprite->SetEnabled(true);
    // Recorded even when there is no animator to play them.
    color = playColor;
    sizeId = size;
    engine::Animator* a = animator.get();
    if (!a) return;
    // The scale for Small, also kept for any size the switch does not list.
    engine::Vec3 scale{5, 6, 1};
    switch (size) {
        case AnimationSize::Normal:
            scale = {11, 10, 1};
            break;
        case AnimationSize::Big:
            scale = {15.4f, 13.2f, 1};
            break;
        case AnimationSize::VeryBig:
            scale = {18, 16, 1};
            break;
        default:
            break;
    }
    a->transform().SetLocalScale(scale);
    a->Play(StateName(playColor, size));
}

void VehicleFire::Stop() {
    // Only z is put back; the other two angles keep their current values.
    engine::Vec3 e = transform().localEulerAngles();
    e.z = initAngle;
    transform().SetLocalEulerAngles(e);
}

void VehicleFire::Hide() {
    if (engine::SpriteRenderer* sprite = spriteHolder.get()) sprite->SetEnabled(false);
}

void VehicleFire::Fields(engine::FieldVisitor& f) {
    f("color", color);
    f("sizeId", sizeId);
    f("animator", animator);
    f("spriteHolder", spriteHolder);
    f("initAngle", initAngle);
}
