// The player's settings in the configuration store: kept across runs, handed to the audio,
// the Input system and play; a file that is broken or holds the wrong thing reads as the
// default, with an error naming it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>

#include "Engine/Input/Input.h"
#include "Engine/Platform/SdlEvents.h"
#include "Engine/Platform/Window.h"
#include "Scripts/Game/SettingsManager.h"
#include "Scripts/Persistence/SaveStore.h"
#include "Scripts/Presentation/Audio/AudioManager.h"
#include "Tests/Engine/LogCapture.h"
#include "Tests/Scripts/Game/GameFlowTestSupport.h"

using namespace flowtest;

namespace {

// Each test sets up state through SettingsManager or straight in the store's files, then checks
// what a manager reads back. Whatever survives Restart() can only have come from the files,
// because the old world is gone by then.
class FlowSettings : public FlowTest {
protected:
    // The next run of the game: a fresh world over the same data.
    void Restart() {
        // Pending writes are finished first, so the next world reads complete files. Pointers into
        // the old world, such as the settings manager, must be fetched again after this call.
        SaveStore::FinishWrites();
        // Without this reset, the assignment below would build the new world while the old one
        // still exists.
        world.reset();
        world = std::make_unique<engine::World>();
        // The path belongs to the world's Application, so a new world needs it again before
        // anything reads a setting.
        world->GetSystem<engine::Application>().SetPersistentDataPath(data.string());
    }
    // The suffix is appended as text because keys contain dots: "Key.Jump.0" gives
    // "Key.Jump.0.dat", where replacing the extension would drop the "0".
    fs::path Config(const std::string& key) { return data / "FF" / (key + ".dat"); }
};

}  // namespace

TEST_F(FlowSettings, SettingsPersistAcrossRunsAndReachTheAudioAndTheControls) {
    SettingsManager* settings = SettingsManager::instance();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->musicVolume, 1);
    EXPECT_EQ(settings->bindings(), engine::InputBindings::Defaults());
    settings->SetMusicVolume(0.3f);
    // One step down from the default of 1, which the next run expects to read back as 0.9.
    settings->SetSfxVolume(settings->sfxVolume - SettingsManager::kVolumeStep);
    settings->SetWindowScale(150);
    settings->SetFullscreen(true);
    ASSERT_TRUE(settings->Rebind("Jump", engine::InputDevice::PadButton, 0, SDL_CONTROLLER_BUTTON_X));
    EXPECT_FALSE(settings->Rebind("Jump", engine::InputDevice::Key, 0, 100000)) << "no such key";
    // A copy, taken after the refused rebind, so it outlives the restart and holds only the
    // accepted change.
    const engine::InputBindings bound = settings->bindings();
    EXPECT_EQ(world->GetSystem<engine::Input>().bindings(), bound) << "play reads them at once";

    Restart();
    settings = SettingsManager::instance();
    ASSERT_NE(settings, nullptr);
    EXPECT_FLOAT_EQ(settings->musicVolume, 0.3f);
    EXPECT_FLOAT_EQ(settings->sfxVolume, 0.9f);
    EXPECT_EQ(settings->windowScale, 150);
    EXPECT_TRUE(settings->fullscreen);
    EXPECT_EQ(settings->bindings(), bound);
    EXPECT_EQ(world->GetSystem<engine::Input>().bindings(), bound);
    AudioManager* audio = AudioManager::instance();
    ASSERT_NE(audio, nullptr);
    // The volumes are checked on the audio manager after a frame has run, while the bindings above
    // are expected in Input without one.
    Step();
    EXPECT_FLOAT_EQ(audio->musicVolume, 0.3f);
    EXPECT_FLOAT_EQ(audio->sfxVolume, 0.9f);

    // The reset has to reach the files too, or the next run would bring back the saved Jump
    // button.
    settings->ResetBindings();
    Restart();
    EXPECT_EQ(SettingsManager::instance()->bindings(), engine::InputBindings::Defaults());
}

TEST_F(FlowSettings, ABrokenOrWrongSettingsFileReadsAsTheDefaultWithAnErrorNamingIt) {
    // No setting has been saved yet in this test, so the folder is made by hand.
    fs::create_directories(data / "FF");
    // These bytes are no stored value at all. The files below are well formed but hold a wrong
    // type (a bool for a volume, a float for a switch) or a number out of range (scale 999, key
    // code 100000).
    std::ofstream(Config("MusicVolume"), std::ios::binary) << "not a value";
    std::string error;
    ASSERT_TRUE(SaveStore::WriteFile(Config("SfxVolume").string(), SaveValue(true), error)) << error;
    ASSERT_TRUE(SaveStore::WriteFile(Config("WindowScale").string(), SaveValue(std::int32_t{999}), error));
    ASSERT_TRUE(SaveStore::WriteFile(Config("Fullscreen").string(), SaveValue(2.5f), error));
    ASSERT_TRUE(SaveStore::WriteFile(Config("Key.Jump.0").string(), SaveValue(std::int32_t{100000}), error));
    ASSERT_TRUE(SaveStore::WriteFile(Config("Key.Attack.0").string(), SaveValue(std::int32_t{SDL_SCANCODE_L}), error));

    // The capture starts before the first instance() call, so errors logged while the settings
    // load are caught.
    testsupport::ErrorLog errors;
    SettingsManager* settings = SettingsManager::instance();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->musicVolume, 1);
    EXPECT_EQ(settings->sfxVolume, 1);
    EXPECT_EQ(settings->windowScale, 100);
    EXPECT_FALSE(settings->fullscreen);
    // A bad key falls back on its own: Jump returns to Space while Attack keeps the L read from
    // its file.
    EXPECT_EQ(settings->bindings().Code("Jump", engine::InputDevice::Key, 0), SDL_SCANCODE_SPACE);
    EXPECT_EQ(settings->bindings().Code("Attack", engine::InputDevice::Key, 0), SDL_SCANCODE_L)
        << "the good one counts";
    for (const char* key : {"MusicVolume", "SfxVolume", "WindowScale", "Fullscreen", "Key.Jump.0"}) {
        const std::string path = Config(key).string();
        bool named = false;
        // One single line must both start with "settings: " and the file's path and say that the
        // key keeps its default.
        for (const std::string& line : errors.lines)
            named = named || (line.find("settings: " + path) == 0 &&
                              line.find(std::string(key) + " keeps its default") != std::string::npos);
        EXPECT_TRUE(named) << "no error names " << path;
    }
}

TEST_F(FlowSettings, AWindowSizeAskedForOnTheCommandLineHoldsOverTheWindowScale) {
    // The last argument 0 keeps a video driver already chosen in the environment; otherwise the
    // dummy driver lets a window open without a display.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    SettingsManager* settings = SettingsManager::instance();
    ASSERT_NE(settings, nullptr);
    // Both passes open a 1200x540 window and differ only in keepSize.
    for (const bool asked : {true, false}) {
        SCOPED_TRACE(asked ? "--window 1200x540" : "the default window");
        engine::WindowOptions options;
        options.width = 1200;
        options.height = 540;
        options.keepSize = asked;
        std::string error;
        auto window = engine::Window::Open(options, error);
        if (!window) GTEST_SKIP() << error;
        // The scale is already 150 when the second pass sets it, yet that pass's new window is
        // still expected to change size.
        settings->SetWindowScale(150);
        int w = 0, h = 0;
        SDL_GetWindowSize(engine::NativeWindow(*window), &w, &h);
        // 150 percent of 1280x720 is 1920x1080; a window that keeps its size stays at 1200x540.
        EXPECT_EQ(w, asked ? 1200 : 1920);
        EXPECT_EQ(h, asked ? 540 : 1080);
    }
}
