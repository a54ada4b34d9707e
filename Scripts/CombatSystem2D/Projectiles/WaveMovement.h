#pragma once
// Bobs a projectile's art up and down about its holder, on the world clock.
#include "Engine/Core/Component.h"

namespace Projectiles {

class WaveMovement : public engine::Component {
public:
    float speed = 1;
    float amplitude = 1;

    void Update() override;
    void Fields(engine::FieldVisitor& f) override;
};

}  // namespace Projectiles
