#pragma once
// What one save file holds: a 32-bit int, a 32-bit float, a bool, a scene, or
// one of the records a saved scene object keeps (HeroData, SceneData, DoorData,
// SerializableVector3).
#include <cstdint>
#include <string>
#include <variant>

#include "Scripts/Game/SceneId.h"
#include "Scripts/Persistence/DoorData.h"
#include "Scripts/Persistence/HeroData.h"
#include "Scripts/Persistence/SceneData.h"
#include "Scripts/Persistence/SerializableVector3.h"

using SaveValue = std::variant<std::int32_t, float, bool, SceneId, HeroData, SceneData, DoorData, SerializableVector3>;

// "int", "float", "bool", "scene", or the record's class name ("HeroData").
const char* SaveValueKind(const SaveValue& value);
// "9", "12.5", "true", "Floor12" (a scene outside the catalogue as its number);
// a record as its members: "{gold=250, health=3, currentPosition={x=1.5, y=-2, z=0}}".
std::string SaveValueText(const SaveValue& value);
