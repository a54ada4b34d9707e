#pragma once
// Project-wide physics settings: layer names, which layers collide with which, and gravity.
// Set in code or read from a JSON file such as Assets/Settings/Physics.json:
//
//     {
//       "gravity": [0, -9.81],
//       "layers": {"Default": 0, "Ground": 8, "Hero": 9, "Coin": 10},   // or an array of 32 names
//       "ignore": [["Hero", "Coin"]],                                   // pairs that pass through
//       "matrix": {"Coin": ["Hero"]}                                    // a row: the only layers it meets
//     }
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "Engine/Core/Math.h"

namespace engine {

class PhysicsSettings {
public:
    static constexpr int kLayerCount = 32;
    static constexpr std::uint32_t kAllLayers = 0xffffffffu;

    PhysicsSettings();

    // The settings every new physics world starts from; the game loads its file into these at start-up.
    static PhysicsSettings& project();

    Vec2 gravity{0, -9.81f};

    // "" for an unnamed layer or one outside 0..31.
    const std::string& LayerToName(int layer) const;
    // -1 when no layer has this name.
    int NameToLayer(std::string_view name) const;
    void SetLayerName(int layer, std::string name);

    // The matrix is symmetric: setting (a, b) sets (b, a) too.
    void SetCollision(int a, int b, bool collide);
    bool Collides(int a, int b) const {
        return a >= 0 && a < kLayerCount && b >= 0 && b < kLayerCount && ((matrix_[a] >> b) & 1u);
    }
    // Every layer that `layer` collides with, as a mask.
    std::uint32_t CollisionMask(int layer) const { return layer >= 0 && layer < kLayerCount ? matrix_[layer] : 0; }

    // Reads a settings document. On any error nothing changes, the error is logged naming `source`,
    // and the call returns false.
    bool LoadText(std::string_view text, const std::string& source);
    bool LoadFile(const std::string& path);

private:
    std::array<std::string, kLayerCount> names_;
    std::array<std::uint32_t, kLayerCount> matrix_;
};

}  // namespace engine
