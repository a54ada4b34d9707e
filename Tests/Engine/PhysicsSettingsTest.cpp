// Physics settings documents: layer names, the collision matrix, gravity, and broken files.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "Engine/Core/Log.h"
#include "Engine/Physics/PhysicsSettings.h"

using namespace engine;

namespace {

// Collects error lines while alive.
struct ErrorCapture {
    // Every error is appended with a line break, so a test can search all of them at once.
    std::string text;
    Log::Sink previous;
    ErrorCapture() {
        // The sink holds this object's address, so the capture must stay in place until its
        // destructor puts the former sink back.
        previous = Log::SetSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) text += std::string(line) + "\n";
        });
    }
    ~ErrorCapture() { Log::SetSink(previous); }
};

}  // namespace

TEST(PhysicsSettings, ReadsNamesMatrixAndGravity) {
    PhysicsSettings s;
    // The names in "ignore" and "matrix" are resolved through "layers", and a pair may also be
    // given as numbers.
    ASSERT_TRUE(s.LoadText(R"({
        "gravity": [0, -20],
        "layers": {"Ground": 8, "Hero": 9, "Coin": 10, "Ghost": 11},
        "ignore": [["Hero", "Ghost"], [10, 10]],
        "matrix": {"Coin": ["Hero"]}
    })", "test"));
    EXPECT_EQ(s.gravity, (Vec2{0, -20}));
    EXPECT_EQ(s.NameToLayer("Hero"), 9);
    EXPECT_EQ(s.LayerToName(8), "Ground");
    // Layer 0 has this name without the document mentioning it.
    EXPECT_EQ(s.LayerToName(0), "Default");
    EXPECT_FALSE(s.Collides(9, 11));
    EXPECT_FALSE(s.Collides(11, 9)) << "symmetric";
    EXPECT_TRUE(s.Collides(9, 8));
    // Hero stands in Coin's row, so this pair remains on while Coin's other pairs go off.
    EXPECT_TRUE(s.Collides(10, 9));
    EXPECT_FALSE(s.Collides(10, 8)) << "a matrix row lists the only layers it meets";
    EXPECT_FALSE(s.Collides(8, 10));
    EXPECT_FALSE(s.Collides(10, 10));
    // Only Hero's bit is left, 1 << 9 = 512.
    EXPECT_EQ(s.CollisionMask(10), 1u << 9);
}

TEST(PhysicsSettings, LayersAsAnArrayAndFromAFile) {
    std::string path = ::testing::TempDir() + "physics_settings_test.json";
    {
        // The inner scope closes the stream, so the text is on disk before LoadFile reads it.
        std::ofstream out(path);
        // In the array form the position is the layer number: seven blanks after "Default" put
        // "Ground" at 8.
        out << R"({"layers": ["Default", "", "", "", "", "", "", "", "Ground"]})";
    }
    PhysicsSettings s;
    ASSERT_TRUE(s.LoadFile(path));
    EXPECT_EQ(s.NameToLayer("Ground"), 8);
    EXPECT_EQ(s.NameToLayer(""), -1) << "an unnamed layer is not found by an empty name";
    std::remove(path.c_str());
}

TEST(PhysicsSettings, BrokenDocumentsAreReportedAndChangeNothing) {
    struct Case {
        const char* text;
        // A part of the expected message that points to the faulty entry.
        const char* mentions;
    };
    const Case cases[] = {
        {"{ not json", "not valid JSON"},
        {"[1, 2]", "not an object"},
        {R"({"gravity": [0]})", "gravity"},
        {R"({"layers": {"Hero": 40}})", "'Hero'"},
        {R"({"layers": {"Hero": 9}, "ignore": [["Hero", "Nobody"]]})", "unknown layer name 'Nobody'"},
        {R"({"ignore": [[1, 32]]})", "outside 0..31"},
        {R"({"ignore": [1]})", "pair"},
        {R"({"matrix": {"Default": "all"}})", "row 'Default'"},
        {R"({"matrix": {"Nobody": []}})", "unknown layer name 'Nobody'"},
    };
    for (const Case& c : cases) {
        PhysicsSettings s;
        // Set beforehand to show that a failed load leaves earlier settings alone.
        s.SetLayerName(3, "Keep");
        ErrorCapture errors;
        // The second argument names the source and must turn up in the error, so a reader knows
        // which file to open.
        EXPECT_FALSE(s.LoadText(c.text, "Settings/Physics.json")) << c.text;
        EXPECT_NE(errors.text.find("Settings/Physics.json"), std::string::npos) << errors.text;
        EXPECT_NE(errors.text.find(c.mentions), std::string::npos) << errors.text;
        EXPECT_EQ(s.NameToLayer("Keep"), 3);
        // The row with an unknown "Nobody" defines Hero correctly before it fails. Hero must still
        // be missing afterwards, so a document is applied whole or not at all.
        EXPECT_EQ(s.NameToLayer("Hero"), -1) << c.text;
        EXPECT_TRUE(s.Collides(1, 2)) << c.text;
        EXPECT_EQ(s.gravity, (Vec2{0, -9.81f}));
    }
    ErrorCapture errors;
    PhysicsSettings s;
    // A file that cannot be opened also returns false and logs its path.
    EXPECT_FALSE(s.LoadFile("/nonexistent/Physics.json"));
    EXPECT_NE(errors.text.find("/nonexistent/Physics.json"), std::string::npos);
}
