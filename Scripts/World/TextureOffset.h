#pragma once
// Scrolls the main texture of this object's renderer (clouds, water, lava) at
// scrollSpeed texture units a second, sideways or upwards.
#include <string>

#include "Engine/Core/Component.h"

class TextureOffset : public engine::Component {
public:
    bool onY = false;
    float scrollSpeed = 0;
    std::string sortingLayer;  // drawing layer by name; "" keeps the renderer's own

    void Start() override;
    void Update() override;
    void Fields(engine::FieldVisitor& f) override;
};
