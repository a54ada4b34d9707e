#pragma once
// Drives the flash values of its sprite's material every frame, so an
// animation or a script can change them through these fields.
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math.h"

namespace engine {
class SpriteRenderer;
}

class ColorizeSprite : public engine::Component {
public:
    float flashAmount = 1;
    engine::Color color = engine::Color::White();       // goes to "_FlashColor"
    engine::Color flashColor = engine::Color::White();  // goes to "_Color" (the art relies on this swap)
    engine::Handle<engine::SpriteRenderer> _renderer;

    void Awake() override;
    void Update() override;
    void Fields(engine::FieldVisitor& f) override;
};
