/*
 * Keeps a list of unique layer names in which a name's index is its place in the drawing order.
 */
#include "Engine/Render/SortingLayers.h"

#include <algorithm>

namespace engine {

void SortingLayers::SetOrder(std::vector<std::string> names) {
    names_.clear();
    // IndexOf searches the list being rebuilt, so a repeated name keeps its first place: {A, B, A}
    // ends as Default, A, B.
    for (auto& n : names)
        if (IndexOf(n) < 0) names_.push_back(std::move(n));
    if (IndexOf("Default") < 0) names_.insert(names_.begin(), "Default");
}

void SortingLayers::Add(const std::string& name, std::string_view before) {
    if (IndexOf(name) >= 0) return;
    int at = before.empty() ? -1 : IndexOf(before);
    // An unknown `before` also gives -1, so the layer goes in front.
    if (at < 0)
        names_.push_back(name);
    else
        names_.insert(names_.begin() + at, name);
}

int SortingLayers::IndexOf(std::string_view name) const {
    auto it = std::find(names_.begin(), names_.end(), name);
    return it == names_.end() ? -1 : static_cast<int>(it - names_.begin());
}

int SortingLayers::DrawIndexOf(std::string_view name) const {
    int i = IndexOf(name);
    return i >= 0 ? i : IndexOf("Default");
}

}  // namespace engine
