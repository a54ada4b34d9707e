#pragma once
// One frame of input: named axes in [-1, 1] and the set of buttons held.
// Sources fill one each; the Input system merges them.
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace engine {

struct InputFrame {
    std::map<std::string, float, std::less<>> axes;  // sorted, so recordings list names in a fixed order
    std::set<std::string, std::less<>> buttons;

    float Axis(std::string_view name) const {
        auto it = axes.find(name);
        return it == axes.end() ? 0.0f : it->second;
    }
    bool Button(std::string_view name) const { return buttons.find(name) != buttons.end(); }

    // Clamps to [-1, 1]; a zero is stored too, so a source can say "released".
    void SetAxis(std::string_view name, float value);
    void SetButton(std::string_view name, bool held);

    // Axes keep the value of larger magnitude (the first on a tie), buttons are OR-ed.
    void MergeFrom(const InputFrame& other);
    void Clear() { axes.clear(); buttons.clear(); }
};

}  // namespace engine
