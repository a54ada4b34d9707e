// A save that cannot be written: the player is told once, on screen, why, and
// play goes on; a headless run that had one ends with a failure.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "Engine/Core/Object.h"
#include "Engine/Services/Application.h"
#include "Engine/Services/Runner.h"
#include "Engine/UI/Text.h"
#include "Scripts/Persistence/SaveStore.h"
#include "Scripts/Persistence/SaveSystem.h"
#include "Scripts/UI/DialogUI.h"
#include "Tests/Engine/LogCapture.h"
#include "Tests/Scripts/Game/GameFlowTestSupport.h"

namespace {

using flowtest::fs::path;

class SaveFailure : public flowtest::FlowTest {
protected:
    // The data directory is a file: no slot directory can be made, so every write fails.
    void MakeDataAFile() {
        flowtest::fs::create_directories(dir);
        std::ofstream(data) << "not a directory";
    }
    std::vector<DialogUI*> Shown() {
        std::vector<DialogUI*> out;
        for (DialogUI* d : world->FindAll<DialogUI>())
            if (d->container && d->container->activeSelf()) out.push_back(d);
        return out;
    }
};

}  // namespace

TEST_F(SaveFailure, TheFirstFailedWriteIsShownOnceWithItsReasonAndPlayGoesOn) {
    MakeDataAFile();
    testsupport::ErrorLog errors;
    SaveSystem* save = SaveSystem::instance();
    ASSERT_NE(save, nullptr);
    Step();
    EXPECT_TRUE(Shown().empty());
    save->SaveGold(5);
    save->SaveHeroLevel(2);
    Step();
    std::vector<DialogUI*> shown = Shown();
    ASSERT_EQ(shown.size(), 1u);
    ASSERT_TRUE(shown[0]->messageText);
    const std::string message = shown[0]->messageText->text();
    EXPECT_NE(message.find("Progress cannot be saved"), std::string::npos) << message;
    EXPECT_NE(message.find(data.string()), std::string::npos) << message;  // and why: where it could not write
    EXPECT_FALSE(world->GetSystem<engine::Application>().runFailures().empty());

    // Later failures are not shown again; the game reads its defaults and goes on.
    save->SaveGold(6);
    StepSeconds(1);
    EXPECT_EQ(Shown().size(), 1u);
    EXPECT_EQ(save->LoadGold(), 1);
    EXPECT_FALSE(errors.lines.empty());
}

TEST_F(SaveFailure, AHeadlessRunWithAFailedSaveExitsWithAFailure) {
    MakeDataAFile();
    engine::RunOptions o;
    o.headless = true;
    o.scene = "MainScreen";
    o.frames = 400;
    o.seed = 3;
    o.dataDir = data.string();
    o.reportFile = (dir / "report.json").string();
    o.inputFile = (dir / "new-game.input").string();
    std::ofstream(o.inputFile) << "150 tap Submit\n330 tap Submit\n";  // New Game, Slot 0: the slot is written
    o.logLevel = engine::LogLevel::None;
    o.assetsDir = flowtest::RealAssets().string();
    EXPECT_EQ(engine::Runner(o).Run(), engine::kRunFailed);
    std::ifstream in(o.reportFile);
    EXPECT_FALSE(nlohmann::json::parse(in).is_null()) << "the report is still written";

    // The same run with a data directory that works passes.
    o.dataDir = (dir / "good").string();
    EXPECT_EQ(engine::Runner(o).Run(), engine::kRunOk);
}
