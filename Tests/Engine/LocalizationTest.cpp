// Term tables per language: lookups, missing terms, categories, and which
// language is in use.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/Services/Application.h"
#include "Engine/Services/Localization.h"

using namespace engine;

namespace {

// Each test gets a new world with English as system language and its own error list, so neither a
// chosen language nor a reported term carries over.
class LocalizationTest : public ::testing::Test {
protected:
    // Runs after the members are set up, so the sink is already in place. Setting the system
    // language keeps the tests independent of the machine, and the fixture folder keeps them
    // independent of the shipped texts.
    LocalizationTest() {
        app.SetSystemLanguage("English");
        text.SetDirectory(FLOORBOUND_FIXTURES "/Localization");
    }
    ~LocalizationTest() override { Log::SetSink(previous); }

    World world;
    Application& app = world.GetSystem<Application>();
    Localization& text = world.GetSystem<Localization>();
    std::vector<std::string> errors;
    // Declared last because the sink writes to `errors`, which has to exist first.
    Log::Sink previous = Log::SetSink([this](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
};

}  // namespace

// The change of system language shows in the very next lookup, with no Step and no reload in
// between.
TEST_F(LocalizationTest, FollowsTheSystemLanguage) {
    EXPECT_EQ(text.Translate("Menu/Play"), "Play");
    EXPECT_EQ(text.language(), "English");
    app.SetSystemLanguage("Spanish");
    EXPECT_EQ(text.Translate("Menu/Play"), "Jugar");
    EXPECT_EQ(text.language(), "Spanish");

    // A system language we have no table for reads English, and that is no fault.
    app.SetSystemLanguage("French");
    // Empties the list just before the lookup, so the check below covers the fallback to English
    // alone.
    errors.clear();
    EXPECT_EQ(text.Translate("Menu/Quit"), "Quit");
    EXPECT_EQ(text.language(), "English");
    EXPECT_TRUE(errors.empty());
}

// Once a language is chosen, a change of system language no longer matters; FollowSystemLanguage
// hands control back.
TEST_F(LocalizationTest, ChosenLanguageWinsUntilToldToFollowAgain) {
    EXPECT_TRUE(text.SetLanguage("Spanish"));
    app.SetSystemLanguage("English");
    EXPECT_EQ(text.Translate("Menu/Quit"), "Salir");

    // No such table exists, so the call fails, names the file it looked for and keeps Spanish.
    EXPECT_FALSE(text.SetLanguage("Klingon"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Klingon.json"), std::string::npos) << errors[0];
    EXPECT_EQ(text.language(), "Spanish") << "an unknown language leaves the current one";

    text.FollowSystemLanguage();
    EXPECT_EQ(text.Translate("Menu/Quit"), "Quit");
    // Sorted by name. Broken is listed although its content cannot be read.
    EXPECT_EQ(text.languages(), (std::vector<std::string>{"Broken", "English", "German", "Spanish"}));
}

// A term missing from the language in use is not looked up in English; the id itself is shown.
// Three failed lookups give two errors, because the second request for Hero/Hello is not reported
// again.
TEST_F(LocalizationTest, MissingTermsShowTheirIdAndAreReportedOnce) {
    text.SetLanguage("Spanish");
    EXPECT_EQ(text.Translate("Hero/Hello"), "Hero/Hello") << "only in the English table";
    EXPECT_EQ(text.Translate("Hero/Hello"), "Hero/Hello");
    EXPECT_EQ(text.Translate("Menu/Nope"), "Menu/Nope");
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("Hero/Hello"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("Spanish"), std::string::npos) << errors[0];

    // Asking whether a term exists is an answer, not a fault.
    EXPECT_FALSE(text.Find("levelx001/cx02"));
    EXPECT_EQ(text.Find("levelx001/cx01").value_or(""), "Primero");
    EXPECT_EQ(errors.size(), 2u);

    // A term that is not a text is reported when the table is read, then missing.
    text.SetLanguage("German");
    EXPECT_EQ(errors.size(), 3u);
    EXPECT_NE(errors.back().find("Bad/Number"), std::string::npos) << errors.back();
    EXPECT_FALSE(text.Find("Bad/Number"));
}

// A category is the part of the id before the slash and has to match in full. "Menu/Play" is
// itself a term and not a category, so it gives an empty list, as an unknown name does.
TEST_F(LocalizationTest, TermsOfACategory) {
    struct Case {
        const char* language;
        const char* category;
        std::vector<std::string> terms;
    };
    const Case cases[] = {
        {"English", "Menu", {"Menu/Play", "Menu/Quit"}},  // not "Menus/Other"
        {"English", "levelx001", {"levelx001/cx01", "levelx001/cx02"}},
        {"Spanish", "levelx001", {"levelx001/cx01"}},
        {"English", "Nothing", {}},
        {"English", "Menu/Play", {}},
    };
    for (const Case& c : cases) {
        text.SetLanguage(c.language);
        EXPECT_EQ(text.TermsOf(c.category), c.terms) << c.language << " " << c.category;
    }
}

// The file exists, so choosing the language succeeds, unlike the unknown language above, but its
// table counts as empty and each id stands for itself.
TEST_F(LocalizationTest, ABrokenTableIsReportedAndShowsIds) {
    EXPECT_TRUE(text.SetLanguage("Broken"));
    // Counted before the lookup below, which may report a missing term of its own.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Broken.json"), std::string::npos) << errors[0];
    EXPECT_EQ(text.Translate("Menu/Play"), "Menu/Play");
    EXPECT_TRUE(text.TermsOf("Menu").empty());
}

TEST(LocalizationTables, ShippedLanguagesHaveTheSameTerms) {
    auto ids = [](const std::string& language) {
        std::ifstream in(FLOORBOUND_SOURCE_DIR "/Assets/Localization/" + language + ".json");
        // With exceptions switched off, a missing or unreadable file gives a discarded value
        // instead of throwing. That is no object, so the list stays empty and the checks below
        // fail with a plain message.
        auto doc = nlohmann::json::parse(in, nullptr, false);
        std::vector<std::string> out;
        if (doc.is_object() && doc.contains("terms"))
            for (const auto& [id, value] : doc["terms"].items()) {
                EXPECT_TRUE(value.is_string()) << language << " " << id;
                // The JSON library keeps object keys sorted, so two lists match whatever order the
                // terms have in the files.
                out.push_back(id);
            }
        return out;
    };
    const auto english = ids("English");
    EXPECT_FALSE(english.empty());
    EXPECT_EQ(ids("Spanish"), english);

    // And a world reads them from the assets folder by default.
    World world;
    // No SetDirectory here, unlike in the fixture, so the default folder is what gets tested.
    auto& text = world.GetSystem<Localization>();
    ASSERT_TRUE(text.SetLanguage("Spanish"));
    EXPECT_EQ(text.Translate("Menu/NewGame"), "Nueva partida");
}
