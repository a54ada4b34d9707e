/*
 * Ties each achievement to a number and to the text held for it in EnumNames; the two lists must
 * change together.
 */
#pragma once
// The four achievements, as places in an unlocker's list of identifiers.
#include <utility>

#include "Engine/Serialization/Fields.h"

// AchievementUnlocker uses the number as an index into its achievements, so renumbering makes a
// trigger unlock a different one.
enum class AchievementId : int {
    achievement_el_gigante = 0,
    achievement_quellinos_al_ataque = 1,
    achievement_manitas_de_fuego = 2,
    achievement_increible_habilidad = 3,
};

namespace engine {
template <>
struct EnumNames<AchievementId> {
    static constexpr std::pair<int, const char*> values[] = {{0, "achievement_el_gigante"},
                                                             {1, "achievement_quellinos_al_ataque"},
                                                             {2, "achievement_manitas_de_fuego"},
                                                             {3, "achievement_increible_habilidad"}};
};
}  // namespace engine
