#pragma once
// One frame of a sprite-list animation: the sprite, where it sits, how long it shows.
#include "Engine/Core/Math.h"
#include "Engine/Render/SpriteRef.h"
#include "Engine/Serialization/Fields.h"

struct AnimtionSpriteData {
    engine::SpriteRef sprite;
    engine::Vec2 position{};
    float duration = 0.1f;  // seconds

    void Fields(engine::FieldVisitor& f) {
        f("sprite", sprite);
        f("position", position);
        f("duration", duration);
    }
};
