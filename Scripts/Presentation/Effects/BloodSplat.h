#pragma once
// A drop of blood thrown by SplatParticles: it shows a random sprite at a
// random angle and size, and once it lands it either sticks to "Ground" or
// goes (anything else, such as "Spikes").
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Routine.h"
#include "Engine/Render/SpriteRef.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/Presentation/Effects/SplatLocation.h"

namespace engine {
class SpriteRenderer;
}

class BloodSplat : public engine::Component {
public:
    engine::Color backgroundTint = engine::Color::White();
    float minSizeMod = 0.8f;
    float maxSizeMode = 1.5f;
    std::vector<engine::SpriteRef> sprites;
    SplatLocation splatLocation = SplatLocation::Foreground;
    engine::Handle<engine::SpriteRenderer> spriteRenderer;
    engine::LayerMask groundMask;

    void Initialize(SplatLocation location);

    void Awake() override;
    void OnTriggerEnter2D(const engine::Collision2D& other) override;
    void OnCollisionEnter2D(const engine::Collision2D& other) override;
    void Fields(engine::FieldVisitor& f) override;

private:
    void Landed(const engine::Collision2D& other);
    engine::Routine Settle();
};
