#pragma once
// The clips of one clips file (<sheet>.anim.json), by name, in authored order.
// See docs/animation-format.md for the format.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Animation/AnimationClip.h"

namespace engine {

class AnimationClipSet {
public:
    // Parses a clips file; `file` is its path as the game names it ("Art/hero.anim.json"): clip
    // paths and messages use it, and the sheet defaults to the image beside it ("Art/hero.png").
    // Null with `error` (naming the file, the clip and the entry) when anything is wrong.
    static std::shared_ptr<const AnimationClipSet> Parse(const std::string& text, const std::string& file,
                                                         std::string& error);

    const std::string& file() const { return file_; }
    // Null when there is no clip of that name.
    std::shared_ptr<const AnimationClip> Find(std::string_view name) const;
    const std::vector<std::shared_ptr<const AnimationClip>>& clips() const { return clips_; }
    // The authored "default", else "Idle" when there is one, else the first clip.
    const std::string& defaultClip() const { return defaultClip_; }

    // The image a clips file's sprites are cut from when it names none: "X/hero.anim.json" -> "X/hero.png".
    static std::string SheetBeside(const std::string& clipsFile);

private:
    std::string file_;
    std::string defaultClip_;
    std::vector<std::shared_ptr<const AnimationClip>> clips_;
};

}  // namespace engine
