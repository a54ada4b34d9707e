/*
 * Keeps each axis value stored through these methods finite and within [-1, 1], and joins the
 * frames of several sources into one.
 */
#include "Engine/Input/InputFrame.h"

#include <algorithm>
#include <cmath>

namespace engine {

void InputFrame::SetAxis(std::string_view name, float value) {
    // NaN fails both comparisons inside std::clamp, so it would be stored as it is.
    if (std::isnan(value)) value = 0;
    value = std::clamp(value, -1.0f, 1.0f);
    auto it = axes.find(name);
    if (it == axes.end()) axes.emplace(std::string(name), value);
    else it->second = value;
}

void InputFrame::SetButton(std::string_view name, bool held) {
    auto it = buttons.find(name);
    if (held && it == buttons.end()) buttons.emplace(name);
    else if (!held && it != buttons.end()) buttons.erase(it);
}

void InputFrame::MergeFrom(const InputFrame& other) {
    for (const auto& [name, raw] : other.axes) {
        // The map is public and may have been filled without SetAxis, so the values are cleaned
        // again here.
        const float value = std::isnan(raw) ? 0.0f : std::clamp(raw, -1.0f, 1.0f);
        auto it = axes.find(name);
        if (it == axes.end()) axes.emplace(name, value);
        else if (std::fabs(value) > std::fabs(it->second)) it->second = value;
    }
    buttons.insert(other.buttons.begin(), other.buttons.end());
}

}  // namespace engine
