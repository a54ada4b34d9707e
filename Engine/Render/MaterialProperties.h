#pragma once
// Per-renderer shader values by name, as effects set them:
//   renderer->SetFloat("_FlashAmount", 0.8f); renderer->SetColor("_FlashColor", red);
// The drawing reads "_Color" (multiplies the renderer colour), "_FlashAmount",
// "_FlashColor" and the "_MainTex" offset (scrolls a tiled sprite, in tiles).
// Unknown names are kept and read back, so animations can drive any of them.
#include <map>
#include <string>
#include <string_view>

#include "Engine/Core/Math.h"

namespace engine {

class MaterialProperties {
public:
    void SetFloat(std::string_view name, float v) { floats_[std::string(name)] = v; }
    float GetFloat(std::string_view name, float fallback = 0) const {
        auto it = floats_.find(name);
        return it == floats_.end() ? fallback : it->second;
    }
    void SetColor(std::string_view name, Color c) { colors_[std::string(name)] = c; }
    Color GetColor(std::string_view name, Color fallback = Color::White()) const {
        auto it = colors_.find(name);
        return it == colors_.end() ? fallback : it->second;
    }
    void SetTextureOffset(std::string_view name, Vec2 o) { offsets_[std::string(name)] = o; }
    Vec2 GetTextureOffset(std::string_view name) const {
        auto it = offsets_.find(name);
        return it == offsets_.end() ? Vec2{} : it->second;
    }
    bool HasFloat(std::string_view name) const { return floats_.find(name) != floats_.end(); }
    bool HasColor(std::string_view name) const { return colors_.find(name) != colors_.end(); }

private:
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, Vec2, std::less<>> offsets_;
};

}  // namespace engine
