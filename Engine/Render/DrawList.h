#pragma once
// One frame's drawing, in order, in output pixels (top-left origin, y down).
// The render system fills it from the renderers and overlays; a backend
// replays it. It holds its textures, so a frame can be replayed later
// (screenshots of a window frame are drawn again on the software canvas).
#include <cstdint>
#include <memory>
#include <vector>

#include "Engine/Core/Math.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/Texture.h"

namespace engine {

struct DrawCommand {
    const Texture* texture = nullptr;  // null: a filled rectangle in `color`; the list holds it (DrawList::Hold)
    RectInt source;                    // texels
    bool opaque = false;               // every texel of `source` is fully opaque
    float x = 0, y = 0, w = 0, h = 0;        // destination before rotation
    float angle = 0;                         // degrees clockwise on screen, about (x + pivotX, y + pivotY)
    float pivotX = 0, pivotY = 0;
    bool flipX = false, flipY = false;
    Color color = Color::White();       // multiplies the texels
    Color flashColor = Color::White();  // a silhouette in this colour is blended over by flashAmount
    float flashAmount = 0;
    std::uint64_t owner = 0;  // creation index of the renderer; 0 for overlays
    bool overBars = false;    // not clipped to the game picture (controls laid out over the whole output)
};

struct DrawList {
    int outputWidth = 0, outputHeight = 0;
    RectInt viewport;                   // the game picture inside the output; bars outside it
    Color background = Color::Black();  // fills the viewport
    bool backgroundHidden = false;      // an opaque layer covers the whole viewport: no fill under it
    Color bars = Color::Black();        // fills the letterbox bars
    std::vector<DrawCommand> commands;  // clipped to the viewport, unless overBars
    std::vector<std::shared_ptr<const Texture>> textures;  // keeps the commands' textures alive

    // Keeps `texture` for as long as the list lives and returns it for a command.
    const Texture* Hold(const std::shared_ptr<const Texture>& texture) {
        if (!texture) return nullptr;
        if (textures.empty() || textures.back() != texture) textures.push_back(texture);
        return texture.get();
    }
    // Empties the list, keeping its storage for the next frame.
    void Clear() {
        commands.clear();
        textures.clear();
        backgroundHidden = false;
    }
};

}  // namespace engine
