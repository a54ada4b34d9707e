// Every seed of the document fuzzer goes through the reader: "ok-" files must
// load, "bad-" files must fail cleanly with an error and no object left.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Engine/Serialization/DocumentBuilder.h"
#include "SerializationTestSupport.h"

using namespace engine;
using namespace sertest;

namespace {
// DocumentTest's assets root is in force, so template paths in a seed resolve against the fixture
// assets.
class SerializationCorpus : public DocumentTest {};
}  // namespace

TEST_F(SerializationCorpus, EverySeedLoadsOrFailsCleanly) {
    int seen = 0;
    for (auto& entry : std::filesystem::directory_iterator(FLOORBOUND_FIXTURES "/Documents/corpus")) {
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const bool shouldLoad = name.rfind("ok-", 0) == 0;
        ASSERT_TRUE(shouldLoad || name.rfind("bad-", 0) == 0) << "seeds are named ok-* or bad-*";
        ++seen;

        // The log, world and document are new for each seed, so the checks hold whatever order the
        // directory is listed in.
        ErrorLog log;
        World w;
        Document doc;
        std::string error;
        // A parse failure fills `error` and skips the load, while load errors reach the log, which
        // is why both are consulted below.
        bool loaded = ParseDocument(text.str(), name, doc, error) && LoadDocument(w, doc);
        EXPECT_EQ(loaded, shouldLoad) << error << log.All();
        if (loaded) {
            EXPECT_TRUE(log.lines.empty()) << log.All();
            EXPECT_GT(w.objectCount(), 0u);
            // A few steps run the loaded objects, so trouble that shows only after loading counts
            // too.
            for (int i = 0; i < 3; ++i) w.Step();
        } else {
            EXPECT_TRUE(!error.empty() || !log.lines.empty());
            EXPECT_EQ(w.objectCount(), 0u);
        }
    }
    // Without this, an empty corpus folder would pass.
    EXPECT_GT(seen, 0);
}
