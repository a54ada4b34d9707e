/*
 * Turns a label's string into one draw command per non-empty line, reusing the rasterised lines
 * while nothing that shapes them has changed. Draw works out the pixel size from the canvas scale,
 * gets the lines from LaidOut and places them in the rectangle. Alignment, colour and line spacing
 * are applied at that point, so changing them needs no new layout.
 */
#include "Engine/UI/Text.h"

#include <cmath>

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Render/Texture.h"
#include "Engine/UI/FontCache.h"

ENGINE_REGISTER_COMPONENT(engine::Text, "Text")

namespace engine {

// Reads the cache alone: empty before the first layout, and unaware of a new text until a Draw
// reaches LaidOut.
std::vector<std::string> Text::lines() const {
    std::vector<std::string> out;
    for (const Line& l : cache_.lines) out.push_back(l.text);
    return out;
}

const Text::Cached& Text::LaidOut(int pixelSize, int maxWidth) const {
    if (cache_.pixelSize == pixelSize && cache_.maxWidth == maxWidth && cache_.text == text_ && cache_.font == font_)
        return cache_;
    cache_ = {};
    // The inputs are stored whether or not the layout succeeds, so a failure is remembered too and
    // is not tried again every frame.
    cache_.text = text_;
    cache_.font = font_;
    cache_.pixelSize = pixelSize;
    cache_.maxWidth = maxWidth;
    TextLayout layout;
    cache_.ok = FontCache::Lay(font_, pixelSize, text_, maxWidth, layout);
    cache_.lineSkip = layout.lineSkip;
    for (std::size_t i = 0; i < layout.lines.size(); ++i) cache_.lines.push_back({layout.lines[i], layout.textures[i]});
    return cache_;
}

void Text::Draw(const UIDrawContext& context) const {
    const UIRect& r = context.pixelRect;
    if (text_.empty() || r.width <= 0 || r.height <= 0) return;
    // Rasterised at the size it is shown, so it stays crisp at any window size.
    const int pixelSize = static_cast<int>(std::lround(float(fontSize_) * context.pixelsPerUnit));
    if (pixelSize < 1) return;
    // Floored so that wrapped lines fit inside the rectangle; 0 turns wrapping off.
    const Cached& c = LaidOut(pixelSize, wrap_ ? static_cast<int>(std::floor(r.width)) : 0);
    if (!c.ok || c.lines.empty()) return;
    const Color color = DrawColor(context.alpha);
    if (color.a <= 0) return;

    const float step = float(c.lineSkip) * lineSpacing_;
    // A block taller than the rectangle overflows: three steps of 40 in a height of 100 start 10
    // above it when centred in the middle.
    const float total = step * float(c.lines.size());
    float y = r.y;
    if (alignV_ == TextAlignV::Middle)
        y = r.y + (r.height - total) * 0.5f;
    else if (alignV_ == TextAlignV::Bottom)
        y = r.y + r.height - total;
    for (const Line& line : c.lines) {
        if (line.texture) {
            const float w = float(line.texture->width());
            float x = r.x;
            if (alignH_ == TextAlignH::Center)
                x = r.x + (r.width - w) * 0.5f;
            else if (alignH_ == TextAlignH::Right)
                x = r.x + r.width - w;
            DrawCommand cmd;
            cmd.texture = context.list.Hold(line.texture);
            cmd.source = {0, 0, line.texture->width(), line.texture->height()};
            // Whole pixels: glyphs drawn between pixels blur.
            cmd.x = std::round(x);
            cmd.y = std::round(y);
            cmd.w = w;
            cmd.h = float(line.texture->height());
            cmd.color = color;
            cmd.owner = creationIndex();
            context.list.commands.push_back(cmd);
        }
        y += step;
    }
}

void Text::Fields(FieldVisitor& f) {
    Graphic::Fields(f);
    f("text", text_);
    f("font", font_);
    f("fontSize", fontSize_);
    f("alignment", alignH_);
    f("verticalAlignment", alignV_);
    f("wrap", wrap_);
    f("lineSpacing", lineSpacing_);
    // The visitor works on the member directly, so a size of zero or less is raised to 1 here.
    SetFontSize(fontSize_);
}

}  // namespace engine
