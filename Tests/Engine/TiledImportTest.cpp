// Floors drawn in the Tiled map editor: a small map of a tile layer and an object layer
// converts into a scene whose tiles draw and collide where they were painted and whose
// objects are template instances, plain objects and rectangles; a broken map is refused
// with a message naming the map, the layer and the object.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/TileMap.h"
#include "Engine/Resources/ResourceStore.h"
#include "Engine/Serialization/DocumentBuilder.h"
#include "Engine/Serialization/TiledMapImport.h"
#include "Engine/UI/Canvas.h"
#include "Tests/TempPath.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// An assets folder of the fixture's maps and templates with the game's art beside them.
class TiledImportTest : public ::testing::Test {
protected:
    // A temporary assets root, built anew for each test and removed afterwards.
    fs::path root;
    std::string previousRoot;
    TiledImportOptions options;
    // Filled by the Zone handler below, one entry per rectangle it is given. It is not cleared
    // between imports within a test.
    std::vector<TiledRectangle> zones;

    void SetUp() override {
        root = TestTempPath("tiled");
        // A run that was cut short may have left the folder behind, and the links and copies below
        // would throw on names that already exist.
        fs::remove_all(root);
        fs::create_directories(root / "Maps");
        // Art and templates are only read, so links are enough. Removing the tree later deletes
        // the links and not the folders they point to.
        fs::create_directory_symlink(FLOORBOUND_SOURCE_DIR "/Assets/Art", root / "Art");
        fs::create_directory_symlink(FLOORBOUND_FIXTURES "/Tiled/Resources", root / "Resources");
        // The maps are copied, not linked, because Variant writes its changed maps into the same
        // folder and must not touch the fixtures.
        for (const char* f : {"small.tmj", "tiles.tsj"})
            fs::copy_file(fs::path(FLOORBOUND_FIXTURES "/Tiled/Maps") / f, root / "Maps" / f);
        // The assets root is global state, so the old value is kept for TearDown to put back.
        previousRoot = ResourceStore::assetsRoot();
        ResourceStore::SetAssetsRoot(root.string());
        // A rectangle class of the caller's own: a trigger box the size of the rectangle.
        options.rectangleKinds["Zone"] = [this](const TiledRectangle& r, OrderedJson& o, std::string&) {
            // Keeps the rectangle as the importer passed it, so a test can check its centre and
            // size apart from the scene.
            zones.push_back(r);
            // The handler writes straight into the scene object `o`, which is how the zone gets
            // its component in the loaded world.
            o["components"] = OrderedJson::array(
                {{{"type", "BoxCollider2D"}, {"fields", {{"size", {r.width, r.height}}, {"isTrigger", true}}}}});
            return true;
        };
    }
    void TearDown() override {
        // The root is restored before the folder goes, so it does not point at a deleted path.
        ResourceStore::SetAssetsRoot(previousRoot);
        fs::remove_all(root);
    }
    std::string Map(const std::string& name) const { return (root / "Maps" / name).string(); }
    static std::string Errors(const TiledImport& import) {
        std::string all;
        for (const std::string& e : import.errors) all += e + "\n";
        return all;
    }
    // The fixture map with one change, written beside it as `name`.
    std::string Variant(const std::string& name, const std::function<void(Json&)>& change) const {
        // The map is parsed afresh each time, so changes from one case never add up with those of
        // another.
        std::ifstream in(Map("small.tmj"));
        Json map = Json::parse(in);
        change(map);
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before the caller opens it.
        std::ofstream(Map(name)) << map.dump(1);
        return Map(name);
    }
};

// Layer 0 of the fixture map is the tile layer and layer 1 the object layer.
Json& Things(Json& map) { return map["layers"][1]["objects"]; }
// Returns a reference into `map`, so edits through it change the map itself. A name that is not
// there throws, which stops a case from running on an unchanged map.
Json& ObjectNamed(Json& map, const std::string& name) {
    for (Json& o : Things(map))
        if (o["name"] == name) return o;
    throw std::runtime_error("no object " + name);
}
// One custom property in the shape a Tiled map stores it: name, type and value.
Json Prop(const std::string& name, const std::string& type, Json value) {
    return {{"name", name}, {"type", type}, {"value", std::move(value)}};
}

}  // namespace

TEST_F(TiledImportTest, TilesBecomeOneTileMapAndTheFewestCollidersOnTheLayersOwnLayer) {
    TiledImport import;
    // The import only reads the map into a scene description. CheckTiledImport goes on to find
    // what shows up when that scene is built, so it comes second.
    ASSERT_TRUE(ImportTiledMap(Map("small.tmj"), options, import)) << Errors(import);
    ASSERT_TRUE(CheckTiledImport(import)) << Errors(import);
    // The tile layer is the map's first layer, so its object comes first in the scene.
    const OrderedJson& ground = import.scene["objects"][0];
    EXPECT_EQ(import.scene["name"], "small");
    EXPECT_EQ(ground["name"], "Ground");
    EXPECT_EQ(ground["tag"], "Ground");
    EXPECT_EQ(ground["layer"], 10);
    EXPECT_EQ(ground["transform"]["position"], OrderedJson({0, 0, 0})) << "the bottom-left cell in use";
    const OrderedJson& map = ground["components"][0]["fields"];
    EXPECT_EQ(ground["components"][0]["type"], "TileMap");
    EXPECT_EQ(map["width"], 8);
    EXPECT_EQ(map["height"], 5);
    // The sprites the layer uses, in tile order, each found in the image's atlas by its rectangle.
    EXPECT_EQ(map["tileset"],
              OrderedJson({"Art/tiles.png#ground_fill", "Art/tiles.png#ground_top", "Art/tiles.png#wall",
                           "Art/tiles.png#background", "Art/tiles.png#platform_left", "Art/tiles.png#platform",
                           "Art/tiles.png#platform_right"}));
    // Rows run from the top down, 8 numbers in each of 5 rows. A number is an index into the
    // tileset above and -1 is an empty cell: the 2 ending the first row is "wall".
    EXPECT_EQ(map["tiles"], OrderedJson({-1, -1, -1, -1, -1, -1, -1, 2,  //
                                         -1, 4,  5,  6,  -1, -1, -1, 2,  //
                                         -1, -1, -1, -1, -1, 3,  -1, 2,  //
                                         1,  1,  1,  1,  -1, 1,  1,  1,  //
                                         0,  0,  0,  0,  -1, 0,  0,  0}));

    // Whole cells merge along rows and then down columns; the platform's thin tops merge along
    // the row only; the backdrop tile has no collision shape.
    struct Box {
        // x and y are the centre of the box, not a corner.
        double x, y, w, h;
    };
    // The wall fills column 7 for y 2 to 5, so its centre is (7.5, 3.5) and its size 1 by 3. The
    // platform covers columns 1 to 3 with a top 0.4 thick ending at y 4, hence centre y 3.8. Empty
    // column 4 splits the two ground rows into boxes 4 and 3 wide. The boxes are compared by
    // index, so their order counts too.
    const std::vector<Box> want = {{7.5, 3.5, 1, 3}, {2.5, 3.8, 3, 0.4}, {2, 1, 4, 2}, {6.5, 1, 3, 2}};
    ASSERT_EQ(ground["children"].size(), want.size()) << ground["children"].dump();
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        const OrderedJson& c = ground["children"][i];
        EXPECT_EQ(c["layer"], 10);
        EXPECT_EQ(c["tag"], "Ground");
        EXPECT_NEAR(c["transform"]["position"][0].get<double>(), want[i].x, 1e-9);
        EXPECT_NEAR(c["transform"]["position"][1].get<double>(), want[i].y, 1e-9);
        const OrderedJson& f = c["components"][0]["fields"];
        EXPECT_NEAR(f["size"][0].get<double>(), want[i].w, 1e-9);
        EXPECT_NEAR(f["size"][1].get<double>(), want[i].h, 1e-9);
        EXPECT_EQ(f["friction"], 0.2);
    }

    // Loaded, the map draws the painted cells and the feet find the tops where they were painted.
    World world;
    Document doc;
    doc.file = import.mapFile;
    // The scene is an OrderedJson and the document holds a Json, so it passes through text to
    // change type.
    doc.root = Json::parse(import.scene.dump());
    ASSERT_TRUE(LoadDocument(world, doc));
    TileMap* tiles = world.Find("Ground")->GetComponent<TileMap>();
    ASSERT_TRUE(tiles);
    // GetTile counts rows from the bottom, unlike the list in the document: row 1 of 5 from the
    // top is 5 - 1 - 1 = 3.
    EXPECT_EQ(tiles->GetTile(1, 3), 4) << "platform_left, second row from the top";
    EXPECT_EQ(tiles->GetTile(4, 0), -1) << "the pit";
    // A mask with only the layer expected above, 10, so the rays can hit nothing but the ground's
    // colliders.
    const std::uint32_t groundLayer = 1u << 10;
    struct Probe {
        float x, fromY, hitY;
    };
    // The first ray starts over the platform and stops at its top, 4. The last passes through the
    // background tile in column 5, which has no collider, and must reach the ground at 2.
    for (const Probe p : {Probe{2.5f, 4.4f, 4.0f}, Probe{0.5f, 3.5f, 2.0f}, Probe{5.5f, 3.5f, 2.0f}}) {
        RaycastHit2D hit = Physics2D::Raycast(world, {p.x, p.fromY}, {0, -1}, 10, groundLayer);
        ASSERT_TRUE(hit) << "x " << p.x;
        EXPECT_NEAR(hit.point.y, p.hitY, 1e-3) << "x " << p.x;
    }
    // The platform ends at x 4 and the right-hand ground begins at x 5, so a ray at 4.5 runs its
    // full length of 10 without a hit.
    EXPECT_FALSE(Physics2D::Raycast(world, {4.5f, 4.4f}, {0, -1}, 10, groundLayer)) << "the pit has no floor";
}

TEST_F(TiledImportTest, ObjectsBecomeInstancesWithOverridesPlainObjectsAndRectangles) {
    TiledImport import;
    ASSERT_TRUE(ImportTiledMap(Map("small.tmj"), options, import)) << Errors(import);
    ASSERT_TRUE(CheckTiledImport(import)) << Errors(import);
    const OrderedJson& objects = import.scene["objects"];
    // The tile layer's object plus seven from the object layer.
    ASSERT_EQ(objects.size(), 8u);
    // `sources` runs parallel to the scene's objects: entry 1 tells where object 1 was drawn,
    // which lets a later error name it.
    EXPECT_EQ(import.sources[1], Map("small.tmj") + ": layer 'Things', object 'Walker 1' (id 1)");
    const OrderedJson& walker = objects[1];
    EXPECT_EQ(walker["template"], "Test/Walker");
    // The empty key stands for the instance's own root; other keys, like "Eye" below, are child
    // paths.
    EXPECT_EQ(walker["overrides"][""]["Rigidbody2D"]["gravityScale"], 2.5);
    EXPECT_EQ(walker["overrides"]["Eye"]["BoxCollider2D"]["size"], OrderedJson({2, 0.5}));
    EXPECT_FALSE(objects[6].contains("name")) << "an unnamed instance keeps its template's name";
    // The test imports once, so the handler must have been called once.
    ASSERT_EQ(zones.size(), 1u);
    // Positions are in cells with y upwards, and the centre is given: this zone spans x 1 to 4 and
    // y 2.5 to 4.5.
    EXPECT_DOUBLE_EQ(zones[0].centerX, 2.5);
    EXPECT_DOUBLE_EQ(zones[0].centerY, 3.5);
    EXPECT_DOUBLE_EQ(zones[0].width, 3);
    EXPECT_DOUBLE_EQ(zones[0].height, 2);

    World world;
    Document doc;
    doc.file = import.mapFile;
    doc.root = Json::parse(import.scene.dump());
    ASSERT_TRUE(LoadDocument(world, doc));

    Object* w = world.Find("Walker 1");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->tag(), "Enemy") << "the template's own settings stay";
    EXPECT_FLOAT_EQ(w->transform().position().x, 2);
    EXPECT_FLOAT_EQ(w->transform().position().y, 2);
    EXPECT_NEAR(w->transform().eulerAngles().y, 180, 1e-3) << "facing left";
    EXPECT_FLOAT_EQ(w->GetComponent<Rigidbody2D>()->gravityScale(), 2.5f);
    // The override must reach the child that came from the template, not only the scene text
    // checked earlier.
    EXPECT_FLOAT_EQ(w->transform().Find("Eye")->gameObject().GetComponent<BoxCollider2D>()->size().x, 2);
    EXPECT_TRUE(world.Find("Walker")) << "the unnamed one";

    Object* sensor = world.Find("Floor Sensor");
    ASSERT_TRUE(sensor);
    EXPECT_EQ(sensor->layer(), 8);
    // Turned a quarter clockwise in the editor about its top-left corner: its centre moved with it.
    EXPECT_FLOAT_EQ(sensor->transform().position().x, 4.5f);
    EXPECT_FLOAT_EQ(sensor->transform().position().y, 2);
    // The remainder folds the angle into -180 to 180, so 270 and -90 both pass.
    EXPECT_NEAR(std::remainder(sensor->transform().eulerAngles().z, 360.0f), -90, 1e-3);
    EXPECT_TRUE(sensor->GetComponent<BoxCollider2D>()->isTrigger());
    EXPECT_FLOAT_EQ(sensor->GetComponent<BoxCollider2D>()->size().x, 2);

    Object* ceiling = world.Find("Ceiling");
    ASSERT_TRUE(ceiling);
    EXPECT_FALSE(ceiling->GetComponent<BoxCollider2D>()->isTrigger());
    EXPECT_FLOAT_EQ(ceiling->GetComponent<BoxCollider2D>()->friction(), 0);
    EXPECT_FLOAT_EQ(ceiling->GetComponent<BoxCollider2D>()->size().y, 0.5f);
    // With a height of 0.5 the box spans 4.5 to 5, flush with the top of the five-row map.
    EXPECT_FLOAT_EQ(ceiling->transform().position().y, 4.75f);

    Object* camera = world.Find("Main Camera");
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->tag(), "MainCamera");
    EXPECT_FLOAT_EQ(camera->transform().position().z, -10);
    ASSERT_TRUE(camera->GetComponent<Camera>());
    EXPECT_FLOAT_EQ(camera->GetComponent<Camera>()->orthographicSize(), 3);
    EXPECT_NEAR(camera->GetComponent<Camera>()->backgroundColor().g, 0x20 / 255.0f, 1e-4) << "#AARRGGBB read";

    Object* hud = world.Find("HUD");
    ASSERT_TRUE(hud && hud->GetComponent<Canvas>());
    // Pointer equality shows that the property led to this world's Camera component.
    EXPECT_EQ(hud->GetComponent<Canvas>()->worldCamera(), camera->GetComponent<Camera>()) << "an object property";

    ASSERT_TRUE(world.Find("Zone A"));
    // The trigger box comes from the handler in SetUp, so this proves that its output survives the
    // build.
    EXPECT_TRUE(world.Find("Zone A")->GetComponent<BoxCollider2D>()->isTrigger());
}

// Each case makes one change to a valid map, so the error it expects can have no other cause.
TEST_F(TiledImportTest, ABrokenMapNamesTheMapTheLayerAndTheObject) {
    struct Case {
        const char* name;
        std::function<void(Json&)> change;
        std::vector<std::string> says;  // parts of one error line
        // Doubles as the expected result of ImportTiledMap: true means that reading succeeds and
        // CheckTiledImport must refuse.
        bool atCheck;                   // found when the scene is built, not while the map is read
    };
    const std::string things = "layer 'Things', object 'Walker 1' (id 1)";
    // Cells are named by column and row from the top: index 8 * 3 in the 8-wide data is cell (0,
    // 3). Tiled keeps flip flags in the highest bits of a tile number, so 0x80000002 is tile
    // number 2 flipped. Numbers in the data start at the tileset's first number, 1 here, which is
    // why 12 is reported as tile 11.
    const std::vector<Case> cases = {
        {"unknown template",
         [](Json& m) { ObjectNamed(m, "Walker 1")["type"] = "Test/Wlker"; },
         {things, "unknown template 'Test/Wlker'"},
         false},
        {"a class in the newer 'class' key",
         [](Json& m) {
             // The old key is removed so that only "class" can supply the name.
             ObjectNamed(m, "Walker 1").erase("type");
             ObjectNamed(m, "Walker 1")["class"] = "Rom";
         },
         {things, "unknown template 'Rom'", "Solid, Trigger, Zone"},
         false},
        {"a property that is no setting",
         [](Json& m) { ObjectNamed(m, "Walker 1")["properties"].push_back(Prop("helth", "int", 3)); },
         {things, "property 'helth'", "Component.field"},
         false},
        {"a field the component does not have",
         [](Json& m) {
             // The property has the right Component.field form, so reading accepts it; the unknown
             // field shows only once the component is built.
             ObjectNamed(m, "Walker 1")["properties"].push_back(Prop("Rigidbody2D.gravityScal", "float", 2));
         },
         {things, "component 'Rigidbody2D'", "'gravityScal'", "no such field"},
         true},
        {"a value of the wrong kind",
         [](Json& m) {
             ObjectNamed(m, "Walker 1")["properties"].push_back(Prop("Rigidbody2D.gravityScale", "string", "heavy"));
         },
         {things, "'gravityScale'", "expected a number"},
         true},
        {"a component nobody registered",
         [](Json& m) { ObjectNamed(m, "Walker 1")["properties"].push_back(Prop("Jetpack.fuel", "int", 3)); },
         {things, "unknown component type 'Jetpack'"},
         true},
        {"a child the template lacks",
         [](Json& m) {
             ObjectNamed(m, "Walker 1")["properties"].push_back(Prop("Nose/BoxCollider2D.size", "string", "[1, 1]"));
         },
         {things, "no child 'Nose'"},
         true},
        {"a plain object's field of a component it does not list",
         [](Json& m) { ObjectNamed(m, "Main Camera")["properties"].push_back(Prop("AudioSource.volume", "float", 1)); },
         {"layer 'Things', object 'Main Camera' (id 4)", "no component 'AudioSource'", "components"},
         false},
        {"an unreadable list",
         [](Json& m) { ObjectNamed(m, "Walker 1")["properties"][0]["value"] = "[2, 0.5"; },
         {things, "property 'Eye/BoxCollider2D.size'", "not a JSON list"},
         false},
        {"a reference to no object",
         [](Json& m) {
             // The id is looked up before the kind of field matters, so this fails while the map
             // is read.
             ObjectNamed(m, "Walker 1")["properties"].push_back(Prop("Rigidbody2D.gravityScale", "object", 99));
         },
         {things, "no object with id 99"},
         false},
        {"a room-like class on a point",
         [](Json& m) {
             Json& o = ObjectNamed(m, "Ceiling");
             o["point"] = true;
             o["width"] = o["height"] = 0;
         },
         {"layer 'Things', object 'Ceiling' (id 3)", "a Solid is a rectangle"},
         false},
        {"an ellipse",
         [](Json& m) { ObjectNamed(m, "Zone A")["ellipse"] = true; },
         {"object 'Zone A' (id 5)", "only points and rectangles"},
         false},
        {"a flipped tile",
         [](Json& m) { m["layers"][0]["data"][8 * 3] = 0x80000002u; },
         {"layer 'Ground', cell (0, 3)", "flipped"},
         false},
        {"a tile of no tileset",
         [](Json& m) { m["layers"][0]["data"][0] = 40; },
         {"layer 'Ground', cell (0, 0)", "in no tileset"},
         false},
        {"a tile without a sprite",
         [](Json& m) { m["layers"][0]["data"][0] = 12; },
         {"layer 'Ground', cell (0, 0)", "tile 11", "no sprite of Art/tiles.json"},
         false},
        {"an XML tileset",
         [](Json& m) { m["tilesets"][0]["source"] = "tiles.tsx"; },
         {"tileset 'tiles.tsx'", "only JSON tilesets"},
         false},
        {"a value of another kind than Tiled writes",
         [](Json& m) { m["tilesets"][0]["firstgid"] = "one"; },
         {"not a map as Tiled writes it"},
         false},
        {"an unknown tile layer setting",
         [](Json& m) { m["layers"][0]["properties"].push_back(Prop("slippery", "bool", true)); },
         {"layer 'Ground', property 'slippery'", "friction, solid"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TiledImport import;
        // Every case overwrites the same file, so it has to be imported before the next variant is
        // written.
        const std::string file = Variant("broken.tmj", c.change);
        const bool read = ImportTiledMap(file, options, import);
        EXPECT_EQ(read, c.atCheck) << Errors(import);
        if (read) {
            EXPECT_FALSE(CheckTiledImport(import));
        }
        // One line must begin with the map's path and hold every part. Other error lines may be
        // there as well, so this looks for a match and does not count lines.
        bool found = false;
        for (const std::string& line : import.errors) {
            bool all = line.starts_with(file + ":");
            for (const std::string& part : c.says) all = all && line.find(part) != std::string::npos;
            found = found || all;
        }
        EXPECT_TRUE(found) << Errors(import);
    }

    // A map that is not JSON at all names its line.
    std::ofstream(Map("garbled.tmj")) << "{ \"type\": \"map\",\n  \"width\": }";
    TiledImport import;
    // The value is missing on the text's second line, and that is the line number the error has to
    // carry.
    EXPECT_FALSE(ImportTiledMap(Map("garbled.tmj"), options, import));
    ASSERT_EQ(import.errors.size(), 1u);
    EXPECT_TRUE(import.errors[0].starts_with(Map("garbled.tmj") + ":2:")) << import.errors[0];
}

TEST_F(TiledImportTest, TheCommittedTextIsStableAndReadsBackAsTheSameScene) {
    TiledImport import;
    ASSERT_TRUE(ImportTiledMap(Map("small.tmj"), options, import)) << Errors(import);
    const std::string text = WriteSceneText(import.scene);
    // The layout of the text must not alter the data, so parsing it has to give back the same
    // scene.
    EXPECT_EQ(OrderedJson::parse(text), import.scene);
    EXPECT_NE(text.find("\"tiles\": [\n"), std::string::npos) << "a tile map's rows one a line";
    // Numbers are padded to the width of the widest, "-1", so the 2 gets an extra space and the
    // columns line up.
    EXPECT_NE(text.find(" -1, -1, -1, -1, -1, -1, -1,  2,\n"), std::string::npos) << text;
    // A separate result object, so the second text depends on the map alone. Equal text means that
    // importing an unchanged map again leaves no difference in the scene file.
    TiledImport again;
    ASSERT_TRUE(ImportTiledMap(Map("small.tmj"), options, again));
    EXPECT_EQ(WriteSceneText(again.scene), text);
}
