#pragma once
// One save value as a complete binary-formatter stream (header record, one
// root object, the objects it refers to, end record), byte for byte what the
// runtime's own formatter writes, and a reader for that and the other forms a
// formatter may choose.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "Scripts/Persistence/SaveValue.h"

namespace nrbf {

// The assembly the game's own types (SceneId and the records) are declared in.
inline constexpr const char* kGameLibrary = "GameScripts, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
// Longest string the reader accepts: names in a save file are short.
inline constexpr std::size_t kMaxStringLength = 1024;

std::vector<std::uint8_t> Encode(const SaveValue& value);

// The value, or nothing with `error` saying what is wrong and at which offset.
// The SceneId comes back as stored, catalogued or not.
std::optional<SaveValue> Decode(std::span<const std::uint8_t> bytes, std::string& error);

}  // namespace nrbf
