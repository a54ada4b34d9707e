/*
 * Moves RGBA images between PNG files, Pixels buffers and Texture objects. Texture::Load decodes
 * with LoadPng and hands the buffer to FromPixels, where the new texture takes the next id from a
 * shared counter.
 */
#include "Engine/Render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace engine {

namespace {
// Starts at 1, so the first texture does not get id 0; being atomic, it gives distinct ids to
// textures made on different threads.
std::atomic<std::uint64_t> g_nextTextureId{1};
}

// `out` is written only after both decoding and conversion have succeeded.
bool LoadPng(const std::string& path, Pixels& out, std::string& error) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        error = "cannot read image '" + path + "': " + IMG_GetError();
        return false;
    }
    // RGBA32 means the bytes lie in memory as R, G, B, A on any byte order, which is the layout of
    // Pixels.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        error = "cannot convert image '" + path + "': " + SDL_GetError();
        return false;
    }
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    // Row by row, because a surface's pitch may include padding while Pixels rows are packed: 3
    // texels take exactly 12 bytes.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&out.rgba[static_cast<std::size_t>(y) * rgba->w * 4],
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

// The surface borrows the caller's buffer instead of copying it, so `rgba` must hold width *
// height * 4 bytes; freeing the surface leaves the buffer alone.
bool SavePng(const Pixels& pixels, const std::string& path, std::string& error) {
    if (pixels.width <= 0 || pixels.height <= 0) {
        error = "cannot write '" + path + "': the image is empty";
        return false;
    }
    // SDL only reads through this pointer while saving.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels.rgba.data()), pixels.width,
                                                        pixels.height, 32, pixels.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        error = "cannot write '" + path + "': " + SDL_GetError();
        return false;
    }
    int rc = IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    if (rc != 0) {
        error = "cannot write '" + path + "': " + IMG_GetError();
        return false;
    }
    return true;
}

Texture::Texture(Pixels pixels, std::string name)
    : id_(g_nextTextureId++), name_(std::move(name)), pixels_(std::move(pixels)) {}

// The far edges are exclusive: x 60 with width 10 on a 64-wide texture tests columns 60 to 63. The
// scan stops at the first texel whose alpha is not 255.
bool Texture::IsOpaque(int rx, int ry, int rw, int rh) const {
    const int x0 = std::max(rx, 0), y0 = std::max(ry, 0);
    const int x1 = std::min(rx + rw, pixels_.width), y1 = std::min(ry + rh, pixels_.height);
    if (x1 <= x0 || y1 <= y0) return false;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (pixels_.rgba[(static_cast<std::size_t>(y) * pixels_.width + x) * 4 + 3] != 255) return false;
    return true;
}

std::shared_ptr<Texture> Texture::FromPixels(Pixels pixels, std::string name) {
    // The constructor is private, so std::make_shared could not call it.
    return std::shared_ptr<Texture>(new Texture(std::move(pixels), std::move(name)));
}

std::shared_ptr<Texture> Texture::Load(const std::string& path, std::string& error) {
    Pixels p;
    if (!LoadPng(path, p, error)) return nullptr;
    return FromPixels(std::move(p), path);
}

}  // namespace engine
