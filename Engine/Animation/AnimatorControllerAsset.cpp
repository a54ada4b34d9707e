/*
 * Builds an animator's states from JSON text or from a set of clips, and finds them by name.
 * Parsing is all or nothing: the first problem fills `error`, prefixed with the file, and returns
 * null, so the caller gets a complete controller or none. Both routes add states through AddState
 * and then settle the default.
 */
#include "Engine/Animation/AnimatorControllerAsset.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "Engine/Animation/AnimationAssets.h"
#include "Engine/Animation/AnimationClipSet.h"

namespace engine {

namespace {
using Json = nlohmann::ordered_json;
}  // namespace

// The first match wins if names repeat. The pointer leads into states_, so a later AddState may
// invalidate it.
const AnimatorState* AnimatorControllerAsset::FindState(std::string_view name) const {
    for (auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

void AnimatorControllerAsset::AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed) {
    // Must copy the name before the next line moves it away.
    if (defaultState_.empty()) defaultState_ = name;
    states_.push_back({std::move(name), std::move(clip), speed});
}

std::shared_ptr<const AnimatorControllerAsset> AnimatorControllerAsset::FromClips(const AnimationClipSet& clips) {
    auto controller = std::make_shared<AnimatorControllerAsset>(clips.file());
    for (auto& clip : clips.clips()) controller->AddState(clip->name(), clip);
    // Replaces the default that AddState took from the first clip.
    controller->SetDefaultState(clips.defaultClip());
    return controller;
}

std::shared_ptr<const AnimatorControllerAsset> AnimatorControllerAsset::Parse(const std::string& text,
                                                                              const std::string& file,
                                                                              std::string& error) {
    auto fail = [&](const std::string& message) {
        error = file + ": " + message;
        return nullptr;
    };
    // The last argument turns exceptions off; bad text yields a discarded value instead.
    Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded()) return fail("not valid JSON");
    if (!json.is_object() || !json.contains("states") || !json["states"].is_object() || json["states"].empty())
        return fail("expected an object with a non-empty \"states\" object");
    // Refusing unknown keys turns a misspelt "default" into an error instead of silently ignoring
    // it.
    for (auto it = json.begin(); it != json.end(); ++it)
        if (it.key() != "states" && it.key() != "default") return fail("unknown key '" + it.key() + "'");

    auto controller = std::make_shared<AnimatorControllerAsset>(file);
    // ordered_json iterates in file order, so the states keep the order they were written in.
    for (auto it = json["states"].begin(); it != json["states"].end(); ++it) {
        const std::string where = "state '" + it.key() + "'";
        const Json& spec = it.value();
        // "Run": "Art/hero.anim.json#Run" is short for { "clip": ... } at speed 1.
        std::string clipPath;
        float speed = 1;
        if (spec.is_string()) {
            clipPath = spec.get<std::string>();
        } else if (spec.is_object()) {
            for (auto k = spec.begin(); k != spec.end(); ++k)
                if (k.key() != "clip" && k.key() != "speed") return fail(where + ": unknown key '" + k.key() + "'");
            if (!spec.contains("clip") || !spec["clip"].is_string())
                return fail(where + ": 'clip' must be a clip path");
            clipPath = spec["clip"].get<std::string>();
            if (spec.contains("speed")) {
                // Zero and negative speeds are accepted here; Animator::Advance treats a negative
                // one as 0.
                if (!spec["speed"].is_number() || !std::isfinite(spec["speed"].get<double>()))
                    return fail(where + ": 'speed' must be a number");
                speed = spec["speed"].get<float>();
            }
        } else {
            return fail(where + ": expected a clip path or an object");
        }
        std::string clipError;
        auto clip = AnimationAssets::LoadClip(clipPath, clipError);
        // One clip that cannot be loaded fails the whole controller.
        if (!clip) return fail(where + ": " + clipError);
        controller->AddState(it.key(), std::move(clip), speed);
    }
    if (json.contains("default")) {
        if (!json["default"].is_string()) return fail("'default' must be a state name");
        std::string name = json["default"].get<std::string>();
        if (!controller->FindState(name)) return fail("default state '" + name + "' is not one of the states");
        controller->SetDefaultState(name);
    } else if (controller->states().size() > 1) {
        // A single state needs no "default", because AddState has already made it the default.
        return fail("'default' is missing: say which state starts");
    }
    return controller;
}

}  // namespace engine
