#pragma once
// Floors drawn in the Tiled map editor: a map in Tiled's JSON form (.tmj, with its
// tilesets as .tsj or embedded) turned into a scene document. Tile layers become a
// TileMap with merged box colliders, object layers become template instances, plain
// objects and rectangles. The XML forms (.tmx, .tsx) are not read.
// Only the converter and its tests include this header (it carries the JSON library).
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

using OrderedJson = nlohmann::ordered_json;

// A rectangle of an object layer, in world units.
struct TiledRectangle {
    double centerX = 0, centerY = 0, width = 0, height = 0;
};

struct TiledImportOptions {
    // Rectangle classes with a meaning of their own ("Room"): adds the components of the scene
    // object made for one rectangle (its name and position are already set). False with
    // `error` filled refuses it.
    using RectangleKind = std::function<bool(const TiledRectangle& rect, OrderedJson& object, std::string& error)>;
    std::map<std::string, RectangleKind> rectangleKinds;
};

struct TiledImport {
    std::string mapFile;               // as given, for messages
    OrderedJson scene;                 // { "name": ..., "objects": [ ... ] }
    std::vector<std::string> sources;  // per top-level object: "MAP: layer 'L', object 'O' (id N)"
    std::vector<std::string> errors;
};

// Reads `mapFile` and converts it; the scene is named after the file. Template classes are
// looked up under the resource store's root. Every problem is one line in `errors`, naming
// the map, the layer and the object (or cell, or tile); false when there is any.
bool ImportTiledMap(const std::string& mapFile, const TiledImportOptions& options, TiledImport& out);

// Builds the converted scene in a scratch world without running it, so unknown components,
// fields and values are reported against the map object they came from (added to `errors`).
bool CheckTiledImport(TiledImport& import);

// The scene as it is committed: two-space indents, short lists and records on one line, a
// tile map's rows one a line. Ends with a newline.
std::string WriteSceneText(const OrderedJson& scene);

}  // namespace engine
