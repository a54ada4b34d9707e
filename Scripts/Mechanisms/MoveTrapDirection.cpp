/*
 * Maps a direction to a vector of -1, 0 and 1 components that the caller scales by its speed.
 */
#include "Scripts/Mechanisms/MoveTrapDirection.h"

engine::Vec2 MoveTrapDirectionVector(MoveTrapDirection direction, engine::Vec2 previous) {
    switch (direction) {
        case MoveTrapDirection::Right:
            return {1, 0};
        case MoveTrapDirection::Left:
            return {-1, 0};
        case MoveTrapDirection::Up:
            return {0, 1};
        case MoveTrapDirection::Down:
            return {0, -1};
        case MoveTrapDirection::LeftUpDiagonal:
            // Diagonals are about 1.41 long, so at speed 10 a block covers about 14.1 units a
            // second.
            return {-1, 1};
        case MoveTrapDirection::RightUpDiagonal:
            return {1, 1};
        case MoveTrapDirection::LeftDownDiagonal:
            return {-1, -1};
        case MoveTrapDirection::RightDownDiagonal:
            return {1, -1};
    }
    return previous;
}
