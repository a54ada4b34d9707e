#pragma once
// Where a blood splat is drawn: over the play (the default) or behind it.
#include <utility>

#include "Engine/Serialization/Fields.h"

enum class SplatLocation : int { Foreground = 0, Background = 1 };

namespace engine {
template <>
struct EnumNames<SplatLocation> {
    static constexpr std::pair<int, const char*> values[] = {{0, "Foreground"}, {1, "Background"}};
};
}  // namespace engine
