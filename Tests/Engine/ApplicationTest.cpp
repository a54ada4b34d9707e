/*
 * Checks how Application names the system language, finds and creates its data directory, and
 * records a request to quit. Most tests hand it a reader over a map of variables, so they do not
 * depend on the environment they run in. The directory tests work under temporary paths and rely
 * on creation being delayed: building the object or setting a path touches no disk, and the first
 * call to persistentDataPath makes the folder. The log sink is shared by the whole program, so the
 * test that replaces it puts the old one back.
 */
#include <gtest/gtest.h>

#include "Tests/TempPath.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/Services/Application.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A fake environment for one test.
Application::EnvReader Env(std::map<std::string, std::string> vars) {
    // The lambda owns the map, and the pointers it returns point into it, so they last no longer
    // than the copy of the reader that gave them. An absent name gives null, as getenv does.
    return [vars = std::move(vars)](const char* name) -> const char* {
        auto it = vars.find(name);
        return it == vars.end() ? nullptr : it->second.c_str();
    };
}

fs::path TempDir(const std::string& name) {
    fs::path p = TestTempPath("floorbound_app_" + name);
    // Clears what an earlier run left behind; a path that does not exist is no error. The folder
    // is not created again, so callers start with nothing there.
    fs::remove_all(p);
    return p;
}

}  // namespace

TEST(ApplicationLanguage, LocalesMapToLanguageNames) {
    // The code before the country, encoding or modifier decides, in upper or lower case. It must
    // match whole: "esp" is not cut to "es", and unknown codes such as "xx" fall back to English.
    const std::pair<const char*, const char*> cases[] = {
        {"es_ES.UTF-8", "Spanish"}, {"es", "Spanish"},          {"ES_mx", "Spanish"},  {"en", "English"},
        {"en_GB.UTF-8", "English"}, {"fr_CA.UTF-8", "French"},  {"pt_BR", "Portuguese"}, {"de_DE@euro", "German"},
        {"ca_ES.UTF-8", "Catalan"}, {"ja_JP.eucJP", "Japanese"}, {"zh-Hans", "Chinese"},
        {"C", "English"},           {"POSIX", "English"},       {"xx_YY", "English"},  {"", "English"},
        {"e", "English"},           {"esp", "English"},         {".UTF-8", "English"},
    };
    for (const auto& [locale, language] : cases) EXPECT_EQ(Application::LanguageFromLocale(locale), language) << locale;
}

TEST(ApplicationLanguage, FirstSetVariableWins) {
    struct Case {
        std::map<std::string, std::string> env;
        const char* language;
    };
    // LANGUAGE comes before LC_ALL and LC_MESSAGES before LANG. LANGUAGE may hold a list, of which
    // the first entry counts: "es:en" gives Spanish. A value of C ends the search, so LANG's
    // Spanish is not used.
    const Case cases[] = {
        {{{"LANGUAGE", "es:en"}, {"LC_ALL", "fr_FR"}, {"LANG", "de_DE"}}, "Spanish"},
        {{{"LANGUAGE", ""}, {"LC_ALL", "fr_FR.UTF-8"}, {"LANG", "de_DE"}}, "French"},
        {{{"LC_MESSAGES", "it_IT"}, {"LANG", "de_DE"}}, "Italian"},
        {{{"LANG", "es_ES.UTF-8"}}, "Spanish"},
        {{{"LC_ALL", "C"}, {"LANG", "es_ES.UTF-8"}}, "English"},  // C chooses no language: the default
        {{}, "English"},
    };
    for (const auto& c : cases) {
        World w;
        Application app(w, Env(c.env));
        EXPECT_EQ(app.systemLanguage(), c.language);
    }
    World w;
    Application app(w, Env({{"LANG", "es_ES"}}));
    // A language set by hand replaces the one taken from the environment.
    app.SetSystemLanguage("English");
    EXPECT_EQ(app.systemLanguage(), "English");
}

TEST(ApplicationData, DefaultDirectoryFollowsTheEnvironment) {
    EXPECT_EQ(Application::DefaultDataPath(Env({{"XDG_DATA_HOME", "/x/data"}, {"HOME", "/home/p"}})),
              "/x/data/floorbound");
    // A relative XDG_DATA_HOME is ignored, and the path is built from HOME instead. With neither
    // variable set, the result is a folder relative to the working directory.
    EXPECT_EQ(Application::DefaultDataPath(Env({{"XDG_DATA_HOME", "relative"}, {"HOME", "/home/p"}})),
              "/home/p/.local/share/floorbound");
    EXPECT_EQ(Application::DefaultDataPath(Env({{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}})),
              "/home/p/.local/share/floorbound");
    EXPECT_EQ(Application::DefaultDataPath(Env({})), "floorbound-data");
}

TEST(ApplicationData, CreatedOnFirstUseAndOverridable) {
    fs::path xdg = TempDir("xdg");
    World w;
    Application app(w, Env({{"XDG_DATA_HOME", xdg.string()}}));
    EXPECT_FALSE(fs::exists(xdg));
    EXPECT_EQ(app.persistentDataPath(), (xdg / "floorbound").string());
    EXPECT_TRUE(fs::is_directory(xdg / "floorbound"));

    // Several levels are missing here, so the missing parents must be created along with the last
    // folder.
    fs::path custom = TempDir("custom") / "deep" / "saves";
    app.SetPersistentDataPath(custom.string());
    EXPECT_FALSE(fs::exists(custom));
    EXPECT_EQ(app.persistentDataPath(), custom.string());
    EXPECT_TRUE(fs::is_directory(custom));

    app.SetPersistentDataPath("");
    EXPECT_EQ(app.persistentDataPath(), (xdg / "floorbound").string());
    fs::remove_all(xdg);
    // TempDir itself removes the tree, given the same path for the same name. Removing only the
    // innermost folder would leave its parents behind.
    fs::remove_all(TempDir("custom"));
}

TEST(ApplicationData, UncreatableDirectoryIsAnError) {
    fs::path blocker = TempDir("blocker");
    // The unnamed stream closes at the end of this statement, so the file is in place before the
    // path is used. No directory can be made beneath a regular file, whatever rights the test runs
    // with.
    std::ofstream(blocker.string()) << "a file where the directory should go";
    World w;
    Application app(w, Env({}));
    app.SetPersistentDataPath((blocker / "floorbound").string());
    std::string error;
    // The sink writes to a local string, so it must be replaced before that string goes out of
    // scope.
    auto previous = Log::SetSink([&](LogLevel level, std::string_view m) {
        if (level == LogLevel::Error) error = m;
    });
    // The returned path is not needed: the call is made for its attempt to create the folder,
    // which logs the error.
    app.persistentDataPath();
    Log::SetSink(previous);
    EXPECT_NE(error.find((blocker / "floorbound").string()), std::string::npos) << error;
    fs::remove(blocker);
}

TEST(ApplicationState, PlatformAndQuitRequest) {
    World w;
    auto& app = w.GetSystem<Application>();
    EXPECT_EQ(app.platform(), Platform::PC);
    EXPECT_STREQ(Application::PlatformName(app.platform()), "PC");
    EXPECT_FALSE(app.quitRequested());
    // Quit returns and leaves a flag to be read; it does not end the process.
    app.Quit();
    EXPECT_TRUE(app.quitRequested());
}
