/*
 * Copies the flash amount and two colours into the sprite's material each frame, through the
 * renderer that Awake caches. Without a renderer, Update does nothing.
 */
#include "Scripts/Presentation/Effects/ColorizeSprite.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Serialization/Fields.h"

ENGINE_REGISTER_COMPONENT(ColorizeSprite, "ColorizeSprite")

void ColorizeSprite::Awake() { _renderer = GetComponent<engine::SpriteRenderer>(); }

void ColorizeSprite::Update() {
    engine::SpriteRenderer* r = _renderer.get();
    if (!r) return;
    // Rewritten every frame, so a value set on the renderer directly lasts only until the next
    // update.
    r->SetFloat("_FlashAmount", flashAmount);
    r->SetColor("_FlashColor", color);
    r->SetColor("_Color", flashColor);
}

void ColorizeSprite::Fields(engine::FieldVisitor& f) {
    f("flashAmount", flashAmount);
    f("color", color);
    f("flashColor", flashColor);
    f("_renderer", _renderer);
}
