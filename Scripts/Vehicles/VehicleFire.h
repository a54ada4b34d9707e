#pragma once
// One of the two jet flames under a floating vehicle: its colour tells fuel
// and health, its size the vehicle's balance.
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Scripts/Vehicles/FloatingVehicleTypes.h"

namespace engine {
class Animator;
class SpriteRenderer;
}  // namespace engine

class VehicleFire : public engine::Component {
public:
    AnimationColor color = AnimationColor::Blue;
    AnimationSize sizeId = AnimationSize::Small;
    engine::Handle<engine::Animator> animator;            // the first among its children when not set
    engine::Handle<engine::SpriteRenderer> spriteHolder;  // likewise
    float initAngle = 0;                                  // its local angle at creation

    void Play(AnimationColor playColor, AnimationSize size);
    void Stop();
    void Hide();
    void GoRight() {}
    void GoLeft() {}

    // The animator state for a colour and size: "OrangeBig", "BlueSmall".
    static std::string StateName(AnimationColor playColor, AnimationSize size);

    void Awake() override;
    void Fields(engine::FieldVisitor& f) override;
};
