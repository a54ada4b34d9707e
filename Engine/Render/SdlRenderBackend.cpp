// The two SDL backends share one drawing routine over an SDL_Renderer.
#include <SDL.h>

#include <cmath>
#include <cstring>
#include <unordered_map>

#include "Engine/Core/Log.h"
#include "Engine/Platform/SdlEvents.h"
#include "Engine/Render/RenderBackend.h"

namespace engine {

namespace {

Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); }

class SdlCanvas {
public:
    explicit SdlCanvas(SDL_Renderer* r) : renderer_(r) {}
    ~SdlCanvas() {
        for (auto& [id, e] : textures_) Free(e);
        if (renderer_) SDL_DestroyRenderer(renderer_);
    }
    SDL_Renderer* renderer() const { return renderer_; }

    void Draw(const DrawList& list) {
        SDL_Renderer* r = renderer_;
        SDL_RenderSetClipRect(r, nullptr);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SetDrawColor(list.bars);
        SDL_RenderClear(r);
        const SDL_Rect vp{list.viewport.x, list.viewport.y, list.viewport.w, list.viewport.h};
        SetDrawColor(list.background);
        SDL_RenderFillRect(r, &vp);
        SDL_RenderSetClipRect(r, &vp);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        for (const DrawCommand& c : list.commands) {
            if (!c.texture) {
                SetDrawColor(c.color);
                const SDL_FRect rect{c.x, c.y, c.w, c.h};
                SDL_RenderFillRectF(r, &rect);
                continue;
            }
            Copy(c, Upload(c.texture, false), c.color);
            if (c.flashAmount > 0) {
                Color f = c.flashColor;
                f.a = f.a * c.color.a * c.flashAmount;
                Copy(c, Upload(c.texture, true), f);
            }
        }
        SDL_RenderFlush(r);
        Prune();
    }

private:
    struct Entry {
        std::weak_ptr<const Texture> source;
        SDL_Texture* normal = nullptr;
        SDL_Texture* silhouette = nullptr;
    };

    void SetDrawColor(Color c) {
        SDL_SetRenderDrawColor(renderer_, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
    }

    void Copy(const DrawCommand& c, SDL_Texture* tex, Color tint) {
        if (!tex) return;
        SDL_SetTextureColorMod(tex, ToByte(tint.r), ToByte(tint.g), ToByte(tint.b));
        SDL_SetTextureAlphaMod(tex, ToByte(tint.a));
        const SDL_Rect src{c.source.x, c.source.y, c.source.w, c.source.h};
        const int flip = (c.flipX ? SDL_FLIP_HORIZONTAL : 0) | (c.flipY ? SDL_FLIP_VERTICAL : 0);
        if (c.angle == 0) {
            // Whole pixels for unrotated sprites: edges land the same way every frame.
            const int x0 = static_cast<int>(std::lround(c.x)), y0 = static_cast<int>(std::lround(c.y));
            const int x1 = static_cast<int>(std::lround(c.x + c.w)), y1 = static_cast<int>(std::lround(c.y + c.h));
            if (x1 <= x0 || y1 <= y0) return;
            const SDL_Rect dst{x0, y0, x1 - x0, y1 - y0};
            SDL_RenderCopyEx(renderer_, tex, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
        } else {
            const SDL_FRect dst{c.x, c.y, c.w, c.h};
            const SDL_FPoint centre{c.pivotX, c.pivotY};
            SDL_RenderCopyExF(renderer_, tex, &src, &dst, c.angle, &centre, static_cast<SDL_RendererFlip>(flip));
        }
    }

    SDL_Texture* Upload(const std::shared_ptr<const Texture>& t, bool silhouette) {
        Entry& e = textures_[t->id()];
        if (e.source.expired()) e.source = t;
        SDL_Texture*& slot = silhouette ? e.silhouette : e.normal;
        if (slot) return slot;
        slot = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, t->width(), t->height());
        if (!slot) {
            Log::Error("cannot make a texture for '" + t->name() + "': " + SDL_GetError());
            return nullptr;
        }
        const Pixels& p = t->pixels();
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

    void Prune() {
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
    }

    SDL_Renderer* renderer_;
    std::unordered_map<std::uint64_t, Entry> textures_;
};

class SoftwareBackend final : public RenderBackend {
public:
    SoftwareBackend(SDL_Surface* surface, SDL_Renderer* r)
        : surface_(surface), canvas_(std::make_unique<SdlCanvas>(r)) {}
    ~SoftwareBackend() override {
        // The renderer goes before the surface it draws on.
        canvas_.reset();
        SDL_FreeSurface(surface_);
    }
    int width() const override { return surface_->w; }
    int height() const override { return surface_->h; }
    void Draw(const DrawList& list) override { canvas_->Draw(list); }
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
    explicit WindowBackend(SDL_Renderer* r) : canvas_(r) {}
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

std::unique_ptr<RenderBackend> MakeWindowBackend(Window& window, bool vsync, std::string& error) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    SDL_Renderer* r = SDL_CreateRenderer(NativeWindow(window), -1, flags);
    // No GPU (or a dummy video driver): the window's own software renderer still works.
    if (!r) r = SDL_CreateRenderer(NativeWindow(window), -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
        error = std::string("cannot make the window's renderer: ") + SDL_GetError();
        return nullptr;
    }
    return std::make_unique<WindowBackend>(r);
}

}  // namespace engine
