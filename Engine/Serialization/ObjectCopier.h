#pragma once
// Copies a live object tree. The copy takes the original's current field
// values; references to objects inside the tree point at the copies, references
// to anything outside still point at the same targets.
#include "Engine/Core/World.h"

namespace engine {

// Builds the copy under `parent` (null: as a root). Call inside a construction so
// the creation calls run after it. Null, with the reason logged, on failure.
Object* CopyObjectTree(World& world, Object& original, Object* parent);

}  // namespace engine
