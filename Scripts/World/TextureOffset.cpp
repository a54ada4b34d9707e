/*
 * Moves the main texture along one axis by a distance worked out afresh each frame from world
 * time, so no offset is stored or summed up between frames.
 */
#include "Scripts/World/TextureOffset.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/World.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Serialization/Fields.h"

ENGINE_REGISTER_COMPONENT(TextureOffset, "TextureOffset")

void TextureOffset::Fields(engine::FieldVisitor& f) {
    f("onY", onY);
    f("scrollSpeed", scrollSpeed);
    f("sortingLayer", sortingLayer);
}

void TextureOffset::Start() {
    if (sortingLayer.empty()) return;
    if (engine::Renderer* renderer = GetComponent<engine::Renderer>()) renderer->SetSortingLayerName(sortingLayer);
}

// From the world clock, so every scrolling surface is in step whenever it was created.
void TextureOffset::Update() {
    engine::Renderer* renderer = GetComponent<engine::Renderer>();
    if (!renderer) return;
    // With scrollSpeed 0.5 the offset is 1.5 after 3 s; a negative speed scrolls the other way.
    const float offset = static_cast<float>(world().time().time) * scrollSpeed;
    renderer->SetTextureOffset("_MainTex", onY ? engine::Vec2{0, offset} : engine::Vec2{offset, 0});
}
