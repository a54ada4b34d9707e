#pragma once
// What one save file holds: a 32-bit int, a 32-bit float, a bool, or a scene.
#include <cstdint>
#include <string>
#include <variant>

#include "Scripts/Game/SceneId.h"

using SaveValue = std::variant<std::int32_t, float, bool, SceneId>;

// "int", "float", "bool", "scene".
const char* SaveValueKind(const SaveValue& value);
// "9", "12.5", "true", "Floor12" (a scene outside the catalogue as its number).
std::string SaveValueText(const SaveValue& value);
