/*
 * Turns Tiled maps into scene text and either writes it or compares it with the scene on disk.
 * RunMapTool reads all arguments, then sends each map through ConvertFloorMap, whose import
 * options have MakeRoom build the rectangles of kind Room. A map that fails is reported and the
 * rest still run.
 */
#include "Scripts/World/FloorMaps.h"

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

#include "Engine/Core/Log.h"
#include "Engine/Resources/ResourceStore.h"

namespace {

constexpr int kHeroLayer = 8;

bool MakeRoom(const engine::TiledRectangle& rect, engine::OrderedJson& object, std::string& error) {
    (void)error;
    // The ranges are symmetric about zero because the area reads them relative to itself: a 20 by
    // 12 rectangle gives x -10 to 10 and y -6 to 6.
    const double halfW = rect.width / 2, halfH = rect.height / 2;
    engine::OrderedJson fields = {
        {"targetMask", {kHeroLayer}},
        {"boundaryData",
         {{"boundaryX", {{"min", -halfW}, {"max", halfW}}}, {"boundaryY", {{"min", -halfH}, {"max", halfH}}}}}};
    object["components"] = engine::OrderedJson::array({{{"type", "AreaManager"}, {"fields", fields}}});
    return true;
}

const char* kUsage =
    "usage: floorbound-tiled [--assets DIR] [--check] MAP.tmj...\n"
    "  converts each map into DIR/Scenes/NAME.json (DIR: the game's Assets)\n"
    "  --check  writes nothing; fails naming each scene that is not what its map makes\n";

}  // namespace

engine::TiledImportOptions FloorMapOptions() {
    engine::TiledImportOptions options;
    options.rectangleKinds["Room"] = MakeRoom;
    return options;
}

bool ConvertFloorMap(const std::string& mapFile, std::string& sceneText, std::vector<std::string>& errors) {
    engine::TiledImport import;
    // The check runs only after a successful import; errors are passed out either way, and
    // sceneText stays untouched on failure.
    bool ok = engine::ImportTiledMap(mapFile, FloorMapOptions(), import) && engine::CheckTiledImport(import);
    errors = import.errors;
    if (ok) sceneText = engine::WriteSceneText(import.scene);
    return ok;
}

int RunMapTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    bool check = false;
    std::vector<std::string> maps;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--check") {
            check = true;
        } else if (args[i] == "--assets" && i + 1 < args.size()) {
            // Maps are converted after this loop, so the option may follow the map names. Without
            // a value, --assets falls through to the usage error.
            engine::ResourceStore::SetAssetsRoot(args[++i]);
        } else if (args[i] == "--help") {
            out << kUsage;
            return 0;
        } else if (args[i].starts_with("-")) {
            err << kUsage;
            return 2;
        } else {
            maps.push_back(args[i]);
        }
    }
    if (maps.empty()) {
        err << kUsage;
        return 2;
    }
    engine::Log::SetEcho(false);
    int status = 0;
    for (const std::string& map : maps) {
        std::string text;
        std::vector<std::string> errors;
        const bool ok = ConvertFloorMap(map, text, errors);
        for (const std::string& e : errors) err << e << "\n";
        if (!ok) {
            err << map << ": not converted\n";
            status = 1;
            continue;
        }
        // Only the stem counts, so maps with the same stem in different folders share one scene
        // file.
        const std::string scene = engine::ResourceStore::SceneFile(std::filesystem::path(map).stem().string());
        if (check) {
            // Binary mode makes the comparison byte for byte. A scene that cannot be opened fails
            // the check too.
            std::ifstream in(scene, std::ios::binary);
            std::ostringstream committed;
            committed << in.rdbuf();
            if (!in || committed.str() != text) {
                err << scene << ": not what " << map << " makes (run floorbound-tiled " << map << ")\n";
                status = 1;
            }
            continue;
        }
        std::ofstream file(scene, std::ios::binary | std::ios::trunc);
        file << text;
        // Flushing brings a failed open or write to light before success is printed.
        if (!file.flush()) {
            err << scene << ": cannot write\n";
            status = 1;
            continue;
        }
        out << map << " -> " << scene << "\n";
    }
    return status;
}
