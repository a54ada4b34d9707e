#pragma once
// A texture asset: RGBA pixels in memory, top row first. Backends upload it to
// the GPU (or the software canvas) on first draw and keep their copy by id.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Color32&) const = default;
};

// A plain pixel buffer (screenshots, generated art).
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4, rows top first

    Pixels() = default;
    Pixels(int w, int h, Color32 fill = {}) : width(w), height(h), rgba(static_cast<std::size_t>(w) * h * 4) {
        for (int i = 0; i < w * h; ++i) Set(i % w, i / w, fill);
    }
    Color32 At(int x, int y) const {
        const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    void Set(int x, int y, Color32 c) {
        std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        p[3] = c.a;
    }
    bool operator==(const Pixels&) const = default;
};

// PNG files through SDL_image. Errors name the file.
bool LoadPng(const std::string& path, Pixels& out, std::string& error);
bool SavePng(const Pixels& pixels, const std::string& path, std::string& error);

class Texture : public std::enable_shared_from_this<Texture> {
public:
    static std::shared_ptr<Texture> FromPixels(Pixels pixels, std::string name = "generated");
    // Null and `error` filled when the file is missing or not an image.
    static std::shared_ptr<Texture> Load(const std::string& path, std::string& error);

    std::uint64_t id() const { return id_; }
    const std::string& name() const { return name_; }
    int width() const { return pixels_.width; }
    int height() const { return pixels_.height; }
    const Pixels& pixels() const { return pixels_; }
    // Every texel of the rectangle (clipped to the texture) has alpha 255; false for an empty rectangle.
    bool IsOpaque(int x, int y, int w, int h) const;

private:
    Texture(Pixels pixels, std::string name);
    std::uint64_t id_;
    std::string name_;
    Pixels pixels_;
};

}  // namespace engine
