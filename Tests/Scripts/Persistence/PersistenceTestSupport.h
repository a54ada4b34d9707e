#pragma once
// A world with a save system writing into a fresh data directory of its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Engine/Core/World.h"
#include "Engine/Services/Application.h"
#include "Scripts/Persistence/SaveStore.h"
#include "Scripts/Persistence/SaveSystem.h"
#include "Tests/Engine/LogCapture.h"

namespace persisttest {

namespace fs = std::filesystem;

inline std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<std::uint8_t> Reference(const std::string& name) {
    return ReadBytes(fs::path(FLOORBOUND_FIXTURES) / "Saves" / "reference" / name);
}

class SaveTest : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() /
                   ("floorbound-save-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    engine::World world;
    SaveSystem* save = nullptr;

    void SetUp() override {
        fs::remove_all(dir);
        engine::Log::SetLevel(engine::LogLevel::None);  // quiet: the tests listen through sinks
        SaveSystem::currentSlot = SlotId::Slot0;  // class-wide: each test starts from the first slot
        world.GetSystem<engine::Application>().SetPersistentDataPath(dir.string());
        save = world.CreateObject("SaveSystem")->AddComponent<SaveSystem>();
    }
    void TearDown() override {
        SaveStore::FinishWrites();  // the writer is done with the directory before it goes
        engine::Log::SetLevel(engine::LogLevel::Info);
        SaveSystem::currentSlot = SlotId::Slot0;
        fs::remove_all(dir);
    }
    fs::path File(const std::string& slot, const std::string& key) const { return dir / slot / (key + ".dat"); }
};

}  // namespace persisttest
