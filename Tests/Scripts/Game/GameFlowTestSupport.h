#pragma once
// A world over an assets root of its own: the real templates, art and sound
// (linked in), and a Scenes folder each test fills with the small floors it
// needs. Class-wide state of the flow is put back before and after each test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "Engine/Core/World.h"
#include "Engine/Physics/PhysicsSettings.h"
#include "Engine/Render/RenderSystem.h"
#include "Engine/Resources/ResourceStore.h"
#include "Engine/Resources/SceneManager.h"
#include "Engine/Services/Application.h"
#include "Scripts/Game/SceneHelper.h"
#include "Scripts/Persistence/SaveSystem.h"
#include "Scripts/UI/GameOverScreen.h"
#include "Tests/BundledFloors.h"
#include "Tests/Engine/LogCapture.h"
#include "Tests/TempPath.h"

namespace flowtest {

namespace fs = std::filesystem;
using nlohmann::json;

inline fs::path RealAssets() { return fs::path(FLOORBOUND_SOURCE_DIR) / "Assets"; }

// Files are linked one by one, so a test can put its own copy of one template in place.
inline void LinkTree(const fs::path& from, const fs::path& to) {
    fs::create_directories(to);
    for (const auto& entry : fs::directory_iterator(from)) {
        const fs::path target = to / entry.path().filename();
        if (entry.is_directory())
            LinkTree(entry.path(), target);
        else
            fs::create_symlink(entry.path(), target);
    }
}

class FlowTest : public ::testing::Test {
protected:
    fs::path dir = TestTempPath("floorbound-flow");
    fs::path assets = dir / "Assets";
    fs::path data = dir / "data";
    std::string previousRoot;
    std::unique_ptr<engine::World> world;

    void SetUp() override {
        fs::remove_all(dir);
        for (const auto& entry : fs::directory_iterator(RealAssets())) {
            const std::string name = entry.path().filename().string();
            if (name == "Scenes") continue;
            if (name == "Resources")
                LinkTree(entry.path(), assets / name);
            else
                fs::create_directories(assets), fs::create_directory_symlink(entry.path(), assets / name);
        }
        fs::create_directories(assets / "Scenes");
        previousRoot = engine::ResourceStore::assetsRoot();
        engine::ResourceStore::SetAssetsRoot(assets.string());
        ResetStatics();
        world = std::make_unique<engine::World>();
        // As in a headless run: a scene swaps in on the frame after it is asked for.
        world->GetSystem<engine::SceneManager>().SetWaitForReads(true);
        // Nothing here looks at the picture: only visibility is worked out each frame.
        world->GetSystem<engine::RenderSystem>().SetBuildsUnseenFrames(false);
        world->GetSystem<engine::Application>().SetPersistentDataPath(data.string());
        world->GetSystem<engine::Application>().SetSystemLanguage("English");
    }
    void TearDown() override {
        world.reset();
        engine::ResourceStore::SetAssetsRoot(previousRoot);
        ResetStatics();
        fs::remove_all(dir);
    }
    static void ResetStatics() {
        SceneHelper::adsCoounter = 0;
        SaveSystem::currentSlot = SlotId::Slot0;
        GameOverScreen::deathsCounter = 0;
    }

    void WriteFile(const fs::path& path, const json& doc) {
        fs::remove(path);  // a linked file is replaced, not written through
        fs::create_directories(path.parent_path());
        std::ofstream(path) << doc.dump(2);
    }
    void WriteScene(const std::string& name, const json& objects) {
        WriteFile(assets / "Scenes" / (name + ".json"), json{{"objects", objects}});
    }
    void WriteTemplate(const std::string& resourcePath, const json& root) {
        WriteFile(assets / "Resources" / (resourcePath + ".json"), json{{"objects", json::array({root})}});
    }

    // A floor: camera, a hero tagged "Player" at (0, 5), an entry portal whose spawn is (3, 1), an exit portal.
    static json Floor(bool entryPortal = true) {
        json objects = json::array({
            {{"name", "Main Camera"}, {"tag", "MainCamera"}, {"components", {{{"type", "Camera"}}}}},
            {{"name", "Hero"},
             {"tag", "Player"},
             {"transform", {{"position", {0, 5, 0}}}},
             {"components", {{{"type", "SpriteRenderer"}}, {{"type", "PlayerController"}}}}},
            {{"name", "Exit Portal"},
             {"transform", {{"position", {9, 0, 0}}}},
             {"components", {{{"type", "ScenePortal"}}}}},
        });
        if (entryPortal)
            objects.push_back(
                {{"name", "Entry Portal"},
                 {"transform", {{"position", {3, 0, 0}}}},
                 {"components", {{{"type", "ScenePortal"}, {"fields", {{"spawnPosition", "Entry Portal/Spawn"}}}}}},
                 {"children", {{{"name", "Spawn"}, {"transform", {{"position", {0, 1, 0}}}}}}}});
        return objects;
    }
    static json Menu() {
        return json::array({{{"name", "Main Camera"}, {"tag", "MainCamera"}, {"components", {{{"type", "Camera"}}}}}});
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world->Step();
    }
    void StepSeconds(float seconds) { Step(static_cast<int>(std::ceil(seconds * 60))); }
    // Steps until `done`, at most `seconds` of world time; true when it came.
    bool StepUntil(const std::function<bool()>& done, float seconds = 20) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    // Runs the loader's routine for `target` to its end.
    bool Load(SceneId target) {
        SceneHelper* helper = SceneHelper::instance();
        if (!helper) return false;
        engine::RoutineHandle load = helper->StartRoutine(helper->_LoadScene(target));
        return StepUntil([&] { return load.ended(); });
    }
    bool Reload() {
        SceneHelper* helper = SceneHelper::instance();
        if (!helper) return false;
        engine::RoutineHandle load = helper->StartRoutine(helper->ReloadScene());
        return StepUntil([&] { return load.ended(); });
    }
    SaveSystem& save() { return *SaveSystem::instance(); }
};

// A flow over the game's own content: its physics settings (gravity, layers) as a run loads
// them, the bundled scenes a test links in, and the errors logged meanwhile.
class ContentTest : public FlowTest {
protected:
    engine::PhysicsSettings before = engine::PhysicsSettings::project();
    testsupport::ErrorLog errors;

    void SetUp() override {
        ASSERT_TRUE(engine::PhysicsSettings::project().LoadFile((RealAssets() / "Settings" / "Physics.json").string()));
        FlowTest::SetUp();
    }
    void TearDown() override {
        FlowTest::TearDown();
        engine::PhysicsSettings::project() = before;
    }
    // The bundled scene `name` ("Floor3"), linked into this test's assets.
    void LinkScene(const std::string& name) {
        fs::create_symlink(RealAssets() / "Scenes" / (name + ".json"), assets / "Scenes" / (name + ".json"));
    }
    // Every floor the game ships, linked in.
    void LinkBundledFloors() {
        for (int n : BundledFloorNumbers()) LinkScene("Floor" + std::to_string(n));
    }
    std::string Errors() const {
        std::string all;
        for (const std::string& line : errors.lines) all += line + "\n";
        return all;
    }
};

}  // namespace flowtest
