/*
 * Turns atlas JSON into a table of named sprites cut from one texture. Parse fills a local sheet
 * entry by entry and returns it only once every entry has passed its checks, so a broken atlas
 * yields an error text and never a half-filled sheet. Find and names then only read that table.
 */
#include "Engine/Render/SpriteSheet.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {

// Numbers before a bad element are already in `out` when this returns false, so callers must drop
// the array on failure.
bool ReadNumbers(const nlohmann::json& j, std::size_t count, float* out) {
    if (!j.is_array() || j.size() != count) return false;
    for (std::size_t i = 0; i < count; ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}

}  // namespace

std::shared_ptr<const SpriteSheet> SpriteSheet::Parse(const std::string& atlasText, const std::string& file,
                                                      std::shared_ptr<const Texture> texture, std::string& error) {
    // The last argument turns exceptions off: malformed text comes back as a discarded value,
    // tested next.
    nlohmann::json doc = nlohmann::json::parse(atlasText, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = file + ": not a JSON object";
        return nullptr;
    }
    auto sheet = std::make_shared<SpriteSheet>();
    sheet->texture_ = texture;
    if (auto it = doc.find("pixelsPerUnit"); it != doc.end()) {
        if (!it->is_number() || it->get<float>() <= 0) {
            error = file + ": pixelsPerUnit must be a positive number";
            return nullptr;
        }
        sheet->pixelsPerUnit_ = it->get<float>();
    }
    auto sprites = doc.find("sprites");
    if (sprites == doc.end() || !sprites->is_object()) {
        error = file + ": missing \"sprites\" object";
        return nullptr;
    }
    for (auto& [name, entry] : sprites->items()) {
        const std::string where = file + ": sprite '" + name + "': ";
        if (!entry.is_object()) {
            error = where + "must be an object";
            return nullptr;
        }
        float r[4];
        if (!entry.contains("rect") || !ReadNumbers(entry["rect"], 4, r)) {
            error = where + "rect must be [x, y, w, h]";
            return nullptr;
        }
        // The casts drop fractions, so a width of 0.5 becomes 0 and is refused below.
        RectInt rect{static_cast<int>(r[0]), static_cast<int>(r[1]), static_cast<int>(r[2]), static_cast<int>(r[3])};
        // The far edges may touch the texture's border: 64 texels wide, x 48 with w 16 passes, x
        // 49 does not. `texture` is dereferenced here, so it must not be null once the atlas lists
        // a sprite.
        if (rect.w <= 0 || rect.h <= 0 || rect.x < 0 || rect.y < 0 || rect.x + rect.w > texture->width() ||
            rect.y + rect.h > texture->height()) {
            error = where + "rect lies outside the " + std::to_string(texture->width()) + "x" +
                    std::to_string(texture->height()) + " texture";
            return nullptr;
        }
        Vec2 pivot{0.5f, 0.5f};
        if (entry.contains("pivot")) {
            float p[2];
            if (!ReadNumbers(entry["pivot"], 2, p)) {
                error = where + "pivot must be [x, y]";
                return nullptr;
            }
            pivot = {p[0], p[1]};
        }
        // The sheet-wide value was read before this loop, so it can serve as the default here.
        float ppu = sheet->pixelsPerUnit_;
        if (auto it = entry.find("pixelsPerUnit"); it != entry.end()) {
            if (!it->is_number() || it->get<float>() <= 0) {
                error = where + "pixelsPerUnit must be a positive number";
                return nullptr;
            }
            ppu = it->get<float>();
        }
        sheet->sprites_[name] = Sprite::Create(texture, rect, pivot, ppu, name);
    }
    return sheet;
}

std::shared_ptr<const Sprite> SpriteSheet::Find(const std::string& name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : it->second;
}

// The map iterates in key order, which is plain text order: "idle_10" comes before "idle_2".
std::vector<std::string> SpriteSheet::names() const {
    std::vector<std::string> out;
    for (auto& [name, s] : sprites_) out.push_back(name);
    return out;
}

}  // namespace engine
