#pragma once
// Which power-up a pickup carries. Only compared, to tell whether a pickup is
// the one already held; what it does is the weapon in its holder template.
#include <utility>

#include "Engine/Serialization/Fields.h"

enum class PowerUpId : int {
    Random = -2,
    None = -1,
    RedPotionPowerUp = 1,
    PurplePotionPowerUp = 2,
    BluePotionPowerUp = 3,
    FireBallPowerUp = 4,
    ThundersPowerUp = 5,
    StormPowerUp = 6,
    HeavyThunderPowerUp = 7,
    KnifePowerUp = 8,
    AxePowerUp = 9,
    IcePowerUp = 10,
    ShadowPowerUp = 11,
};

namespace engine {
template <>
struct EnumNames<PowerUpId> {
    static constexpr std::pair<int, const char*> values[] = {{-2, "Random"},
                                                             {-1, "None"},
                                                             {1, "RedPotionPowerUp"},
                                                             {2, "PurplePotionPowerUp"},
                                                             {3, "BluePotionPowerUp"},
                                                             {4, "FireBallPowerUp"},
                                                             {5, "ThundersPowerUp"},
                                                             {6, "StormPowerUp"},
                                                             {7, "HeavyThunderPowerUp"},
                                                             {8, "KnifePowerUp"},
                                                             {9, "AxePowerUp"},
                                                             {10, "IcePowerUp"},
                                                             {11, "ShadowPowerUp"}};
};
}  // namespace engine

// The value's name ("AxePowerUp"); "" for a value outside the list.
inline const char* PowerUpIdName(PowerUpId id) {
    for (const auto& [value, name] : engine::EnumNames<PowerUpId>::values)
        if (value == static_cast<int>(id)) return name;
    return "";
}
