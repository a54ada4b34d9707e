#pragma once
// Small ranged-combat scenes: an assets folder of its own for the few templates a
// test writes (projectiles, explosions), bodies to shoot at, and a clock to step.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/World.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Resources/ResourceStore.h"
#include "Tests/Scripts/Combat/CombatTestSupport.h"

namespace rangedtest {

using namespace engine;
using namespace combattest;
namespace fs = std::filesystem;

class RangedTest : public ::testing::Test {
public:
    fs::path dir = fs::temp_directory_path() / ("floorbound-ranged-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::string previousRoot;
    std::unique_ptr<World> world;

    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir / "Resources");
        previousRoot = ResourceStore::assetsRoot();
        ResourceStore::SetAssetsRoot(dir.string());
        world = std::make_unique<World>();
    }
    void TearDown() override {
        world.reset();
        ResourceStore::SetAssetsRoot(previousRoot);
        fs::remove_all(dir);
    }

    // Assets/Resources/<path>.json holding one object.
    void WriteTemplate(const std::string& path, const std::string& object) {
        const fs::path file = dir / "Resources" / (path + ".json");
        fs::create_directories(file.parent_path());
        std::ofstream(file) << R"({ "objects": [ )" << object << " ] }";
    }

    void Step(int frames = 1) { Steps(*world, frames); }
    // Frames for `seconds` of world time.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60 + 0.5f)); }
    double now() const { return world->time().time; }

    // Everything of a component type in the world.
    template <class T>
    std::vector<T*> All() {
        return world->FindAll<T>();
    }

    // A body with a box that gravity leaves alone, with the component T built on it last, so
    // its creation calls see the body.
    // `setUp` runs before them, as an author's fields would.
    template <class T>
    T* MakeFlying(const std::string& name, Vec2 at, const std::function<void(T&)>& setUp = {}, int layer = 17) {
        world->BeginConstruction();
        Object* o = Make(*world, name, at, layer);
        o->AddComponent<Rigidbody2D>()->SetGravityScale(0);
        AddBox(o, {0.4f, 0.4f}, true);
        T* t = o->AddComponent<T>();
        if (setUp) setUp(*t);
        world->EndConstruction();
        return t;
    }
};

}  // namespace rangedtest
