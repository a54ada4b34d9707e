#pragma once
// Engine-internal: which quads of a draw list no pixel of the picture comes from. A quad whose
// pixels later opaque quads all replace, or that lies outside its clip (the viewport; the whole
// output for controls over the bars), costs a rasteriser its fill for nothing (a sky under the
// ground, a strip under a wall), so the canvas leaves it out.
// Decided in the canvas's own pixel rounding, the picture stays the same to the pixel.
#include <cmath>
#include <cstdint>
#include <vector>

#include "Engine/Render/DrawList.h"

namespace engine {

// Whole pixels for unturned textured quads: edges land the same way every frame.
inline float WholePixel(float v) { return std::floor(v + 0.5f); }

inline std::uint8_t ColorByte(float v) { return static_cast<std::uint8_t>(Clamp01(v) * 255.0f + 0.5f); }

// The command's texels replace what is under them (drawn without blending).
inline bool ReplacesPixels(const DrawCommand& c) { return c.texture && c.opaque && ColorByte(c.color.a) == 255; }

class HiddenQuads {
public:
    // hidden[i] is set for each command of `list` that adds no pixel to the picture.
    void Find(const DrawList& list, std::vector<char>& hidden);

private:
    struct Box {
        int x0, y0, x1, y1;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
    };
    void AddCover(const Box& b);
    bool Covered(const Box& b);

    static constexpr int kCell = 64;  // pixels a side of the lookup grid's cells
    int columns_ = 0, rows_ = 0;
    Box grid_{};  // the viewport and the output
    std::vector<Box> covers_;
    std::vector<std::vector<int>> cells_;  // covers meeting each cell
    std::vector<unsigned> seen_;           // per cover: the query that last looked at it
    unsigned query_ = 0;
    std::vector<Box> left_, next_;
};

}  // namespace engine
