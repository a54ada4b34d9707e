#pragma once
// Told by a moving chain when the hero touches it: the chain's direction and speed.
#include <utility>

#include "Engine/Serialization/Fields.h"

enum class MovableChainType : int { Up = 0, Down = 1 };

namespace engine {
template <>
struct EnumNames<MovableChainType> {
    static constexpr std::pair<int, const char*> values[] = {{0, "Up"}, {1, "Down"}};
};
}  // namespace engine

class IMovableChain {
public:
    virtual ~IMovableChain() = default;
    virtual void TouchingMovableChain(MovableChainType movableChainType, float chainSpeed) = 0;
};
