// Random scripted input over every bundled scene: a few thousand frames each,
// under fixed seeds, so a run that crashes, trips a sanitizer or logs an error
// is found and can be replayed from its script.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Engine/Input/InputNames.h"
#include "Tests/RoadRun.h"

namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t kFrames = 4000;
constexpr unsigned kSeeds[] = {1, 2, 3};

// A script of random events: axes swing, buttons are tapped, held and let go, a few a second.
std::string RandomInput(unsigned seed, std::uint64_t frames) {
    std::mt19937 random(seed);
    const auto& axes = engine::InputAxisNames();
    const auto& buttons = engine::InputButtonNames();
    const float values[] = {-1, -0.5f, 0, 0.5f, 1};
    std::ostringstream out;
    for (std::uint64_t frame = 1; frame <= frames; ++frame) {
        if (random() % 12 != 0) continue;
        const unsigned what = random() % 4;
        if (what == 0) {
            out << frame << " axis " << axes[random() % axes.size()] << " " << values[random() % 5] << "\n";
        } else {
            static const char* const kinds[] = {"tap", "tap", "press", "release"};
            out << frame << " " << kinds[what] << " " << buttons[random() % buttons.size()] << "\n";
        }
    }
    return out.str();
}

std::vector<std::string> BundledScenes() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(fs::path(FLOORBOUND_SOURCE_DIR) / "Assets" / "Scenes"))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

class Soak : public RoadTest {};

}  // namespace

TEST_F(Soak, RandomInputOverEveryBundledSceneRunsCleanly) {
    const std::vector<std::string> scenes = BundledScenes();
    ASSERT_GE(scenes.size(), 5u);
    std::uint64_t frames = 0;
    for (const std::string& scene : scenes) {
        for (unsigned seed : kSeeds) {
            SCOPED_TRACE(scene + " seed " + std::to_string(seed));
            const std::string run = scene + "-" + std::to_string(seed);
            engine::RunOptions o = SceneOptions(scene, kFrames, seed, run, run);
            o.inputFile = (dir / (run + ".input")).string();
            std::ofstream(o.inputFile) << RandomInput(seed, kFrames);
            const nlohmann::json report = Run(o);
            // The menus' exit question may end a run early (Cancel, then Submit on "Yes").
            EXPECT_GT(report["frames"].get<std::uint64_t>(), 0u);
            frames += report["frames"].get<std::uint64_t>();
            EXPECT_EQ(report["errorCount"], 0) << "replay: floorbound --headless --scene " << scene << " --seed "
                                               << seed << " --frames " << kFrames << " --input "
                                               << "(RandomInput(" << seed << ") of this test)";
        }
    }
    std::cout << "[ soak     ] " << frames << " frames over " << scenes.size() << " scenes\n";
}
