#pragma once
// The floors the game ships, as their numbers in the order of the exit-portal
// chain: every "FloorN.json" under the assets' Scenes folder.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

inline std::vector<int> BundledFloorNumbers() {
    namespace fs = std::filesystem;
    std::vector<int> floors;
    for (const auto& entry : fs::directory_iterator(fs::path(FLOORBOUND_SOURCE_DIR) / "Assets" / "Scenes")) {
        const std::string name = entry.path().stem().string();
        if (entry.path().extension() != ".json" || name.rfind("Floor", 0) != 0 || name.size() == 5) continue;
        if (!std::all_of(name.begin() + 5, name.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
        floors.push_back(std::stoi(name.substr(5)));
    }
    std::sort(floors.begin(), floors.end());
    return floors;
}

inline int LastBundledFloor() {
    const std::vector<int> floors = BundledFloorNumbers();
    return floors.empty() ? 0 : floors.back();
}
