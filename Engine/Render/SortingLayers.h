#pragma once
// Drawing layers by name, back to front. Renderers name their layer; the
// order here decides which layer covers which.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayers {
public:
    SortingLayers() : names_{"Background", "Default", "Foreground", "UI"} {}

    const std::vector<std::string>& names() const { return names_; }
    // Back to front; "Default" is added at the front if missing, since unknown names fall back to it.
    void SetOrder(std::vector<std::string> names);
    // Adds a layer in front of the others (or just behind `before`); no-op if it exists.
    void Add(const std::string& name, std::string_view before = {});
    // Position back to front, or -1 for an unknown name.
    int IndexOf(std::string_view name) const;
    // Position of the layer drawn for `name`: unknown names draw as "Default".
    int DrawIndexOf(std::string_view name) const;

private:
    std::vector<std::string> names_;
};

}  // namespace engine
