#pragma once
// Reads one clip of a clips file. Internal to the animation assets.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "Engine/Animation/AnimationClip.h"

namespace engine {

// Resolves an authored sprite name to a sprite; null with `error` filled when it cannot.
using SpriteResolver = std::function<std::shared_ptr<const Sprite>(const std::string& name, std::string& error)>;

// `where` prefixes every message ("Art/hero.anim.json: clip 'Idle'"). Null with `error` on failure.
std::shared_ptr<AnimationClip> ReadAnimationClip(const nlohmann::ordered_json& json, const std::string& name,
                                                 const std::string& where, const SpriteResolver& sprites,
                                                 std::string& error);

}  // namespace engine
