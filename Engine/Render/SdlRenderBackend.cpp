// The two SDL backends share one drawing routine over an SDL_Renderer.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>

#include "Engine/Core/Log.h"
#include "Engine/Platform/SdlEvents.h"
#include "Engine/Render/HiddenQuads.h"
#include "Engine/Render/RenderBackend.h"

namespace engine {

namespace {

Uint8 ToByte(float v) { return ColorByte(v); }

SDL_Color ToSdl(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

// Draws a list as a few geometry calls: consecutive quads on the same texture and blending go to the
// renderer together, each vertex carrying its colour, so the drawing order is the list's exactly.
class SdlCanvas {
public:
    // `software`: the renderer draws on a memory surface; it takes turned sprites one by one (its
    // geometry path reads every axis-aligned quad as an unturned rectangle).
    SdlCanvas(SDL_Renderer* r, bool software) : renderer_(r), software_(software) {}
    ~SdlCanvas() {
        for (auto& [id, e] : textures_) Free(e);
        if (renderer_) SDL_DestroyRenderer(renderer_);
    }
    SDL_Renderer* renderer() const { return renderer_; }
    const RenderStats& stats() const { return stats_; }

    void Draw(const DrawList& list) {
        SDL_Renderer* r = renderer_;
        stats_ = {};
        stats_.commands = list.commands.size();
        SDL_RenderSetClipRect(r, nullptr);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        const SDL_Rect vp{list.viewport.x, list.viewport.y, list.viewport.w, list.viewport.h};
        // Under an opaque layer over a viewport without bars no pixel of the clear is seen: a
        // rasteriser without a GPU pays a screen of writes for it.
        const bool barless =
            vp.x <= 0 && vp.y <= 0 && vp.x + vp.w >= list.outputWidth && vp.y + vp.h >= list.outputHeight;
        if (!list.backgroundHidden || !barless) {
            SetDrawColor(list.bars);
            SDL_RenderClear(r);
        }
        if (!list.backgroundHidden) {
            SetDrawColor(list.background);
            SDL_RenderFillRect(r, &vp);
            ++stats_.calls;
        }
        SDL_RenderSetClipRect(r, &vp);
        bool clipped = true;
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        lastSource_ = nullptr;
        fillClip_ = list.viewport;
        hiddenQuads_.Find(list, hidden_);
        for (std::size_t i = 0; i < list.commands.size(); ++i) {
            const DrawCommand& c = list.commands[i];
            if (hidden_[i]) {
                ++stats_.hidden;
                continue;
            }
            if (c.overBars == clipped) {  // controls over the bars leave the picture's clip for a while
                Flush();
                clipped = !c.overBars;
                SDL_RenderSetClipRect(r, clipped ? &vp : nullptr);
                fillClip_ = clipped ? list.viewport : RectInt{0, 0, list.outputWidth, list.outputHeight};
            }
            if (!c.texture) {
                Queue(c, nullptr, SDL_BLENDMODE_BLEND, ToSdl(c.color));
                continue;
            }
            Entry* e = Find(*c.texture);
            const SDL_Color tint = ToSdl(c.color);
            if (const std::size_t taken = QueueTileBlock(list, i, *e, tint)) {
                i += taken - 1;
                continue;
            }
            // Opaque texels at full alpha replace what is under them: no blending to pay for.
            Queue(c, Upload(*e, *c.texture, false), ReplacesPixels(c) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND, tint);
            if (c.flashAmount > 0) {
                Color f = c.flashColor;
                f.a = f.a * c.color.a * c.flashAmount;
                Queue(c, Upload(*e, *c.texture, true), SDL_BLENDMODE_BLEND, ToSdl(f));
            }
        }
        Flush();
        SDL_RenderFlush(r);
        Prune();
    }

private:
    // A tile of a texture repeated in a grid, for blocks of that tile drawn side by side.
    struct Repeat {
        RectInt source;
        int columns = 0, rows = 0;
        SDL_Texture* texture = nullptr;
    };

    struct Entry {
        std::weak_ptr<const Texture> source;
        SDL_Texture* normal = nullptr;
        SDL_Texture* silhouette = nullptr;
        std::vector<Repeat> repeats;

        Repeat* FindRepeat(const RectInt& r) {
            for (Repeat& p : repeats)
                if (p.source.x == r.x && p.source.y == r.y && p.source.w == r.w && p.source.h == r.h) return &p;
            return nullptr;
        }
    };

    // Commands from `first` on that draw one tile side by side in whole rows, row after row (either
    // way across and either way up), nothing of them left out and nothing else between them: the
    // tiles of a tiled sprite, the runs of equal cells of a tile map.
    struct TileBlock {
        int columns = 1, rows = 1;
        float left = 0, top = 0, right = 0, bottom = 0;  // the quads' box
    };

    static bool SameTile(const DrawCommand& a, const DrawCommand& b) {
        const SDL_Color ca = ToSdl(a.color), cb = ToSdl(b.color);
        return b.texture == a.texture && b.angle == 0 && b.flashAmount <= 0 && b.w == a.w && b.h == a.h &&
               b.source.x == a.source.x && b.source.y == a.source.y && b.source.w == a.source.w &&
               b.source.h == a.source.h && b.flipX == a.flipX && b.flipY == a.flipY && b.overBars == a.overBars &&
               b.opaque == a.opaque && ca.r == cb.r && ca.g == cb.g && ca.b == cb.b && ca.a == cb.a;
    }

    static bool Near(float a, float b) { return std::fabs(a - b) <= 0.01f; }

    TileBlock FindTileBlock(const DrawList& list, std::size_t first) const {
        TileBlock block;
        const DrawCommand& c = list.commands[first];
        block.left = c.x, block.top = c.y, block.right = c.x + c.w, block.bottom = c.y + c.h;
        if (c.angle != 0 || c.flashAmount > 0 || c.w <= 0 || c.h <= 0 || c.source.w <= 0 || c.source.h <= 0)
            return block;
        // Room for a texture of the tile repeated over the output and a tile more.
        const int maxColumns = std::min(int(float(list.outputWidth) / c.w) + 2, kRepeatTexels / c.source.w);
        const int maxRows = std::min(int(float(list.outputHeight) / c.h) + 2, kRepeatTexels / c.source.h);
        auto tile = [&](std::size_t index) -> const DrawCommand* {
            if (index >= list.commands.size() || hidden_[index] || !SameTile(c, list.commands[index])) return nullptr;
            return &list.commands[index];
        };
        auto at = [&](std::size_t index, float x, float y) {
            const DrawCommand* d = tile(index);
            return d && Near(d->x, x) && Near(d->y, y);
        };
        // The way across comes from the second tile of the row, the way up from the first of the next.
        float stepX = c.w;
        if (const DrawCommand* d = tile(first + 1); d && Near(d->y, c.y) && Near(std::fabs(d->x - c.x), c.w))
            stepX = d->x - c.x;
        while (block.columns < maxColumns && at(first + std::size_t(block.columns), c.x + float(block.columns) * stepX, c.y))
            ++block.columns;
        const DrawCommand* below = tile(first + std::size_t(block.columns));
        if (!below || !Near(below->x, c.x) || !Near(std::fabs(below->y - c.y), c.h)) return Box(block, c, stepX, 0);
        const float stepY = below->y - c.y;
        while (block.rows < maxRows) {
            const std::size_t rowStart = first + std::size_t(block.columns * block.rows);
            const float y = c.y + float(block.rows) * stepY;
            bool whole = true;
            for (int k = 0; k < block.columns && whole; ++k) whole = at(rowStart + std::size_t(k), c.x + float(k) * stepX, y);
            if (!whole) break;
            ++block.rows;
        }
        return Box(block, c, stepX, stepY);
    }

    // The block's box from its first tile and its steps, each edge taken from the tile that has it.
    static TileBlock Box(TileBlock block, const DrawCommand& c, float stepX, float stepY) {
        const float farX = c.x + float(block.columns - 1) * stepX, farY = c.y + float(block.rows - 1) * stepY;
        block.left = std::min(c.x, farX), block.right = std::max(c.x, farX) + c.w;
        block.top = std::min(c.y, farY), block.bottom = std::max(c.y, farY) + c.h;
        return block;
    }

    void SetDrawColor(Color c) {
        SDL_SetRenderDrawColor(renderer_, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
    }

    // A block of one tile from command `first` on goes as one quad of a texture holding the tile
    // repeated: a rasteriser without a GPU pays for every triangle it sets up, and a sky of tiles is
    // hundreds of them. The commands it took, none when there is no block there.
    std::size_t QueueTileBlock(const DrawList& list, std::size_t first, Entry& e, SDL_Color tint) {
        const DrawCommand& c = list.commands[first];
        const TileBlock block = FindTileBlock(list, first);
        const int tiles = block.columns * block.rows;
        if (tiles < 2) return 0;
        const Repeat* repeat = UploadRepeat(e, *c.texture, c.source, block);
        if (!repeat) return 0;
        DrawCommand merged = c;
        merged.x = block.left, merged.y = block.top;
        merged.w = block.right - block.left, merged.h = block.bottom - block.top;
        const Frame frame{c.source.w * repeat->columns, c.source.h * repeat->rows,
                          RectInt{0, 0, c.source.w * block.columns, c.source.h * block.rows}};
        Queue(merged, repeat->texture, frame, ReplacesPixels(c) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND, tint);
        return std::size_t(tiles);
    }

    // The texels a quad samples: its rectangle in a texture of that size.
    struct Frame {
        int width = 0, height = 0;
        RectInt source;
    };

    // Adds one quad to the batch, sending the batch first when it draws with another texture or blending.
    void Queue(const DrawCommand& c, SDL_Texture* tex, SDL_BlendMode blend, SDL_Color tint) {
        if (c.texture && !tex) return;
        Frame frame;
        if (c.texture) frame = {c.texture->width(), c.texture->height(), c.source};
        Queue(c, tex, frame, blend, tint);
    }

    void Queue(const DrawCommand& c, SDL_Texture* tex, const Frame& frame, SDL_BlendMode blend, SDL_Color tint) {
        // Opaque texels blended give the same pixels: an opaque quad among blended ones on its texture
        // (a skin's solid middle between its corners) joins their run rather than breaking it.
        if (blend == SDL_BLENDMODE_NONE && tex == batchTexture_ && batchBlend_ == SDL_BLENDMODE_BLEND && !vertices_.empty())
            blend = SDL_BLENDMODE_BLEND;
        if (tex != batchTexture_ || blend != batchBlend_) Flush();
        if (tex && c.angle != 0 && software_) {
            CopyTurned(c, tex, blend, tint);
            return;
        }
        batchTexture_ = tex;
        batchBlend_ = blend;
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        if (tex) {
            // Each texel edge a hair towards the far side of the quad (0 and 1 stay exact): a renderer
            // that turns the quad back into a texel rectangle then truncates to the right texel.
            const float tw = static_cast<float>(frame.width), th = static_cast<float>(frame.height);
            const RectInt& src = frame.source;
            auto at = [](int texel, float size, float bias) {
                return std::clamp((static_cast<float>(texel) + bias) / size, 0.0f, 1.0f);
            };
            constexpr float kHair = 1.0f / 256;
            const int sx0 = c.flipX ? src.x + src.w : src.x, sx1 = c.flipX ? src.x : src.x + src.w;
            const int sy0 = c.flipY ? src.y + src.h : src.y, sy1 = c.flipY ? src.y : src.y + src.h;
            u0 = at(sx0, tw, kHair), u1 = at(sx1, tw, c.flipX ? -kHair : kHair);
            v0 = at(sy0, th, kHair), v1 = at(sy1, th, c.flipY ? -kHair : kHair);
        }
        SDL_FPoint p[4];  // top-left, top-right, bottom-right, bottom-left
        if (!tex || c.angle == 0) {
            float x0 = c.x, y0 = c.y, x1 = c.x + c.w, y1 = c.y + c.h;
            if (tex) {
                x0 = WholePixel(x0), y0 = WholePixel(y0), x1 = WholePixel(x1), y1 = WholePixel(y1);
                if (x1 <= x0 || y1 <= y0) return;
            }
            p[0] = {x0, y0}, p[1] = {x1, y0}, p[2] = {x1, y1}, p[3] = {x0, y1};
        } else {
            const float cx = c.x + c.pivotX, cy = c.y + c.pivotY;
            const float rad = c.angle * kDeg2Rad, cs = std::cos(rad), sn = std::sin(rad);
            const float xs[4] = {c.x, c.x + c.w, c.x + c.w, c.x}, ys[4] = {c.y, c.y, c.y + c.h, c.y + c.h};
            for (int i = 0; i < 4; ++i) {
                const float dx = xs[i] - cx, dy = ys[i] - cy;
                p[i] = {cx + dx * cs - dy * sn, cy + dx * sn + dy * cs};
            }
        }
        const int base = static_cast<int>(vertices_.size());
        vertices_.push_back({p[0], tint, {u0, v0}});
        vertices_.push_back({p[1], tint, {u1, v0}});
        vertices_.push_back({p[2], tint, {u1, v1}});
        vertices_.push_back({p[3], tint, {u0, v1}});
        for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
        ++stats_.quads;
        CountFill(p, blend);
    }

    void CopyTurned(const DrawCommand& c, SDL_Texture* tex, SDL_BlendMode blend, SDL_Color tint) {
        Flush();
        SDL_SetTextureBlendMode(tex, blend);
        SDL_SetTextureColorMod(tex, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(tex, tint.a);
        const SDL_Rect src{c.source.x, c.source.y, c.source.w, c.source.h};
        const int flip = (c.flipX ? SDL_FLIP_HORIZONTAL : 0) | (c.flipY ? SDL_FLIP_VERTICAL : 0);
        const SDL_FRect dst{c.x, c.y, c.w, c.h};
        const SDL_FPoint centre{c.pivotX, c.pivotY};
        SDL_RenderCopyExF(renderer_, tex, &src, &dst, c.angle, &centre, static_cast<SDL_RendererFlip>(flip));
        const float rad = c.angle * kDeg2Rad, cs = std::cos(rad), sn = std::sin(rad);
        const float cx = c.x + c.pivotX, cy = c.y + c.pivotY;
        const float xs[4] = {c.x, c.x + c.w, c.x + c.w, c.x}, ys[4] = {c.y, c.y, c.y + c.h, c.y + c.h};
        SDL_FPoint p[4];
        for (int i = 0; i < 4; ++i)
            p[i] = {cx + (xs[i] - cx) * cs - (ys[i] - cy) * sn, cy + (xs[i] - cx) * sn + (ys[i] - cy) * cs};
        CountFill(p, blend);
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
        ++stats_.quads;
        ++stats_.calls;
    }

    // The pixels a quad's box takes in within its clip (the viewport, or the output over the bars),
    // by how they are filled.
    void CountFill(const SDL_FPoint (&p)[4], SDL_BlendMode blend) {
        float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
        for (const SDL_FPoint& q : p) {
            x0 = std::min(x0, q.x), x1 = std::max(x1, q.x);
            y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
        }
        const float w = std::min(x1, float(fillClip_.x + fillClip_.w)) - std::max(x0, float(fillClip_.x));
        const float h = std::min(y1, float(fillClip_.y + fillClip_.h)) - std::max(y0, float(fillClip_.y));
        if (w <= 0 || h <= 0) return;
        (blend == SDL_BLENDMODE_NONE ? stats_.opaqueFill : stats_.blendedFill) += double(w) * double(h);
    }

    void Flush() {
        if (vertices_.empty()) return;
        if (batchTexture_) SDL_SetTextureBlendMode(batchTexture_, batchBlend_);
        else SDL_SetRenderDrawBlendMode(renderer_, batchBlend_);
        if (SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(), static_cast<int>(vertices_.size()),
                               indices_.data(), static_cast<int>(indices_.size())) < 0)
            ReportGeometryError();
        ++stats_.calls;
        vertices_.clear();
        indices_.clear();
    }

    void ReportGeometryError() {
        if (reportedGeometry_) return;
        reportedGeometry_ = true;
        Log::Error(std::string("the renderer refused a batch of sprites: ") + SDL_GetError());
    }

    // The cache entry of a texture; runs of commands on one texture look it up once.
    Entry* Find(const Texture& t) {
        if (&t == lastSource_) return lastEntry_;
        Entry& e = textures_[t.id()];
        if (e.source.expired()) e.source = t.weak_from_this();
        lastSource_ = &t;
        lastEntry_ = &e;
        return &e;
    }

    SDL_Texture* Upload(Entry& e, const Texture& t, bool silhouette) {
        SDL_Texture*& slot = silhouette ? e.silhouette : e.normal;
        if (slot) return slot;
        slot = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, t.width(), t.height());
        if (!slot) {
            Log::Error("cannot make a texture for '" + t.name() + "': " + SDL_GetError());
            return nullptr;
        }
        const Pixels& p = t.pixels();
        if (silhouette) {
            // White with the sprite's alpha: colour modulation then paints it in the flash colour.
            std::vector<std::uint8_t> white(p.rgba);
            for (std::size_t i = 0; i < white.size(); i += 4) white[i] = white[i + 1] = white[i + 2] = 255;
            SDL_UpdateTexture(slot, nullptr, white.data(), p.width * 4);
        } else {
            SDL_UpdateTexture(slot, nullptr, p.rgba.data(), p.width * 4);
        }
        SDL_SetTextureBlendMode(slot, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(slot, SDL_ScaleModeNearest);
        return slot;
    }

    // The texture of `source` repeated in a grid of at least the block's size, made or grown on first use.
    const Repeat* UploadRepeat(Entry& e, const Texture& t, const RectInt& source, const TileBlock& block) {
        Repeat* p = e.FindRepeat(source);
        if (p && p->columns >= block.columns && p->rows >= block.rows) return p->texture ? p : nullptr;
        if (!p) p = &e.repeats.emplace_back(Repeat{source, 0, 0, nullptr});
        if (p->texture) {
            Flush();  // the batch may still draw with the smaller one
            SDL_DestroyTexture(p->texture);
        }
        p->texture = nullptr;
        p->columns = std::max(p->columns, block.columns);
        p->rows = std::max(p->rows, block.rows);
        const Pixels& px = t.pixels();
        if (source.x < 0 || source.y < 0 || source.x + source.w > px.width || source.y + source.h > px.height)
            return nullptr;
        const int w = source.w * p->columns, h = source.h * p->rows;
        std::vector<std::uint8_t> grid(static_cast<std::size_t>(w) * h * 4);
        for (int y = 0; y < h; ++y) {
            const std::uint8_t* from = &px.rgba[(static_cast<std::size_t>(source.y + y % source.h) * px.width + source.x) * 4];
            for (int x = 0; x < p->columns; ++x)
                std::memcpy(&grid[(static_cast<std::size_t>(y) * w + std::size_t(x) * source.w) * 4], from,
                            std::size_t(source.w) * 4);
        }
        p->texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!p->texture) return nullptr;
        SDL_UpdateTexture(p->texture, nullptr, grid.data(), w * 4);
        SDL_SetTextureBlendMode(p->texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(p->texture, SDL_ScaleModeNearest);
        return p;
    }

    void Prune() {
        lastSource_ = nullptr;
        for (auto it = textures_.begin(); it != textures_.end();) {
            if (it->second.source.expired()) {
                Free(it->second);
                it = textures_.erase(it);
            } else {
                ++it;
            }
        }
    }

    static void Free(Entry& e) {
        if (e.normal) SDL_DestroyTexture(e.normal);
        if (e.silhouette) SDL_DestroyTexture(e.silhouette);
        e.normal = e.silhouette = nullptr;
        for (Repeat& p : e.repeats)
            if (p.texture) SDL_DestroyTexture(p.texture);
        e.repeats.clear();
    }

    static constexpr int kRepeatTexels = 2048;  // the largest side of a repeated tile's texture

    SDL_Renderer* renderer_;
    bool software_;
    std::unordered_map<std::uint64_t, Entry> textures_;
    const Texture* lastSource_ = nullptr;
    Entry* lastEntry_ = nullptr;
    SDL_Texture* batchTexture_ = nullptr;
    SDL_BlendMode batchBlend_ = SDL_BLENDMODE_BLEND;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    RenderStats stats_;
    RectInt fillClip_;
    HiddenQuads hiddenQuads_;
    std::vector<char> hidden_;
    bool reportedGeometry_ = false;
};

class SoftwareBackend final : public RenderBackend {
public:
    SoftwareBackend(SDL_Surface* surface, SDL_Renderer* r)
        : surface_(surface), canvas_(std::make_unique<SdlCanvas>(r, true)) {}
    ~SoftwareBackend() override {
        // The renderer goes before the surface it draws on.
        canvas_.reset();
        SDL_FreeSurface(surface_);
    }
    int width() const override { return surface_->w; }
    int height() const override { return surface_->h; }
    void Draw(const DrawList& list) override { canvas_->Draw(list); }
    const RenderStats& stats() const override { return canvas_->stats(); }
    bool Capture(Pixels& out) override {
        out.width = surface_->w;
        out.height = surface_->h;
        out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
        SDL_LockSurface(surface_);
        for (int y = 0; y < out.height; ++y)
            std::memcpy(
                &out.rgba[static_cast<std::size_t>(y) * out.width * 4],
                static_cast<const std::uint8_t*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch,
                static_cast<std::size_t>(out.width) * 4);
        SDL_UnlockSurface(surface_);
        return true;
    }

private:
    SDL_Surface* surface_;
    std::unique_ptr<SdlCanvas> canvas_;
};

class WindowBackend final : public RenderBackend {
public:
    WindowBackend(SDL_Renderer* r, bool software) : canvas_(r, software) {}
    int width() const override {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(canvas_.renderer(), &w, &h);
        return w;
    }
    int height() const override {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(canvas_.renderer(), &w, &h);
        return h;
    }
    void Draw(const DrawList& list) override {
        canvas_.Draw(list);
        SDL_RenderPresent(canvas_.renderer());
    }
    const RenderStats& stats() const override { return canvas_.stats(); }
    // The back buffer is gone after presenting; the render system replays the frame instead.
    bool Capture(Pixels&) override { return false; }

private:
    SdlCanvas canvas_;
};

}  // namespace

std::unique_ptr<RenderBackend> MakeSoftwareBackend(int width, int height, std::string& error) {
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        error = std::string("cannot make the software canvas: ") + SDL_GetError();
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    if (!r) {
        error = std::string("cannot make the software renderer: ") + SDL_GetError();
        SDL_FreeSurface(s);
        return nullptr;
    }
    return std::make_unique<SoftwareBackend>(s, r);
}

namespace {

// Without a GPU, Mesa's software rasteriser draws the window with a thread per core. For a 2D picture
// of a screen or two that is more waking than drawing: at 1280x720 its fifteen threads here took 1.4
// times the processor time of one for the same frames. About one thread per 1280x720 of the desktop
// keeps the fill of a full-screen window within a frame; a player's own LP_NUM_THREADS stands. Read
// once, when the renderer first loads OpenGL; other drivers ignore it.
void SuggestRasteriserThreads(SDL_Window* window) {
    if (SDL_getenv("LP_NUM_THREADS")) return;
    double pixels = 1280.0 * 720.0;
    SDL_DisplayMode desktop{};
    if (SDL_GetDesktopDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(window)), &desktop) == 0)
        pixels = double(desktop.w) * double(desktop.h);
    const int screens = static_cast<int>(std::ceil(pixels / (1280.0 * 720.0)));
    const int threads = std::clamp(screens, 1, std::max(1, SDL_GetCPUCount()));
    SDL_setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 0);
}

}  // namespace

std::unique_ptr<RenderBackend> MakeWindowBackend(Window& window, bool vsync, std::string& error) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    // A driver named in SDL_RENDER_DRIVER would otherwise draw call by call.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SuggestRasteriserThreads(NativeWindow(window));
    // Sprites are drawn in order and never depth-tested, so the window needs no depth or stencil buffer
    // (SDL asks for 16 bits of depth unless told otherwise). Without one, Mesa's software rasteriser
    // fills axis-aligned quads as rectangles instead of as triangles with a buffer beside them: a
    // windowed frame took a fifth to a quarter less processor time. Read when the renderer makes the
    // window's OpenGL (or GLES) surface; other renderers ignore it.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    SDL_Renderer* r = SDL_CreateRenderer(NativeWindow(window), -1, flags);
    // No GPU (or a dummy video driver): the window's own software renderer still works.
    if (!r) r = SDL_CreateRenderer(NativeWindow(window), -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
        error = std::string("cannot make the window's renderer: ") + SDL_GetError();
        return nullptr;
    }
    SDL_RendererInfo info{};
    const bool software = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    return std::make_unique<WindowBackend>(r, software);
}

}  // namespace engine
