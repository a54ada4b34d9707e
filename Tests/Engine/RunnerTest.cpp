/*
 * Checks the runner's command line from text to result, and the report a run leaves behind.
 * ParseRunOptions either fills a RunOptions or returns false with a message; RunMain puts an exit
 * code and two output streams around it, and the tests read those streams as text. The report
 * tests use a bare World without a Runner: sections are registered as callbacks, and Build calls
 * them and joins their JSON to the built-in keys. Log counts and the log sink are shared by the
 * whole process, so the report test resets the former and puts the latter back.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/Services/RunReport.h"
#include "Engine/Services/Runner.h"

using namespace engine;

TEST(RunnerOptions, EveryOptionParses) {
    RunOptions o;
    std::string error;
    // Options that take a value are given in both forms, as two arguments and joined with '=', and
    // both have to work.
    ASSERT_TRUE(ParseRunOptions({"--headless",
                                 "--scene-file",
                                 "a/b.json",
                                 "--frames",
                                 "300",
                                 "--seed=42",
                                 "--data-dir",
                                 "/tmp/d",
                                 "--input",
                                 "in.txt",
                                 "--record",
                                 "rec.txt",
                                 "--report",
                                 "r.json",
                                 "--log-level",
                                 "error",
                                 "--assets=/tmp/assets",
                                 "--screenshot",
                                 "s.png",
                                 "--language=Spanish",
                                 "--no-ads",
                                 "--touch",
                                 "--window",
                                 "1200x540"},
                                o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_FALSE(o.help || o.version);
    EXPECT_EQ(o.sceneFile, "a/b.json");
    // No --scene was given, so the default name stays in place even though a scene file was
    // chosen.
    EXPECT_EQ(o.scene, "MainScreen");
    EXPECT_EQ(o.frames, 300u);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.inputFile, "in.txt");
    EXPECT_EQ(o.recordFile, "rec.txt");
    EXPECT_EQ(o.reportFile, "r.json");
    EXPECT_EQ(o.logLevel, LogLevel::Error);
    EXPECT_EQ(o.assetsDir, "/tmp/assets");
    EXPECT_EQ(o.screenshotFile, "s.png");
    EXPECT_EQ(o.language, "Spanish");
    EXPECT_TRUE(o.noAds);
    EXPECT_TRUE(o.touch);
    EXPECT_EQ(o.windowWidth, 1200);
    EXPECT_EQ(o.windowHeight, 540);

    // The same object is passed again on purpose: the values from the first call must be gone, so
    // parsing starts from the defaults and does not add to what is there.
    ASSERT_TRUE(ParseRunOptions({}, o, error));
    EXPECT_EQ(o.windowWidth, 0);  // the default window
    EXPECT_FALSE(o.headless);
    EXPECT_FALSE(o.frames.has_value());
    EXPECT_FALSE(o.seed.has_value());
    EXPECT_TRUE(o.screenshotFile.empty() && o.language.empty());
    EXPECT_FALSE(o.noAds || o.touch);
    EXPECT_EQ(o.logLevel, LogLevel::Info);
    ASSERT_TRUE(ParseRunOptions({"--scene", "Floor1", "--frames", "0"}, o, error));
    EXPECT_EQ(o.scene, "Floor1");
    // Zero is a real value and not the same as leaving the option out, where frames has no value
    // at all.
    EXPECT_EQ(o.frames, 0u);
}

TEST(RunnerOptions, BadCommandLinesSayWhatIsWrong) {
    // Each case pairs the arguments with a part of the message expected. '-5' is taken as the
    // value of --frames and refused as a number, not read as another option. The 23-digit count is
    // too large for 64 bits and must be refused, not wrapped. Window sides must be 160 to 8192, so
    // 100 is too small and 9000 too large. Language names holding path separators are refused.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"-x"}, "unknown option '-x'"},
        {{"Floor1"}, "unexpected argument 'Floor1'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "--frames needs a whole number, not 'ten'"},
        {{"--frames", "-5"}, "--frames needs a whole number"},
        {{"--frames", "99999999999999999999999"}, "--frames needs a whole number"},
        {{"--seed", "1.5"}, "--seed needs a whole number"},
        {{"--seed="}, "--seed needs a non-empty value"},
        {{"--log-level", "loud"}, "--log-level must be debug, info, error or none"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--scene", "A", "--scene-file", "b.json"}, "cannot be used together"},
        {{"--input", "x.txt", "--record", "x.txt"}, "same file"},
        {{"--report"}, "--report needs a value"},
        {{"--screenshot"}, "--screenshot needs a value"},
        {{"--language="}, "--language needs a non-empty value"},
        {{"--language", "../../etc/passwd"}, "a language name"},
        {{"--language", "Text/English"}, "a language name"},
        {{"--language", "..\\x"}, "a language name"},
        {{"--no-ads=1"}, "--no-ads takes no value"},
        {{"--window"}, "--window needs a value"},
        {{"--window", "1200"}, "--window needs a size like 1280x720 (each side 160 to 8192 pixels), not '1200'"},
        {{"--window=x540"}, "--window needs a size like 1280x720"},
        {{"--window", "1200x540x2"}, "--window needs a size like 1280x720"},
        {{"--window", "100x100"}, "--window needs a size like 1280x720"},
        {{"--window", "1200x-540"}, "--window needs a size like 1280x720"},
        {{"--window", "9000x540"}, "--window needs a size like 1280x720"},
    };
    for (const auto& [args, message] : cases) {
        // Fresh objects for each case, so a message left by an earlier one cannot satisfy the
        // check.
        RunOptions o;
        std::string error;
        EXPECT_FALSE(ParseRunOptions(args, o, error)) << args[0];
        // Only part of the message is looked for, so the text around it can change without
        // breaking the table.
        EXPECT_NE(error.find(message), std::string::npos) << "got: " << error;
    }
}

TEST(RunnerOptions, TheRecordingMayNotOverwriteTheInputUnderAnotherSpelling) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("floorbound-samefile-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "sub");
    // The input has to exist on disk: the link below needs a target, and paths can be recognised
    // as one file only by looking at the file system.
    std::ofstream(dir / "in.txt") << "10 tap Jump\n";
    fs::create_symlink(dir / "in.txt", dir / "link.txt");
    const std::string in = (dir / "in.txt").string();
    // Three spellings of the input: through '.', through 'sub/..' and through a symbolic link.
    // None equals the input as text, so comparing strings would let each of them through and
    // recording would overwrite the file being played.
    for (const std::string& record :
         {(dir / "." / "in.txt").string(), (dir / "sub" / ".." / "in.txt").string(), (dir / "link.txt").string()}) {
        RunOptions o;
        std::string error;
        EXPECT_FALSE(ParseRunOptions({"--input", in, "--record", record}, o, error)) << record;
        EXPECT_NE(error.find("same file"), std::string::npos) << error;
    }
    RunOptions o;
    std::string error;
    // out.txt does not exist yet, which is normal for a recording; the same-file check must not
    // treat that as an error.
    EXPECT_TRUE(ParseRunOptions({"--input", in, "--record", (dir / "out.txt").string()}, o, error)) << error;
    // The checks above are EXPECTs, so a failed one still reaches this clean-up.
    fs::remove_all(dir);
}

TEST(RunnerMain, ExitCodesForHelpVersionAndUsageErrors) {
    struct Case {
        // Holds the program name first, as main receives it. The list has no null at its end, so
        // RunMain must go by the count it is given.
        std::vector<const char*> argv;
        int code;
        const char* out;
        const char* err;
    };
    // Kept in a named variable because the table stores its c_str(), which is valid only as long
    // as this string lives.
    const std::string version = std::string("floorbound ") + FLOORBOUND_VERSION + "\n";
    const Case cases[] = {
        {{"floorbound", "--help"}, kRunOk, "--scene-file PATH", ""},
        {{"floorbound", "--version"}, kRunOk, version.c_str(), ""},
        {{"floorbound", "--frames", "x"}, kRunUsage, "", "floorbound: --frames needs a whole number"},
        {{"floorbound", "--what"}, kRunUsage, "", "floorbound: unknown option '--what'"},
    };
    for (const auto& c : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(RunMain(static_cast<int>(c.argv.size()), c.argv.data(), out, err), c.code) << c.argv[1];
        // Searching for an empty string succeeds at position 0, so a case with nothing to look for
        // passes here.
        EXPECT_NE(out.str().find(c.out), std::string::npos) << out.str();
        EXPECT_NE(err.str().find(c.err), std::string::npos) << err.str();
        // For that reason a case that expects no error text needs this separate check that the
        // stream stayed empty.
        if (!*c.err) {
            EXPECT_TRUE(err.str().empty()) << err.str();
        }
    }
}

TEST(RunReportSections, SectionsJoinTheBuiltInKeys) {
    World w;
    w.SetActiveSceneName("Floor1");
    w.CreateObject("A");
    w.CreateObject("B");
    // Three steps of 1/60 s each give the 3 frames and the time of 0.05 s expected below.
    for (int i = 0; i < 3; ++i) w.Step();
    auto& report = w.GetSystem<RunReport>();
    report.SetSeed(7);
    // Shows when the callback runs: registering must not call it, and one Build must call it once.
    int calls = 0;
    EXPECT_TRUE(report.AddSection("game", [&] {
        ++calls;
        return nlohmann::json{{"coins", 12}};
    }));
    // Registering succeeds, since the exception is thrown only when Build calls the section.
    EXPECT_TRUE(report.AddSection("broken", []() -> nlohmann::json { throw std::runtime_error("no data"); }));

    std::vector<std::string> errors;
    // The sink holds a reference to the local errors list, so the previous sink has to be put back
    // before this test returns.
    auto previous = Log::SetSink([&](LogLevel level, std::string_view m) {
        if (level == LogLevel::Error) errors.emplace_back(m);
    });
    // A refused section returns false and logs an error. This line and the next account for the
    // first two entries in errors.
    EXPECT_FALSE(report.AddSection("frames", [] { return nlohmann::json(1); }));  // the report's own key
    EXPECT_FALSE(report.AddSection("empty", nullptr));
    // Clears the two refusals from the count, so the errorCount of 1 below can come only from the
    // section that throws during Build.
    Log::ResetCounts();
    nlohmann::json r = report.Build();
    Log::SetSink(previous);

    EXPECT_EQ(r["frames"], 3);
    EXPECT_DOUBLE_EQ(r["time"].get<double>(), 3.0 / 60.0);
    EXPECT_EQ(r["activeScene"], "Floor1");
    EXPECT_EQ(r["objectCount"], 2);
    EXPECT_EQ(r["seed"], 7);
    EXPECT_EQ(r["version"], FLOORBOUND_VERSION);
    EXPECT_EQ(r["game"]["coins"], 12);
    // A section that throws keeps its key with a null value and does not stop the others. One that
    // was refused when added has no key at all.
    EXPECT_TRUE(r["broken"].is_null());
    // The count includes an error raised while this same report was being built, so it has to be
    // taken after the sections have run.
    EXPECT_EQ(r["errorCount"], 1) << "the failing section is counted";
    EXPECT_FALSE(r.contains("empty"));
    EXPECT_EQ(calls, 1);
    // Two refusals and one failed section. This must hold before errors[2] is read.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[2].find("'broken' failed: no data"), std::string::npos);

    EXPECT_TRUE(report.RemoveSection("game"));
    // A second Build on the same object shows that the removal took effect; the 'broken' section
    // is called again here, with the earlier sink back in place.
    EXPECT_FALSE(report.Build().contains("game"));
}
