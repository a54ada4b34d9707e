// Floors drawn as Tiled maps: a "Room" rectangle is a room of the floor, and the converter
// writes each map's scene where the game loads it, or tells which committed scene has
// fallen behind its map.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Core/World.h"
#include "Engine/Resources/ResourceStore.h"
#include "Engine/Serialization/DocumentBuilder.h"
#include "Scripts/World/AreaManager.h"
#include "Scripts/World/FloorMaps.h"
#include "Tests/TempPath.h"

namespace fs = std::filesystem;

namespace {

// Converts Tiled maps inside a throwaway copy of the assets folder and checks the resulting
// scenes, either by loading them into a world or by comparing file contents through this helper.
// The fixture builds that copy for each test, and Tool runs the converter's command line in
// process, returning its exit status. Files are read in binary so that a difference in line
// endings or a single byte shows up.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A copy of the game's assets folder: links to everything but the maps (copied) and the scenes
// (an empty folder).
class FloorMapsTest : public ::testing::Test {
protected:
    fs::path root;
    std::string previousRoot;

    void SetUp() override {
        root = TestTempPath("floormaps");
        // Leftovers of an interrupted run would make the copying and linking below fail on names
        // that already exist.
        fs::remove_all(root);
        fs::create_directories(root / "Maps");
        fs::create_directories(root / "Scenes");
        for (const auto& e : fs::directory_iterator(FLOORBOUND_SOURCE_DIR "/Assets"))
            if (e.path().filename() != "Maps" && e.path().filename() != "Scenes")
                fs::create_directory_symlink(e.path(), root / e.path().filename());
        // The maps are real copies because the tests add and delete files among them; through a
        // link those changes would reach the source tree.
        for (const auto& e : fs::directory_iterator(FLOORBOUND_SOURCE_DIR "/Assets/Maps"))
            fs::copy_file(e.path(), root / "Maps" / e.path().filename());
        // The assets root is shared by the whole process, so it is remembered here and put back in
        // TearDown for the tests that follow.
        previousRoot = engine::ResourceStore::assetsRoot();
    }
    void TearDown() override {
        engine::ResourceStore::SetAssetsRoot(previousRoot);
        // remove_all deletes links without following them, so the linked asset folders keep their
        // contents.
        fs::remove_all(root);
    }
    // The tool's normal output is dropped; its error text is handed over only when the caller asks
    // for it.
    int Tool(const std::vector<std::string>& args, std::string* err = nullptr) {
        std::ostringstream out, errors;
        const int status = RunMapTool(args, out, errors);
        if (err) *err = errors.str();
        return status;
    }
};

}  // namespace

TEST_F(FloorMapsTest, ARoomRectangleIsAnAreaWhoseBoundaryIsTheRectangle) {
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // converter opens it.
    std::ofstream(root / "Maps" / "Rooms.tmj") << R"({ "type": "map", "orientation": "orthogonal",
      "width": 40, "height": 10, "tilewidth": 16, "tileheight": 16, "infinite": false,
      "properties": [ { "name": "originX", "type": "float", "value": -8 },
                      { "name": "originY", "type": "float", "value": 5 } ],
      "layers": [ { "id": 1, "name": "Rooms", "type": "objectgroup", "objects": [
        { "id": 1, "name": "Room 1", "type": "Room", "x": 0, "y": 8, "width": 256, "height": 144,
          "properties": [ { "name": "AreaManager.initialArea", "type": "bool", "value": true } ] },
        { "id": 2, "name": "Room 2", "type": "Room", "x": 256, "y": 0, "width": 384, "height": 160,
          "properties": [ { "name": "AreaManager.freezeCamera", "type": "bool", "value": true } ] } ] } ] })";
    engine::ResourceStore::SetAssetsRoot(root.string());
    std::string text;
    std::vector<std::string> errors;
    ASSERT_TRUE(ConvertFloorMap((root / "Maps" / "Rooms.tmj").string(), text, errors)) << errors.front();

    // Loading the converted text into a world checks what the components really receive, not just
    // how the text looks.
    engine::World world;
    engine::Document doc;
    std::string error;
    ASSERT_TRUE(engine::ParseDocument(text, "Rooms.json", doc, error)) << error;
    ASSERT_TRUE(engine::LoadDocument(world, doc));
    struct Want {
        const char* name;
        float x, y, halfW, halfH;
        bool initial, frozen;
    };
    // Map pixels are divided by 16 and y points down from the origin (-8, 5). Room 1's centre is
    // at pixel (128, 80), or (8, 5) units, which lands on (0, 0); its 256 by 144 pixels give
    // halves of 8 and 4.5. Room 2's centre at (448, 80) lands on (-8 + 28, 5 - 5) = (20, 0).
    for (const Want& w : {Want{"Room 1", 0, 0, 8, 4.5f, true, false}, Want{"Room 2", 20, 0, 12, 5, false, true}}) {
        SCOPED_TRACE(w.name);
        engine::Object* o = world.Find(w.name);
        ASSERT_TRUE(o);
        AreaManager* room = o->GetComponent<AreaManager>();
        ASSERT_TRUE(room);
        EXPECT_FLOAT_EQ(o->transform().position().x, w.x);
        EXPECT_FLOAT_EQ(o->transform().position().y, w.y);
        // The boundary is stored relative to the room's own centre, hence the symmetric limits.
        EXPECT_FLOAT_EQ(room->boundaryData.boundaryX.min, -w.halfW);
        EXPECT_FLOAT_EQ(room->boundaryData.boundaryX.max, w.halfW);
        EXPECT_FLOAT_EQ(room->boundaryData.boundaryY.min, -w.halfH);
        EXPECT_FLOAT_EQ(room->boundaryData.boundaryY.max, w.halfH);
        EXPECT_EQ(room->targetMask.value, 1u << 8) << "the hero's layer";
        EXPECT_EQ(room->initialArea, w.initial);
        EXPECT_EQ(room->freezeCamera, w.frozen);
    }
}

TEST_F(FloorMapsTest, TheToolWritesEachMapsSceneAndCatchesAStaleOne) {
    const std::string map = (root / "Maps" / "Floor4.tmj").string();
    const fs::path scene = root / "Scenes" / "Floor4.json";
    ASSERT_EQ(Tool({"--assets", root.string(), map}), 0);
    EXPECT_EQ(Read(scene), Read(FLOORBOUND_SOURCE_DIR "/Assets/Scenes/Floor4.json"))
        << "the committed floor is what its map makes";
    EXPECT_EQ(Tool({"--assets", root.string(), "--check", map}), 0);

    // One trailing space leaves the JSON's meaning unchanged, so the check has to compare the text
    // itself.
    std::ofstream(scene, std::ios::app) << " ";
    std::string err;
    EXPECT_EQ(Tool({"--assets", root.string(), "--check", map}, &err), 1);
    EXPECT_NE(err.find(scene.string() + ": not what " + map + " makes"), std::string::npos) << err;

    // The map needs this tileset, so the conversion fails; the messages must name both the missing
    // file and the map it stopped.
    fs::remove(root / "Maps" / "tiles.tsj");
    EXPECT_EQ(Tool({"--assets", root.string(), map}, &err), 1);
    EXPECT_NE(err.find("tiles.tsj: no such file"), std::string::npos) << err;
    EXPECT_NE(err.find(map + ": not converted"), std::string::npos) << err;
    // Status 2 marks a command line that cannot be used, here one without a map and one with an
    // unknown option, as distinct from 1 for a map that failed.
    EXPECT_EQ(Tool({"--check"}), 2);
    EXPECT_EQ(Tool({"--frobnicate", map}), 2);
}
