/*
 * Parses the text of a clips file into a named, ordered set of clips. Parse checks the top-level
 * keys, settles which image plain sprite names refer to, has ReadAnimationClip build each clip,
 * and picks the default last, since that needs the finished list. One bad clip fails the whole
 * file, so a set is never handed out partly filled.
 */
#include "Engine/Animation/AnimationClipSet.h"

#include <nlohmann/json.hpp>

#include "Engine/Animation/AnimationClipReader.h"
#include "Engine/Render/SpriteAssets.h"

namespace engine {

namespace {
using Json = nlohmann::ordered_json;
constexpr std::string_view kClipsSuffix = ".anim.json";
}  // namespace

std::string AnimationClipSet::SheetBeside(const std::string& clipsFile) {
    std::string stem = clipsFile;
    // The longer suffix is tested first; otherwise "hero.anim.json" would become "hero.anim.png".
    // A name with neither suffix just gains ".png".
    if (stem.ends_with(kClipsSuffix))
        stem.resize(stem.size() - kClipsSuffix.size());
    else if (stem.ends_with(".json"))
        stem.resize(stem.size() - 5);
    return stem + ".png";
}

std::shared_ptr<const AnimationClipSet> AnimationClipSet::Parse(const std::string& text, const std::string& file,
                                                                std::string& error) {
    // The false turns exceptions off, so bad JSON comes back as a discarded value.
    Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        error = file + ": not valid JSON";
        return nullptr;
    }
    if (!json.is_object() || !json.contains("clips") || !json["clips"].is_object()) {
        error = file + ": expected an object with a \"clips\" object";
        return nullptr;
    }
    for (auto it = json.begin(); it != json.end(); ++it)
        if (it.key() != "clips" && it.key() != "sheet" && it.key() != "default") {
            error = file + ": unknown key '" + it.key() + "'";
            return nullptr;
        }
    std::string sheet = SheetBeside(file);
    if (json.contains("sheet")) {
        if (!json["sheet"].is_string()) {
            error = file + ": 'sheet' must be an image path";
            return nullptr;
        }
        sheet = json["sheet"].get<std::string>();
    }
    // A name with '#' is a whole sprite path; a plain name is a sprite of the sheet.
    SpriteResolver sprites = [&sheet](const std::string& name, std::string& spriteError) {
        // With the sheet "Art/hero.png", the name "run_0" loads "Art/hero.png#run_0". `sheet` is
        // captured by reference, so it must outlive the resolver.
        return SpriteAssets::LoadSprite(name.find('#') != std::string::npos ? name : sheet + "#" + name, spriteError);
    };

    auto set = std::make_shared<AnimationClipSet>();
    set->file_ = file;
    // ordered_json iterates in file order, which makes clips_.front() the first clip authored.
    for (auto it = json["clips"].begin(); it != json["clips"].end(); ++it) {
        auto clip = ReadAnimationClip(it.value(), it.key(), file + ": clip '" + it.key() + "'", sprites, error);
        if (!clip) return nullptr;
        clip->SetPath(file + "#" + it.key());
        set->clips_.push_back(std::move(clip));
    }
    if (set->clips_.empty()) {
        error = file + ": the file has no clips";
        return nullptr;
    }
    if (json.contains("default")) {
        if (!json["default"].is_string() || !set->Find(json["default"].get<std::string>())) {
            error = file + ": 'default' must name one of the file's clips";
            return nullptr;
        }
        set->defaultClip_ = json["default"].get<std::string>();
    } else {
        set->defaultClip_ = set->Find("Idle") ? "Idle" : set->clips_.front()->name();
    }
    return set;
}

std::shared_ptr<const AnimationClip> AnimationClipSet::Find(std::string_view name) const {
    // Names must match exactly, including case.
    for (auto& c : clips_)
        if (c->name() == name) return c;
    return nullptr;
}

}  // namespace engine
