/*
 * Emits the draw commands for an image: one for a plain rect or a simple sprite, up to nine for a
 * sliced one. Draw fills a command with the rect, colour and owner, adds the sprite's texture and
 * source, and DrawSliced copies that command for each cell, changing only the source, the
 * position, the size and the opaque flag.
 */
#include "Engine/UI/Image.h"

#include <algorithm>

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Object.h"

ENGINE_REGISTER_COMPONENT(engine::Image, "Image")

namespace engine {

bool Image::SetSprite(const std::string& path) {
    // Loaded into a local first, so sprite_ is replaced only once the outcome is known. An
    // override sprite is left alone and keeps showing either way.
    SpriteRef ref(path);
    std::string error;
    if (!ref.Load(error)) {
        Log::Error("'" + gameObject().path() + "' Image: " + error);
        sprite_.Set(nullptr);
        return false;
    }
    sprite_ = std::move(ref);
    return true;
}

void Image::SetBorder(float left, float bottom, float right, float top) {
    borderLeft_ = std::max(0.0f, left);
    borderBottom_ = std::max(0.0f, bottom);
    borderRight_ = std::max(0.0f, right);
    borderTop_ = std::max(0.0f, top);
}

void Image::Draw(const UIDrawContext& context) const {
    const UIRect& r = context.pixelRect;
    if (r.width <= 0 || r.height <= 0) return;
    DrawCommand cmd;
    cmd.x = r.x;
    cmd.y = r.y;
    cmd.w = r.width;
    cmd.h = r.height;
    cmd.color = DrawColor(context.alpha);
    cmd.owner = creationIndex();
    if (cmd.color.a <= 0) return;
    const Sprite* s = activeSprite().get();
    if (!s || !s->texture || s->rect.w <= 0 || s->rect.h <= 0) {
        context.list.commands.push_back(cmd);  // no sprite: a plain coloured rect
        return;
    }
    cmd.texture = context.list.Hold(s->texture);
    cmd.source = s->rect;
    cmd.opaque = s->opaque;
    // Borders are never negative, so a sum of 0 means there is nothing to slice and the single
    // quad below will do.
    if (type_ == ImageType::Sliced && borderLeft_ + borderRight_ + borderTop_ + borderBottom_ > 0) {
        DrawSliced(context, *s, cmd);
        return;
    }
    context.list.commands.push_back(cmd);
}

void Image::DrawSliced(const UIDrawContext& context, const Sprite& s, const DrawCommand& base) const {
    const UIRect& r = context.pixelRect;
    // Texel borders, never past the sprite's middle.
    const float tl = std::min(borderLeft_, float(s.rect.w)), tr = std::min(borderRight_, s.rect.w - tl);
    // The first border wins and the second gets what is left: on a sprite 10 texels high, borders
    // of 8 and 8 become 8 and 2, so the source cells never overlap.
    const float tt = std::min(borderTop_, float(s.rect.h)), tb = std::min(borderBottom_, s.rect.h - tt);
    // The same borders on screen; a rect too small for them shrinks them evenly.
    const float k = pixelsPerUnitMultiplier_ * context.pixelsPerUnit;
    float pl = tl * k, pr = tr * k, pt = tt * k, pb = tb * k;
    // Both sides take the same factor, which keeps their proportion: 30 and 10 pixels in a rect 20
    // wide give f = 0.5, so 15 and 5, and the middle column has no width left.
    if (pl + pr > r.width) {
        const float f = r.width / (pl + pr);
        pl *= f;
        pr *= f;
    }
    if (pt + pb > r.height) {
        const float f = r.height / (pt + pb);
        pt *= f;
        pb *= f;
    }
    // Four cut positions per axis bound three cells. A sprite at x 10, 32 wide with borders of 8,
    // is cut at 10, 18, 34 and 42. Source cuts are whole texels, so a border's fraction is dropped
    // here but still counts in the screen size.
    const int sx[4] = {s.rect.x, s.rect.x + int(tl), s.rect.x + s.rect.w - int(tr), s.rect.x + s.rect.w};
    const int sy[4] = {s.rect.y, s.rect.y + int(tt), s.rect.y + s.rect.h - int(tb), s.rect.y + s.rect.h};
    const float dx[4] = {r.x, r.x + pl, r.x + r.width - pr, r.x + r.width};
    const float dy[4] = {r.y, r.y + pt, r.y + r.height - pb, r.y + r.height};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const int sw = sx[col + 1] - sx[col], sh = sy[row + 1] - sy[row];
            const float w = dx[col + 1] - dx[col], h = dy[row + 1] - dy[row];
            // A zero border or a middle squeezed to nothing leaves an empty cell, which draws
            // nothing.
            if (sw <= 0 || sh <= 0 || w <= 0 || h <= 0) continue;
            DrawCommand cell = base;
            cell.source = {sx[col], sy[row], sw, sh};
            // A skin's middle is often solid where its corners are not: drawn without blending, and
            // what it covers is left out.
            cell.opaque = base.opaque || s.texture->IsOpaque(sx[col], sy[row], sw, sh);
            cell.x = dx[col];
            cell.y = dy[row];
            cell.w = w;
            cell.h = h;
            context.list.commands.push_back(cell);
        }
}

void Image::Fields(FieldVisitor& f) {
    Graphic::Fields(f);
    f("sprite", sprite_);
    f("type", type_);
    f("borderLeft", borderLeft_);
    f("borderBottom", borderBottom_);
    f("borderRight", borderRight_);
    f("borderTop", borderTop_);
    f("pixelsPerUnitMultiplier", pixelsPerUnitMultiplier_);
    // The visitor is handed the members themselves, past the setters, so the values go through
    // them here: negative borders become 0 and a multiplier that is not positive becomes 1.
    SetBorder(borderLeft_, borderBottom_, borderRight_, borderTop_);
    SetPixelsPerUnitMultiplier(pixelsPerUnitMultiplier_);
}

}  // namespace engine
