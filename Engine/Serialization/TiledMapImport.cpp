/*
 * Converts an orthogonal Tiled JSON map into a scene document and lays that document out as text.
 * One import reads the map's own properties and its tilesets, then gathers object names, and then
 * walks the layers, since layers look up both tiles and names. Problems go into the result's error
 * list, many of them without stopping, so a single run can report several. CheckTiledImport builds
 * the finished scene in a temporary world and adds the errors logged on the way; WriteSceneText
 * prints it.
 */
#include "Engine/Serialization/TiledMapImport.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "Engine/Core/Log.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/World.h"
#include "Engine/Resources/ResourceStore.h"
#include "Engine/Serialization/Document.h"
#include "Engine/Serialization/DocumentBuilder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Tiled keeps a cell's flips and rotations in the top bits of its tile id.
constexpr std::uint32_t kFlipBits = 0xF0000000u;
// More cells than any floor needs; it keeps a broken file from asking for gigabytes.
constexpr long long kMaxCells = 4'000'000;

// Pixels divided by the tile size give units; six decimals keep 0.4 from printing as 0.39999.
OrderedJson Num(double v) {
    // Whole values become integers, so 2.0 is written as 2. The 1e12 bound keeps the cast far
    // inside the range of a 64-bit integer.
    double r = std::round(v * 1e6) / 1e6;
    if (r == 0) r = 0;  // no "-0"
    if (r == std::floor(r) && std::abs(r) < 1e12) return static_cast<std::int64_t>(r);
    return r;
}

// Every number the way Num writes it, those of the caller's rectangle kinds included.
void Normalise(OrderedJson& v) {
    // Works in place and recurses through lists and objects alike. Integers, strings and booleans
    // are left as they are.
    if (v.is_number_float())
        v = Num(v.get<double>());
    else if (v.is_structured())
        for (auto& e : v) Normalise(e);
}

bool ReadJson(const fs::path& path, const std::string& label, Json& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = label + ": no such file";
        return false;
    }
    // The whole text is held in memory because the message for malformed JSON is built from the
    // text as well as the exception.
    std::ostringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    try {
        out = Json::parse(s);
    } catch (const Json::parse_error& e) {
        error = MalformedJson(label, s, e);
        return false;
    }
    if (!out.is_object()) {
        error = label + ": a Tiled JSON file is an object";
        return false;
    }
    return true;
}

// A missing key and a value of another kind both give the fallback: a width of "16" in quotes
// counts as absent. Callers that need the number test the result for a usable range.
double Number(const Json& j, const char* key, double fallback = 0) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<double>() : fallback;
}

// Empty stands for a missing key, a value of another kind and an empty string alike; callers
// cannot tell these apart.
std::string String(const Json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A path under the assets root for a file named relative to `base` (a map or tileset file).
bool AssetPath(const fs::path& base, const std::string& relative, std::string& out) {
    // Lexically: a checkout reached through links still names its own files.
    const fs::path file = fs::absolute(base.parent_path() / relative).lexically_normal();
    // A root that ends in a slash has an empty last component; taking the parent drops it and
    // leaves the folder itself.
    fs::path root = fs::absolute(ResourceStore::assetsRoot()).lexically_normal();
    if (!root.has_filename()) root = root.parent_path();
    const fs::path rel = file.lexically_relative(root);
    // Empty means the two paths share no common start, and a leading ".." that the file lies
    // outside the root. With the root /g/assets and a map in /g/assets/maps, "../img/t.png" gives
    // "img/t.png", while "../../t.png" gives "../t.png" and is refused.
    if (rel.empty() || *rel.begin() == "..") return false;
    out = rel.generic_string();
    return true;
}

// One custom property. The type is kept beside the value because JSON alone cannot tell an object
// id from a plain int, or a colour from a string.
struct Property {
    std::string name, type;
    Json value;
};

bool ReadProperties(const Json& owner, const std::string& where, std::vector<Property>& out,
                    std::vector<std::string>& errors) {
    // No "properties" key is a success that adds nothing. Entries read before a bad one stay in
    // the output, so use it only after a true result.
    auto it = owner.find("properties");
    if (it == owner.end()) return true;
    if (!it->is_array()) {
        errors.push_back(where + ": \"properties\" is not a list");
        return false;
    }
    for (const Json& p : *it) {
        if (!p.is_object() || !p.contains("name") || !p["name"].is_string() || !p.contains("value")) {
            errors.push_back(where + ": a property without a name or value");
            return false;
        }
        // A property without a type counts as a string. A type that is itself not a string becomes
        // empty, which ConvertValue matches to no kind and reports.
        out.push_back({p["name"].get<std::string>(), p.contains("type") ? String(p, "type") : "string", p["value"]});
    }
    return true;
}

// One tile of a tileset: the sprite it draws and its collision rectangle (cell units, y up).
struct Tile {
    // A tile without a matching sprite keeps the reason here. It is reported when a layer uses the
    // tile, so tiles nobody paints cause no error.
    std::string sprite, spriteError;
    // The rectangle below has a meaning once this is true.
    bool solid = false;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Exact comparison is enough: equal pixel rectangles went through the same divisions, because
    // all tilesets share the map's tile size.
    bool SameShape(const Tile& o) const { return x0 == o.x0 && y0 == o.y0 && x1 == o.x1 && y1 == o.y1; }
};

// The tiles are indexed by local id, the map-wide id minus firstgid: with firstgid 17, id 20 is
// tiles[3].
struct Tileset {
    long long firstgid = 0;
    std::string label;  // the file it came from, or the map's embedded tileset by name
    int tilewidth = 0, tileheight = 0;
    std::vector<Tile> tiles;
};

// Carries one import from file to scene. Use an instance for a single Run, since tilesets, names
// and objects pile up in members that are not reset. The options and the result are held by
// reference and must outlive it.
class Importer {
public:
    Importer(const std::string& mapFile, const TiledImportOptions& options, TiledImport& out)
        : mapPath_(mapFile), map_(mapFile), options_(options), out_(out) {}

    bool Run();

private:
    bool Convert();
    // Returns false so that a caller can report and leave in one statement. Callers that ignore
    // the result carry on and gather further errors.
    bool Fail(const std::string& message) {
        out_.errors.push_back(message);
        return false;
    }
    bool ReadTilesets(const Json& map);
    bool ReadTileset(const Json& spec, const fs::path& file, const std::string& label, long long firstgid);
    void CollectNames(const Json& layers);
    // Offsets are in pixels, summed over the enclosing groups; the prefix is made of those groups'
    // names, each followed by a slash.
    void ReadLayers(const Json& layers, double offsetX, double offsetY, const std::string& prefix);
    void ReadTileLayer(const Json& layer, double offsetX, double offsetY, const std::string& name);
    void ReadObjectLayer(const Json& layer, double offsetX, double offsetY, const std::string& name);
    void ReadObject(const Json& object, double offsetX, double offsetY, const std::string& layerName);
    bool ConvertValue(const Property& p, const std::string& where, OrderedJson& out);
    const Tileset* TilesetOf(std::uint32_t gid) const;

    // What the properties of a layer or object ask for. An empty optional means the property was
    // absent, and then no key is written for it, which keeps an unset value distinct from one set
    // to zero or false.
    struct Settings {
        std::optional<std::string> tag;
        std::optional<int> layer;
        std::optional<bool> active;
        double z = 0;
        bool facingLeft = false;
        std::optional<double> friction;
        bool solid = true;
        std::vector<std::string> components;
        struct Field {
            // The path leads to a child inside a template instance and is empty for the object
            // itself.
            std::string path, component, field;
            OrderedJson value;
        };
        std::vector<Field> fields;
    };
    // Decides which names count as settings. One that belongs to the other owner, such as friction
    // on an object, is read as Component.field and refused for its missing dot.
    enum class Owner { TileLayer, Object };
    bool ReadSettings(const std::vector<Property>& props, Owner owner, const std::string& where, Settings& s);
    // Adds the settings' components and fields to `o` (components already there take their fields).
    bool ApplySettings(const Settings& s, bool isTemplate, const std::string& where, OrderedJson& o);

    // Holds the same text as map_: this one finds files, the string labels messages.
    fs::path mapPath_;
    std::string map_;
    const TiledImportOptions& options_;
    TiledImport& out_;
    std::vector<Tileset> tilesets_;
    // Tile size in pixels, origin in world units. The sizes are doubles so that pixel divisions
    // keep their fraction: 24 / 16 gives 1.5 units.
    double tileW_ = 0, tileH_ = 0, originX_ = 0, originY_ = 0;
    std::map<long long, std::string> names_;  // object id -> name, for object properties
    OrderedJson objects_ = OrderedJson::array();
};

bool Importer::Run() {
    // A value of an unexpected kind where Tiled writes another (a string for a number, a number
    // for a layer) is reported, never thrown at the caller.
    try {
        return Convert();
    } catch (const Json::exception& e) {
        std::string what = e.what();
        // The JSON library starts its messages with a bracketed tag such as
        // "[json.exception.type_error.302] "; just the text after it is kept for the map's author.
        if (auto bracket = what.find("] "); bracket != std::string::npos) what = what.substr(bracket + 2);
        return Fail(map_ + ": not a map as Tiled writes it: " + what);
    }
}

bool Importer::Convert() {
    Json map;
    std::string error;
    if (!ReadJson(mapPath_, map_, map, error)) return Fail(error);
    // A missing type is let through. A tileset file opened by mistake carries another type and is
    // named as such.
    if (map.contains("type") && String(map, "type") != "map")
        return Fail(map_ + ": not a Tiled map (type '" + String(map, "type") + "')");
    if (String(map, "orientation") != "orthogonal")
        return Fail(map_ + ": only orthogonal maps are read, this one is '" + String(map, "orientation") + "'");
    // Unlike Number and String, value() throws when the key holds another kind; Run turns that
    // into an error.
    if (map.value("infinite", false))
        return Fail(map_ + ": infinite maps are not read (untick Infinite in the map properties)");
    tileW_ = Number(map, "tilewidth");
    tileH_ = Number(map, "tileheight");
    if (tileW_ <= 0 || tileH_ <= 0) return Fail(map_ + ": the map has no tile size");

    std::vector<Property> props;
    if (!ReadProperties(map, map_, props, out_.errors)) return false;
    // A property that is not understood is reported without stopping, so that errors in tilesets
    // and layers can show up in the same run.
    for (const Property& p : props) {
        if ((p.name == "originX" || p.name == "originY") && p.value.is_number())
            (p.name == "originX" ? originX_ : originY_) = p.value.get<double>();
        else
            Fail(map_ + ": map property '" + p.name +
                 "': a map takes 'originX' and 'originY' (numbers: the world position of its top-left corner)");
    }
    if (!ReadTilesets(map)) return false;
    if (!map.contains("layers") || !map["layers"].is_array()) return Fail(map_ + ": the map has no layers");
    // Names are gathered from the whole map first, because an object may refer to one in a later
    // layer.
    CollectNames(map["layers"]);
    ReadLayers(map["layers"], 0, 0, "");
    // Values taken from properties are copied as parsed and have not been through Num, so the
    // finished list gets one sweep before it moves into the scene.
    Normalise(objects_);
    out_.scene = OrderedJson::object();
    out_.scene["name"] = mapPath_.stem().string();
    out_.scene["objects"] = std::move(objects_);
    // The scene is filled in even when errors were collected along the way; the return value tells
    // whether it may be used.
    return out_.errors.empty();
}

bool Importer::ReadTilesets(const Json& map) {
    auto it = map.find("tilesets");
    // A map without tilesets is accepted; a painted cell would then be reported as belonging to
    // none.
    if (it == map.end()) return true;
    for (const Json& t : *it) {
        const long long firstgid = t.value("firstgid", 0LL);
        if (t.contains("source")) {
            const std::string source = String(t, "source");
            const fs::path file = mapPath_.parent_path() / source;
            const std::string label = (fs::path(map_).parent_path() / source).generic_string();
            if (file.extension() != ".tsj" && file.extension() != ".json")
                return Fail(map_ + ": tileset '" + source + "': only JSON tilesets (.tsj) are read; export it as JSON");
            Json spec;
            std::string error;
            if (!ReadJson(file, label, spec, error)) return Fail(map_ + ": tileset: " + error);
            // The tileset's own path goes along because its image is named relative to that file.
            // An embedded tileset passes the map's path for the same reason.
            if (!ReadTileset(spec, file, label, firstgid)) return false;
        } else if (!ReadTileset(t, mapPath_, map_ + ": tileset '" + String(t, "name") + "'", firstgid)) {
            return false;
        }
    }
    // TilesetOf depends on this ascending order.
    std::sort(tilesets_.begin(), tilesets_.end(), [](auto& a, auto& b) { return a.firstgid < b.firstgid; });
    return true;
}

// Adds the tileset to the list once all of it has been accepted. Sprites are first looked up in
// the image's atlas by rectangle; the tile entries read afterwards may replace them and add
// collision shapes.
bool Importer::ReadTileset(const Json& spec, const fs::path& file, const std::string& label, long long firstgid) {
    Tileset ts;
    ts.firstgid = firstgid;
    ts.label = label;
    ts.tilewidth = static_cast<int>(Number(spec, "tilewidth"));
    ts.tileheight = static_cast<int>(Number(spec, "tileheight"));
    const int count = static_cast<int>(Number(spec, "tilecount"));
    // Number gives 0 for a missing key, so these tests catch absent values too. The upper bound
    // limits the resize below.
    if (firstgid <= 0 || ts.tilewidth <= 0 || ts.tileheight <= 0 || count <= 0 || count > 65536)
        return Fail(label + ": a tileset needs its first id, tile size and tile count");
    // A cell is one world unit wide and high, so a tile has to measure exactly one map cell.
    if (ts.tilewidth != tileW_ || ts.tileheight != tileH_)
        return Fail(label + ": tiles of " + std::to_string(ts.tilewidth) + "x" + std::to_string(ts.tileheight) +
                    " on a map of " + std::to_string(static_cast<int>(tileW_)) + "x" +
                    std::to_string(static_cast<int>(tileH_)) + " tiles");
    ts.tiles.resize(count);

    // A grid image: each tile draws the sprite of the image's atlas that has the tile's rectangle.
    const std::string image = String(spec, "image");
    if (!image.empty()) {
        const int margin = static_cast<int>(Number(spec, "margin")),
                  spacing = static_cast<int>(Number(spec, "spacing"));
        // At least one column, since the tile ids are divided by this number below.
        const int columns = std::max(1, static_cast<int>(Number(spec, "columns", 1)));
        std::string imagePath, error;
        std::map<std::vector<int>, std::string> byRect;
        std::string atlasLabel;
        if (!AssetPath(file, image, imagePath)) {
            error = "its image '" + image + "' is outside the assets";
        } else {
            // The atlas lies beside the image under the same name: img/tiles.png leads to
            // img/tiles.json.
            const std::string atlas = imagePath.substr(0, imagePath.find_last_of('.')) + ".json";
            atlasLabel = atlas;
            Json sheet;
            if (!ReadJson(ResourceStore::AssetFile(atlas), atlas, sheet, error)) {
                error = "no atlas for its image: " + error;
            } else if (sheet.contains("sprites") && sheet["sprites"].is_object()) {
                // The key is the sprite's rectangle as the atlas lists it. Two sprites with the
                // same rectangle share a key, and the later one read replaces the earlier.
                for (auto& [name, s] : sheet["sprites"].items())
                    if (s.contains("rect") && s["rect"].is_array()) byRect[s["rect"].get<std::vector<int>>()] = name;
            }
        }
        for (int id = 0; id < count; ++id) {
            // With margin 1, spacing 2, tiles of 16x16 and 8 columns, id 10 is column 2 of row 1:
            // x = 1 + 2 * 18 = 37 and y = 1 + 1 * 18 = 19.
            const std::vector<int> rect = {margin + (id % columns) * (ts.tilewidth + spacing),
                                           margin + (id / columns) * (ts.tileheight + spacing), ts.tilewidth,
                                           ts.tileheight};
            Tile& tile = ts.tiles[id];
            // A missing atlas is noted on the tiles instead of failing the tileset, so one whose
            // painted tiles name their own sprites still imports.
            if (!error.empty())
                tile.spriteError = error;
            else if (auto hit = byRect.find(rect); hit != byRect.end())
                tile.sprite = imagePath + "#" + hit->second;
            else
                tile.spriteError = "no sprite of " + atlasLabel + " has its rectangle [" + std::to_string(rect[0]) +
                                   ", " + std::to_string(rect[1]) + ", " + std::to_string(rect[2]) + ", " +
                                   std::to_string(rect[3]) + "] (give the tile a 'sprite' property)";
        }
    } else {
        for (Tile& t : ts.tiles) t.spriteError = "no image and no 'sprite' property";
    }

    if (auto tiles = spec.find("tiles"); tiles != spec.end() && tiles->is_array()) {
        for (const Json& t : *tiles) {
            const int id = t.value("id", -1);
            const std::string where = label + ": tile " + std::to_string(id);
            // A missing id was read as -1 and is refused here too, before it is used as an index.
            if (id < 0 || id >= count) return Fail(where + ": outside the tileset");
            Tile& tile = ts.tiles[id];
            std::vector<Property> props;
            if (!ReadProperties(t, where, props, out_.errors)) return false;
            for (const Property& p : props) {
                if (p.name == "sprite" && p.value.is_string()) {
                    // The tile's own sprite wins over the atlas, and the reason left by a failed
                    // lookup goes with it.
                    tile.sprite = p.value.get<std::string>();
                    tile.spriteError.clear();
                } else {
                    return Fail(where + ": property '" + p.name + "': a tile takes 'sprite' (a sprite path)");
                }
            }
            auto group = t.find("objectgroup");
            // Without a collision group the tile is drawn and gets no collider.
            if (group == t.end()) continue;
            // The two arms of the conditional differ in kind, so it yields a temporary copy. The
            // reference keeps that copy alive to the end of this round of the loop, and r points
            // into it.
            const Json& shapes = group->is_object() && group->contains("objects") ? group->at("objects") : Json();
            if (!shapes.is_array() || shapes.size() != 1)
                return Fail(where + ": its collision is one rectangle, it has " +
                            std::to_string(shapes.is_array() ? shapes.size() : 0) + " shapes");
            const Json& r = shapes[0];
            if (r.value("ellipse", false) || r.value("point", false) || r.contains("polygon") ||
                r.contains("polyline") || Number(r, "width") <= 0 || Number(r, "height") <= 0 ||
                Number(r, "rotation") != 0)
                return Fail(where + ": its collision shape is not an upright rectangle");
            tile.solid = true;
            // Pixel rows count down from the tile's top and cell units count up from its bottom,
            // hence the 1 minus. In a 16x16 tile, a 16x8 shape at (0, 8) fills the lower half: x0
            // = 0, x1 = 1, y1 = 1 - 8/16 = 0.5, y0 = 1 - 16/16 = 0.
            tile.x0 = Number(r, "x") / ts.tilewidth;
            tile.x1 = (Number(r, "x") + Number(r, "width")) / ts.tilewidth;
            tile.y1 = 1 - Number(r, "y") / ts.tileheight;
            tile.y0 = 1 - (Number(r, "y") + Number(r, "height")) / ts.tileheight;
        }
    }
    tilesets_.push_back(std::move(ts));
    return true;
}

// Picks the last tileset that starts at or below the id, then checks that the id lies within it.
// With 10 tiles from id 1 and another tileset from id 17, id 12 picks the first, and 12 - 1 = 11
// is past its end, so the result is null. Flip bits must not be set in the id.
const Tileset* Importer::TilesetOf(std::uint32_t gid) const {
    const Tileset* found = nullptr;
    for (const Tileset& t : tilesets_)
        if (t.firstgid <= gid) found = &t;
    if (found && static_cast<std::size_t>(gid - found->firstgid) >= found->tiles.size()) return nullptr;
    return found;
}

void Importer::CollectNames(const Json& layers) {
    for (const Json& layer : layers) {
        // Groups are followed to any depth, as ReadLayers does.
        if (String(layer, "type") == "group" && layer.contains("layers")) CollectNames(layer["layers"]);
        if (String(layer, "type") != "objectgroup" || !layer.contains("objects")) continue;
        // Unnamed objects are stored with an empty name, which lets ConvertValue tell a nameless
        // target from an id that is not in the map.
        for (const Json& o : layer["objects"]) names_[o.value("id", 0LL)] = String(o, "name");
    }
}

void Importer::ReadLayers(const Json& layers, double offsetX, double offsetY, const std::string& prefix) {
    for (const Json& layer : layers) {
        const std::string name = prefix + String(layer, "name");
        const std::string type = String(layer, "type");
        // Offsets add up through groups and names join with a slash: layer Floor with offsetx 16
        // in group Cave with offsetx 32 is read as "Cave/Floor", shifted by 48 pixels.
        const double ox = offsetX + Number(layer, "offsetx"), oy = offsetY + Number(layer, "offsety");
        if (Number(layer, "parallaxx", 1) != 1 || Number(layer, "parallaxy", 1) != 1)
            Fail(map_ + ": layer '" + name + "': parallax layers are not read (the game's backdrops are templates)");
        else if (type == "tilelayer")
            ReadTileLayer(layer, ox, oy, name);
        else if (type == "objectgroup")
            ReadObjectLayer(layer, ox, oy, name);
        else if (type == "group")
            ReadLayers(layer.value("layers", Json::array()), ox, oy, name + "/");
        else
            Fail(map_ + ": layer '" + name + "': " + type + " layers are not read (tile, object and group layers are)");
    }
}

// Sorts properties into settings and component fields. The loop goes on after a bad one so that
// each bad property gets its message, and the result is false if there was one.
bool Importer::ReadSettings(const std::vector<Property>& props, Owner owner, const std::string& where, Settings& s) {
    bool ok = true;
    auto bad = [&](const Property& p, const std::string& what) {
        ok = Fail(where + ", property '" + p.name + "': " + what);
    };
    for (const Property& p : props) {
        const Json& v = p.value;
        if (p.name == "tag") {
            if (v.is_string())
                s.tag = v.get<std::string>();
            else
                bad(p, "expected a string");
        } else if (p.name == "layer") {
            // The kind is tested before get is called, which would throw on a string and cut 2.5
            // down to 2.
            if (v.is_number_integer() && v.get<int>() >= 0 && v.get<int>() <= 31)
                s.layer = v.get<int>();
            else
                bad(p, "expected a layer number 0..31");
        } else if (p.name == "active") {
            if (v.is_boolean())
                s.active = v.get<bool>();
            else
                bad(p, "expected true or false");
        } else if (p.name == "z") {
            if (v.is_number())
                s.z = v.get<double>();
            else
                bad(p, "expected a number");
        } else if (p.name == "components") {
            if (!v.is_string()) {
                bad(p, "expected a list of component types, \"Camera, CameraController\"");
                continue;
            }
            std::stringstream list(v.get<std::string>());
            for (std::string item; std::getline(list, item, ',');) {
                // For an item of nothing but spaces the search finds no position, and the first
                // erase empties it; the second then starts at 0 and is harmless. Empty items, as
                // from a trailing comma, are skipped.
                item.erase(0, item.find_first_not_of(' '));
                item.erase(item.find_last_not_of(' ') + 1);
                if (!item.empty()) s.components.push_back(item);
            }
        } else if (owner == Owner::Object && p.name == "facingLeft") {
            if (v.is_boolean())
                s.facingLeft = v.get<bool>();
            else
                bad(p, "expected true or false");
        } else if (owner == Owner::TileLayer && p.name == "friction") {
            if (v.is_number())
                s.friction = v.get<double>();
            else
                bad(p, "expected a number");
        } else if (owner == Owner::TileLayer && p.name == "solid") {
            if (v.is_boolean())
                s.solid = v.get<bool>();
            else
                bad(p, "expected true or false");
        } else {
            // [child/path/]Component.field: component types may hold dots, fields and names do not hold '/'.
            const std::size_t slash = p.name.find_last_of('/');
            // "Arm/Hand/My.Light.range" splits at the last slash and then at the last dot: path
            // "Arm/Hand", component "My.Light", field "range".
            const std::string path = slash == std::string::npos ? "" : p.name.substr(0, slash);
            const std::string rest = slash == std::string::npos ? p.name : p.name.substr(slash + 1);
            const std::size_t dot = rest.find_last_of('.');
            // A dot at either end would leave the component or the field without a name.
            if (dot == std::string::npos || dot == 0 || dot + 1 == rest.size()) {
                bad(p, std::string("not a setting: expected Component.field, child/Component.field or one of tag, "
                                   "layer, active, z, components") +
                           (owner == Owner::Object ? ", facingLeft" : ", friction, solid"));
                continue;
            }
            if (!path.empty() && owner == Owner::TileLayer) {
                bad(p, "a tile layer has no children");
                continue;
            }
            OrderedJson value;
            // ConvertValue has already reported the reason, so the result is marked bad without a
            // second message.
            if (!ConvertValue(p, where, value)) {
                ok = false;
                continue;
            }
            s.fields.push_back({path, rest.substr(0, dot), rest.substr(dot + 1), std::move(value)});
        }
    }
    return ok;
}

// Picks the conversion by the declared type and the actual JSON kind together. A pair that does
// not fit, such as an int property holding text, passes all the branches and ends in the error at
// the bottom.
bool Importer::ConvertValue(const Property& p, const std::string& where, OrderedJson& out) {
    const std::string at = where + ", property '" + p.name + "'";
    const Json& v = p.value;
    if (p.type == "string" && v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        // Lists, vectors and layer masks have no Tiled type: they are written as JSON lists.
        if (!s.empty() && s.front() == '[') {
            // A leading bracket commits the text to being JSON: "[1, 0.5]" becomes a list of two
            // numbers, while "[draft" is an error and is not kept as text.
            try {
                out = OrderedJson::parse(s);
            } catch (const std::exception&) {
                return Fail(at + ": '" + s + "' starts with '[' but is not a JSON list");
            }
            return true;
        }
        out = s;
        return true;
    }
    if (p.type == "color" && v.is_string()) {
        // Tiled writes #AARRGGBB; scenes take #RRGGBB or #RRGGBBAA.
        const std::string& s = v.get_ref<const std::string&>();
        // The alpha moves from front to back: #80FF0000 becomes #FF000080. Full alpha is dropped,
        // so #FFFF0000 becomes #FF0000.
        if (s.size() == 7 && s[0] == '#')
            out = s;
        else if (s.size() == 9 && s[0] == '#')
            out = "#" + s.substr(3) + (s.substr(1, 2) == "ff" || s.substr(1, 2) == "FF" ? "" : s.substr(1, 2));
        else
            return Fail(at + ": '" + s + "' is not a colour");
        return true;
    }
    if (p.type == "file" && v.is_string()) {
        // Tiled names the file relative to the map; the scene needs it relative to the assets
        // root. An empty value means no file and becomes null.
        std::string path;
        if (v.get<std::string>().empty())
            out = nullptr;
        else if (AssetPath(mapPath_, v.get<std::string>(), path))
            out = path;
        else
            return Fail(at + ": the file '" + v.get<std::string>() + "' is outside the assets");
        return true;
    }
    if (p.type == "object" && v.is_number_integer()) {
        const long long id = v.get<long long>();
        // Id 0 is how Tiled writes an object property that points at nothing.
        if (id == 0) {
            out = nullptr;
            return true;
        }
        auto it = names_.find(id);
        if (it == names_.end()) return Fail(at + ": no object with id " + std::to_string(id) + " in the map");
        if (it->second.empty())
            return Fail(at + ": the object with id " + std::to_string(id) + " has no name to refer to it by");
        // The bare name serves as a whole path, because the imported objects all sit at the top of
        // the scene.
        out = it->second;
        return true;
    }
    if ((p.type == "bool" && v.is_boolean()) || (p.type == "int" && v.is_number_integer()) ||
        (p.type == "float" && v.is_number()) || (p.type == "class" && v.is_object())) {
        // The map and the scene use different JSON types, so the value crosses over as text.
        out = OrderedJson::parse(v.dump());
        return true;
    }
    return Fail(at + ": a " + p.type + " property of value " + v.dump() + " is not read");
}

// A field goes to a component listed on the object if there is one. Otherwise a template instance
// records it as an override, and a plain object reports an error. Fields that did find a place
// stay in the object even when the result is false, so callers drop the object then.
bool Importer::ApplySettings(const Settings& s, bool isTemplate, const std::string& where, OrderedJson& o) {
    if (s.tag) o["tag"] = *s.tag;
    if (s.layer) o["layer"] = *s.layer;
    if (s.active) o["active"] = *s.active;
    // Components are added before the fields are placed, so that a field can land on a component
    // named in the same settings.
    for (const std::string& type : s.components) {
        if (!o.contains("components")) o["components"] = OrderedJson::array();
        o["components"].push_back({{"type", type}});
    }
    bool ok = true;
    for (const Settings::Field& f : s.fields) {
        OrderedJson* component = nullptr;
        // The loop does not stop at the first match: of two components of one type, the last takes
        // the field.
        if (f.path.empty() && o.contains("components"))
            for (OrderedJson& c : o["components"])
                if (c["type"] == f.component) component = &c;
        if (component) {
            (*component)["fields"][f.field] = f.value;
        } else if (isTemplate) {
            // Indexing creates the levels that are missing. "Arm/Light.range" set to 3 ends up as
            // overrides, "Arm", "Light", "range"; an empty path stands for the instance itself.
            o["overrides"][f.path][f.component][f.field] = f.value;
        } else {
            ok = Fail(where + ", property '" + (f.path.empty() ? "" : f.path + "/") + f.component + "." + f.field +
                      "': " +
                      (f.path.empty() ? "the object has no component '" + f.component + "' (name it in 'components')"
                                      : "only a template instance has children"));
        }
    }
    return ok;
}

// Works in two passes. The first checks the cells and finds the bounds in use; the second writes a
// tile map cropped to those bounds, with merged colliders as children. A layer with an unusable
// cell adds no object at all.
void Importer::ReadTileLayer(const Json& layer, double offsetX, double offsetY, const std::string& name) {
    const std::string where = map_ + ": layer '" + name + "'";
    const long long width = layer.value("width", 0LL), height = layer.value("height", 0LL);
    // Each side is checked before the two are multiplied, so the product stays at or below 1.6e13
    // and cannot overflow.
    if (width <= 0 || height <= 0 || width > kMaxCells || height > kMaxCells || width * height > kMaxCells) {
        Fail(where + ": a tile layer of " + std::to_string(width) + "x" + std::to_string(height) + " cells");
        return;
    }
    std::vector<std::uint32_t> cells;
    const Json& data = layer.contains("data") ? layer["data"] : Json();
    if (data.is_array()) {
        for (const Json& c : data) cells.push_back(c.is_number_unsigned() ? c.get<std::uint32_t>() : 0u);
    } else {
        Fail(where + ": the tile data is not a plain list (set the layer's format to CSV; base64 is not read)");
        return;
    }
    // Cells are addressed as r * width + c from here on, which needs exactly this many.
    if (static_cast<long long>(cells.size()) != width * height) {
        Fail(where + ": " + std::to_string(cells.size()) + " cells for a " + std::to_string(width) + "x" +
             std::to_string(height) + " layer");
        return;
    }
    std::vector<Property> props;
    Settings s;
    if (!ReadProperties(layer, where, props, out_.errors) || !ReadSettings(props, Owner::TileLayer, where, s)) return;

    // The cells in use: their bounds, the tiles they draw and the sprites, in id order.
    long long c0 = width, c1 = -1, r0 = height, r1 = -1;
    // Ids drawn by the layer, and ids already reported; each id is entered once.
    std::vector<std::uint32_t> used, unusable;
    bool ok = true, flipped = false;
    for (long long r = 0; r < height; ++r)
        for (long long c = 0; c < width; ++c) {
            const std::uint32_t gid = cells[r * width + c];
            if (gid == 0) continue;
            const std::string cell = where + ", cell (" + std::to_string(c) + ", " + std::to_string(r) + ")";
            // Tested before the lookup, since TilesetOf expects a plain id. One message covers all
            // flipped cells of the layer.
            if (gid & kFlipBits) {
                if (!flipped) Fail(cell + ": flipped or rotated tiles are not read (and not the others of this layer)");
                flipped = true;
                ok = false;
                continue;
            }
            const Tileset* ts = TilesetOf(gid);
            if (!ts) {
                if (std::find(unusable.begin(), unusable.end(), gid) == unusable.end()) {
                    unusable.push_back(gid);
                    Fail(cell + ": tile id " + std::to_string(gid) + " is in no tileset");
                }
                ok = false;
                continue;
            }
            const Tile& tile = ts->tiles[gid - ts->firstgid];
            if (tile.sprite.empty()) {
                // Once a tile, at the first cell that uses it: a painted row would repeat it.
                if (std::find(unusable.begin(), unusable.end(), gid) == unusable.end()) {
                    unusable.push_back(gid);
                    Fail(cell + ": " + ts->label + ", tile " + std::to_string(gid - ts->firstgid) + ": " +
                         tile.spriteError);
                }
                ok = false;
                continue;
            }
            if (std::find(used.begin(), used.end(), gid) == used.end()) used.push_back(gid);
            // The bounds started inside out, with c0 at the width and c1 at -1, so the first cell
            // in use sets all four.
            c0 = std::min(c0, c);
            c1 = std::max(c1, c);
            r0 = std::min(r0, r);
            r1 = std::max(r1, r);
        }
    // Skipped cells are missing from the bounds and from the list of ids, so one bad cell drops
    // the whole layer.
    if (!ok || c1 < 0) return;  // an empty layer makes nothing
    // An id's place in this sorted list is the number its cells get. Ids 3, 7 and 9 become 0, 1
    // and 2, whatever order they were painted in.
    std::sort(used.begin(), used.end());
    auto tileOf = [&](long long c, long long r) -> const Tile* {
        const std::uint32_t gid = cells[r * width + c];
        if (gid == 0) return nullptr;
        // Not tested for null: a cell that is not empty got through the first pass, which made
        // sure of its tileset.
        const Tileset* ts = TilesetOf(gid);
        return &ts->tiles[gid - ts->firstgid];
    };

    const long long w = c1 - c0 + 1, h = r1 - r0 + 1;
    // The map's bottom-left cell in use sits at the object's origin; rows count up from there.
    const double x = originX_ + offsetX / tileW_ + c0;
    // The bottom edge of row r1 lies r1 + 1 units below the map's top. With originY_ 10, an offset
    // of 8 pixels, tiles 16 high and r1 = 4, y = 10 - 0.5 - 5 = 4.5.
    const double y = originY_ - offsetY / tileH_ - (r1 + 1);
    OrderedJson o = OrderedJson::object();
    o["name"] = name;
    if (s.tag) o["tag"] = *s.tag;
    if (s.layer) o["layer"] = *s.layer;
    o["transform"] = {{"position", {Num(x), Num(y), Num(s.z)}}};
    OrderedJson tileset = OrderedJson::array(), tiles = OrderedJson::array();
    for (std::uint32_t gid : used) {
        const Tileset* ts = TilesetOf(gid);
        tileset.push_back(ts->tiles[gid - ts->firstgid].sprite);
    }
    // Cells go out top row first, as in the map, and empty ones as -1. A layer that uses columns 2
    // to 4 and rows 5 to 6 writes 3 * 2 = 6 entries.
    for (long long r = r0; r <= r1; ++r)
        for (long long c = c0; c <= c1; ++c) {
            const std::uint32_t gid = cells[r * width + c];
            tiles.push_back(gid == 0 ? -1 : std::find(used.begin(), used.end(), gid) - used.begin());
        }
    o["components"] = OrderedJson::array();
    o["components"].push_back(
        {{"type", "TileMap"},
         {"fields", {{"width", w}, {"height", h}, {"cellSize", {1, 1}}, {"tileset", tileset}, {"tiles", tiles}}}});
    // The tag and layer are on the object already, and the active flag is added at the end, after
    // the children. Clearing all three leaves ApplySettings the components and fields, among them
    // any meant for the TileMap above.
    Settings rest = s;
    rest.tag.reset();
    rest.layer.reset();
    rest.active.reset();
    if (!ApplySettings(rest, false, where, o)) return;

    // Colliders: runs of cells with the same shape along a row where the shape spans the cell's
    // width, then runs of the same columns down the rows where the shape spans the cell's height.
    struct Box {
        // Cell bounds are inclusive, with rows counted down the map. The shape is the one that all
        // cells of the box share.
        long long c0, c1, r0, r1;
        Tile shape;
    };
    // Boxes in the open list reach the row just handled and may still grow; those in the other
    // list are finished.
    std::vector<Box> boxes, open;
    if (s.solid) {
        for (long long r = r0; r <= r1; ++r) {
            std::vector<Box> row;
            for (long long c = c0; c <= c1; ++c) {
                const Tile* t = tileOf(c, r);
                if (!t || !t->solid) continue;
                // Cells may merge sideways when the shape touches both side edges; narrower shapes
                // have gaps between them that a merged box would fill.
                const bool fullWidth = t->x0 == 0 && t->x1 == 1;
                if (fullWidth && !row.empty() && row.back().c1 == c - 1 && row.back().shape.SameShape(*t))
                    row.back().c1 = c;
                else
                    row.push_back({c, c, r, r, *t});
            }
            std::vector<Box> next;
            for (Box& b : row) {
                // The same holds downwards: two half-height platforms in stacked rows have a gap
                // between them and must stay apart.
                const bool fullHeight = b.shape.y0 == 0 && b.shape.y1 == 1;
                auto above = std::find_if(open.begin(), open.end(), [&](const Box& a) {
                    return fullHeight && a.c0 == b.c0 && a.c1 == b.c1 && a.r1 == r - 1 && a.shape.SameShape(b.shape);
                });
                if (above != open.end()) {
                    above->r1 = r;
                    // The box is copied before the erase, which makes the iterator invalid. Taking
                    // it out also prevents it from being closed after this row.
                    next.push_back(*above);
                    open.erase(above);
                } else {
                    next.push_back(b);
                }
            }
            // What is left in the open list did not continue into this row and is finished. A row
            // without solid cells closes them all.
            for (Box& b : open) boxes.push_back(b);
            open = std::move(next);
        }
        // Boxes that reach the last row have no following row to close them.
        for (Box& b : open) boxes.push_back(b);
        // Boxes are finished in order of their last row; this puts them in reading order, by top
        // row and then by left column.
        std::sort(boxes.begin(), boxes.end(),
                  [](const Box& a, const Box& b) { return a.r0 != b.r0 ? a.r0 < b.r0 : a.c0 < b.c0; });
    }
    if (!boxes.empty()) o["children"] = OrderedJson::array();
    for (const Box& b : boxes) {
        // Cell units from the object's origin: columns right, rows up from the bottom one in use.
        const double left = (b.c0 - c0) + b.shape.x0, right = (b.c1 - c0) + b.shape.x1;
        // With r1 = 6, full tiles over rows 4 to 6 give bottom = 0 + 0 = 0 and top = 2 + 1 = 3: a
        // box 3 high, centred at 1.5.
        const double bottom = (r1 - b.r1) + b.shape.y0, top = (r1 - b.r0) + b.shape.y1;
        OrderedJson collider = OrderedJson::object();
        collider["name"] = "Collider";
        if (s.tag) collider["tag"] = *s.tag;
        if (s.layer) collider["layer"] = *s.layer;
        collider["transform"] = {{"position", {Num((left + right) / 2), Num((bottom + top) / 2), 0}}};
        OrderedJson fields = {{"size", {Num(right - left), Num(top - bottom)}}};
        if (s.friction) fields["friction"] = Num(*s.friction);
        collider["components"] = OrderedJson::array({{{"type", "BoxCollider2D"}, {"fields", fields}}});
        o["children"].push_back(std::move(collider));
    }
    if (s.active) o["active"] = *s.active;
    objects_.push_back(std::move(o));
    // Pushed together with the object, so entry i tells where scene object i came from. Each early
    // return above adds neither.
    out_.sources.push_back(where);
}

void Importer::ReadObjectLayer(const Json& layer, double offsetX, double offsetY, const std::string& name) {
    // The objects are still read after this, so their own errors are listed as well.
    if (layer.contains("properties") && !layer["properties"].empty())
        Fail(map_ + ": layer '" + name + "': an object layer takes no properties (give them to its objects)");
    for (const Json& object : layer.value("objects", Json::array())) ReadObject(object, offsetX, offsetY, name);
}

// Turns a point or rectangle into one scene object, as its class says: Solid and Trigger get a box
// collider, a kind from the options is filled in by the caller's function, and another name is
// taken as a template. Without a class it becomes a plain object.
void Importer::ReadObject(const Json& object, double offsetX, double offsetY, const std::string& layerName) {
    const std::string name = String(object, "name");
    const std::string id = std::to_string(object.value("id", 0LL));
    const std::string where = map_ + ": layer '" + layerName + "', " +
                              (name.empty() ? "object id " + id : "object '" + name + "' (id " + id + ")");
    std::string kind = String(object, "type");
    if (kind.empty()) kind = String(object, "class");
    if (object.contains("gid")) {
        Fail(where + ": tile objects are not read (use a point or a rectangle)");
        return;
    }
    if (object.value("ellipse", false) || object.contains("polygon") || object.contains("polyline") ||
        object.contains("text")) {
        Fail(where + ": only points and rectangles are read");
        return;
    }
    const double px = offsetX + Number(object, "x"), py = offsetY + Number(object, "y");
    const double pw = Number(object, "width"), ph = Number(object, "height");
    // A shape without width or height counts as a point, which the shaped classes refuse.
    const bool rectangle = !object.value("point", false) && pw > 0 && ph > 0;
    TiledRectangle rect;
    rect.width = pw / tileW_;
    rect.height = ph / tileH_;
    // Tiled turns a rectangle about its top-left corner, clockwise on a screen whose y points down.
    const double radians = Number(object, "rotation") * 3.14159265358979323846 / 180;
    // The vector from corner to centre is turned, then added to the corner. A 32x16 rectangle at
    // (0, 0) turned by 90 degrees has dx = 16, dy = 8; its centre lands at (-8, 16) pixels, which
    // with 16-pixel tiles and origin 0 is (-0.5, -1) units. For a point both halves are 0 and the
    // rotation moves nothing.
    const double dx = rectangle ? pw / 2 : 0, dy = rectangle ? ph / 2 : 0;
    rect.centerX = originX_ + (px + dx * std::cos(radians) - dy * std::sin(radians)) / tileW_;
    rect.centerY = originY_ - (py + dx * std::sin(radians) + dy * std::cos(radians)) / tileH_;

    const bool shaped = kind == "Solid" || kind == "Trigger" || options_.rectangleKinds.count(kind);
    bool isTemplate = false;
    if (shaped && !rectangle) {
        Fail(where + ": a " + kind + " is a rectangle");
        return;
    }
    if (!shaped && !kind.empty()) {
        std::string error;
        std::error_code ec;
        // The name has to pass as a path before a file name is made from it. The error code form
        // reports a failed file query as false and does not throw.
        if (!ResourceStore::ValidPath(kind, error) || !fs::is_regular_file(ResourceStore::TemplateFile(kind), ec)) {
            std::string kinds = "Solid, Trigger";
            for (auto& [k, _] : options_.rectangleKinds) kinds += ", " + k;
            Fail(where + ": unknown template '" + kind + "' (no Resources/" + kind +
                 ".json under the assets; the other classes are " + kinds + ")");
            return;
        }
        isTemplate = true;
    }

    std::vector<Property> props;
    Settings s;
    if (!ReadProperties(object, where, props, out_.errors) || !ReadSettings(props, Owner::Object, where, s)) return;

    OrderedJson o = OrderedJson::object();
    if (isTemplate) o["template"] = kind;
    if (!name.empty())
        o["name"] = name;
    else if (!isTemplate)
        o["name"] = "Object";
    // The scene's z turns counter-clockwise.
    const double turn = -Number(object, "rotation");
    o["transform"] = {{"position", {Num(rect.centerX), Num(rect.centerY), Num(s.z)}}};
    // An upright object gets no rotation key: rotation 0 gives a turn of -0, which still compares
    // equal to 0. Facing left is a half turn about y, so a rotation of 30 with facingLeft is
    // written as 0, 180, -30.
    if (turn != 0 || s.facingLeft) o["transform"]["rotation"] = {0, s.facingLeft ? 180 : 0, Num(turn)};
    if (s.tag) o["tag"] = *s.tag;
    if (s.layer) o["layer"] = *s.layer;
    if (s.active) o["active"] = *s.active;
    if (kind == "Solid" || kind == "Trigger") {
        OrderedJson fields = {{"size", {Num(rect.width), Num(rect.height)}}};
        if (kind == "Trigger") fields["isTrigger"] = true;
        o["components"] = OrderedJson::array({{{"type", "BoxCollider2D"}, {"fields", fields}}});
    } else if (shaped) {
        std::string error;
        // Runs before ApplySettings, so that properties can set fields on the components this
        // function adds.
        if (!options_.rectangleKinds.at(kind)(rect, o, error)) {
            Fail(where + ": " + error);
            return;
        }
    }
    // These three were written above; only components and fields are left to apply.
    Settings rest = s;
    rest.tag.reset();
    rest.layer.reset();
    rest.active.reset();
    if (!ApplySettings(rest, isTemplate, where, o)) return;
    objects_.push_back(std::move(o));
    out_.sources.push_back(where);
}

// --- the committed text ---------------------------------------------------------

bool Scalar(const OrderedJson& v) { return !v.is_object() && !v.is_array(); }

// The one-line form. Keys go through dump to be quoted and escaped, and key() is asked for on
// objects alone, as list entries have none.
std::string Inline(const OrderedJson& v) {
    if (Scalar(v)) return v.dump();
    std::string s = v.is_array() ? "[" : "{ ";
    bool first = true;
    for (auto it = v.begin(); it != v.end(); ++it) {
        if (!first) s += ", ";
        first = false;
        if (v.is_object()) s += OrderedJson(it.key()).dump() + ": ";
        s += Inline(*it);
    }
    return s + (v.is_array() ? "]" : (v.empty() ? "}" : " }"));
}

// Records holding no list of records, and lists of plain values, fit on a line when short.
bool Flat(const OrderedJson& v) {
    if (Scalar(v)) return true;
    // A list must hold plain values, while an object may hold values that are flat themselves. An
    // object with "size": [1, 2] is flat; the list [[1, 2], [3, 4]] is not.
    for (const auto& e : v)
        if (v.is_array() ? !Scalar(e) : !Flat(e)) return false;
    return true;
}

// Prints the value from the current position on the line. The indent is that of the line it starts
// on, and used counts the columns already taken, so the limit of 120 covers the key as well. The
// owner is the object that directly holds the value, or null.
void Write(const OrderedJson& v, int indent, std::size_t used, std::string& out, const OrderedJson* owner) {
    const std::string pad(indent, ' '), inner(indent + 2, ' ');
    if (Flat(v)) {
        const std::string line = Inline(v);
        // Cells are recognised by their surroundings and not by their key: a flat list of more
        // than 16 entries beside a positive whole width. A long list of sprites in the same object
        // is laid out this way too.
        const bool tiles = v.is_array() && owner && owner->contains("width") && (*owner)["width"].is_number_integer() &&
                           (*owner)["width"].get<long long>() > 0 && v.size() > 16;
        // Plain values and empty containers stay on the line at whatever length, since there is
        // nothing to break them at.
        if (!tiles && (used + line.size() <= 120 || Scalar(v) || v.empty())) {
            out += line;
            return;
        }
        if (tiles) {
            // A tile map's cells, one row a line, as the level reads on screen.
            const std::size_t w = static_cast<std::size_t>((*owner)["width"].get<long long>());
            out += "[\n";
            for (std::size_t i = 0; i < v.size(); ++i) {
                if (i % w == 0) out += inner;
                std::string cell = v[i].dump();
                // Padding to two characters lines up -1 with the numbers up to 99.
                out += std::string(cell.size() < 2 ? 2 - cell.size() : 0, ' ') + cell;
                // With a width of 20, entries 19 and 39 end their rows; the very last entry takes
                // a line break without a comma.
                out += i + 1 == v.size() ? "\n" : (i % w == w - 1 ? ",\n" : ", ");
            }
            out += pad + "]";
            return;
        }
    }
    // Also reached by flat values that are too long for the line; their entries then go one to a
    // line.
    out += v.is_array() ? "[\n" : "{\n";
    std::size_t i = 0;
    for (auto it = v.begin(); it != v.end(); ++it, ++i) {
        out += inner;
        std::size_t at = inner.size();
        if (v.is_object()) {
            const std::string key = OrderedJson(it.key()).dump() + ": ";
            out += key;
            at += key.size();
        }
        // The column passed on includes the key: at indent 0, "name": takes 8 columns after 2 of
        // padding, so the value starts at 10. A list is not passed as owner, so lists directly
        // inside lists are not laid out as cells.
        Write(*it, indent + 2, at, out, v.is_object() ? &v : nullptr);
        out += i + 1 == v.size() ? "\n" : ",\n";
    }
    out += pad + (v.is_array() ? "]" : "}");
}

}  // namespace

// The result is cleared first, so one that is used again carries no errors or objects over from an
// earlier map.
bool ImportTiledMap(const std::string& mapFile, const TiledImportOptions& options, TiledImport& out) {
    out = TiledImport{};
    out.mapFile = mapFile;
    return Importer(mapFile, options, out).Run();
}

// Builds the scene in a world of its own and adds the errors logged meanwhile to the import. The
// return value speaks for this check alone; errors from the import itself do not change it.
bool CheckTiledImport(TiledImport& import) {
    Document doc;
    doc.file = import.mapFile;
    doc.root = Json::parse(import.scene.dump());
    doc.sources = import.sources;
    std::vector<std::string> lines;
    // While the check runs, messages below Error are dropped.
    Log::Sink previous = Log::SetSink([&lines](LogLevel level, std::string_view m) {
        if (level == LogLevel::Error) lines.emplace_back(m);
    });
    {
        // The world ends with this block, before the old sink returns, so errors logged while it
        // is torn down are caught too.
        World world;
        world.BeginConstruction();
        std::vector<Object*> roots;
        DocumentBuilder(world).Build(doc, nullptr, &roots);
        // Nothing built runs: the objects go before the construction closes.
        std::vector<Handle<Object>> built(roots.begin(), roots.end());
        // Each handle is tested just before use, in case destroying one object has ended another.
        for (auto& h : built)
            if (h) world.DestroyNow(h.get());
        world.EndConstruction();
    }
    // The temporary sink refers to a local list, so it must be replaced before this function
    // returns.
    Log::SetSink(std::move(previous));
    import.errors.insert(import.errors.end(), lines.begin(), lines.end());
    return lines.empty();
}

// Starts at column 0 without an owner and adds the final line break, which Write leaves out.
std::string WriteSceneText(const OrderedJson& scene) {
    std::string out;
    Write(scene, 0, 0, out, nullptr);
    return out + "\n";
}

}  // namespace engine
