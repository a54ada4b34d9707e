/*
 * Holds the layer names, the layer collision matrix and gravity, and fills them from JSON.
 * LoadFile reads the text and passes it to LoadText, which parses it and lets ReadDocument apply
 * it to a copy that replaces the settings only on success. Names are read before the collision
 * pairs, since those may refer to layers by name. The matrix has one 32-bit row per layer, and
 * SetCollision is the only place that changes single pairs, which keeps it symmetric.
 */
#include "Engine/Physics/PhysicsSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "Engine/Core/Log.h"

namespace engine {
namespace {

using nlohmann::json;

// LayerToName returns a reference, so its "no such layer" answer needs a string that outlives the
// call.
const std::string& Empty() {
    static const std::string e;
    return e;
}

// A layer named in the document: its number or a name given in "layers".
bool ReadLayer(const PhysicsSettings& s, const json& j, int& out, std::string& error) {
    if (j.is_number_integer()) {
        out = j.get<int>();
        if (out >= 0 && out < PhysicsSettings::kLayerCount) return true;
        error = "layer " + std::to_string(out) + " is outside 0..31";
        return false;
    }
    if (j.is_string()) {
        // Looks in the settings being read, so names given in this document count as well as those
        // set earlier. An empty name gives -1 and ends as an error.
        out = s.NameToLayer(j.get<std::string>());
        if (out >= 0) return true;
        error = "unknown layer name '" + j.get<std::string>() + "'";
        return false;
    }
    error = "a layer must be a name or a number, not " + j.dump();
    return false;
}

// Stops at the first error and may leave `s` partly changed, so callers pass a copy. Each key is
// optional, a missing one keeps its current value, and unknown keys are ignored.
bool ReadDocument(PhysicsSettings& s, const json& doc, std::string& error) {
    if (!doc.is_object()) {
        error = "the document is not an object";
        return false;
    }
    if (auto g = doc.find("gravity"); g != doc.end()) {
        if (!g->is_array() || g->size() != 2 || !(*g)[0].is_number() || !(*g)[1].is_number()) {
            error = "\"gravity\" must be [x, y]";
            return false;
        }
        s.gravity = {(*g)[0].get<float>(), (*g)[1].get<float>()};
    }
    if (auto l = doc.find("layers"); l != doc.end()) {
        if (l->is_array()) {
            if (l->size() > PhysicsSettings::kLayerCount) {
                error = "\"layers\" lists more than 32 names";
                return false;
            }
            // The position is the layer number. An array shorter than 32 leaves the remaining
            // names as they were.
            for (std::size_t i = 0; i < l->size(); ++i) {
                if (!(*l)[i].is_string()) {
                    error = "\"layers\"[" + std::to_string(i) + "] is not a name";
                    return false;
                }
                s.SetLayerName(static_cast<int>(i), (*l)[i].get<std::string>());
            }
        } else if (l->is_object()) {
            // Layers not mentioned keep their names. If two names map to one number, the one later
            // in key order stays: {"A": 3, "B": 3} names layer 3 "B".
            for (auto& [name, index] : l->items()) {
                // Checked here because SetLayerName only logs a bad number and returns, which
                // would let the load succeed.
                if (!index.is_number_integer() || index.get<int>() < 0 || index.get<int>() >= PhysicsSettings::kLayerCount) {
                    error = "\"layers\": '" + name + "' must map to a number in 0..31";
                    return false;
                }
                s.SetLayerName(index.get<int>(), name);
            }
        } else {
            error = "\"layers\" must be an array of names or an object of name: number";
            return false;
        }
    }
    // Only switches pairs off; pairs ignored before this load stay ignored.
    if (auto ig = doc.find("ignore"); ig != doc.end()) {
        if (!ig->is_array()) {
            error = "\"ignore\" must be a list of [layer, layer] pairs";
            return false;
        }
        for (auto& pair : *ig) {
            int a, b;
            if (!pair.is_array() || pair.size() != 2) {
                error = "\"ignore\": " + pair.dump() + " is not a [layer, layer] pair";
                return false;
            }
            if (!ReadLayer(s, pair[0], a, error) || !ReadLayer(s, pair[1], b, error)) {
                error = "\"ignore\": " + error;
                return false;
            }
            s.SetCollision(a, b, false);
        }
    }
    // Comes after "ignore", so a row listing a pair switches it back on.
    if (auto m = doc.find("matrix"); m != doc.end()) {
        if (!m->is_object()) {
            error = "\"matrix\" must be an object of layer: [layers it collides with]";
            return false;
        }
        for (auto& [rowName, row] : m->items()) {
            int a;
            // JSON keys are strings, so a row is always looked up by name; the key "8" means a
            // layer named "8", not layer 8.
            if (!ReadLayer(s, json(rowName), a, error)) {
                error = "\"matrix\": " + error;
                return false;
            }
            if (!row.is_array()) {
                error = "\"matrix\": row '" + rowName + "' must be a list of layers";
                return false;
            }
            // Clears the pair from both sides, so a later row can undo an earlier one. With
            // "Coin": ["Hero"] and then "Hero": ["Ground"], the second row clears Hero against
            // Coin again.
            for (int b = 0; b < PhysicsSettings::kLayerCount; ++b) s.SetCollision(a, b, false);
            for (auto& other : row) {
                int b;
                if (!ReadLayer(s, other, b, error)) {
                    error = "\"matrix\": row '" + rowName + "': " + error;
                    return false;
                }
                s.SetCollision(a, b, true);
            }
        }
    }
    return true;
}

}  // namespace

PhysicsSettings::PhysicsSettings() {
    // Everything collides with everything until told otherwise.
    matrix_.fill(kAllLayers);
    names_[0] = "Default";
}

// Built on the first call and shared from then on; changes made through the reference are seen by
// every later caller.
PhysicsSettings& PhysicsSettings::project() {
    static PhysicsSettings s;
    return s;
}

const std::string& PhysicsSettings::LayerToName(int layer) const {
    return layer >= 0 && layer < kLayerCount ? names_[layer] : Empty();
}

int PhysicsSettings::NameToLayer(std::string_view name) const {
    // Unnamed layers hold "", so an empty name would otherwise match the first of them. When two
    // layers share a name, the lowest number wins.
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i)
        if (names_[i] == name) return i;
    return -1;
}

void PhysicsSettings::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= kLayerCount) {
        Log::Error("physics settings: layer " + std::to_string(layer) + " is outside 0..31");
        return;
    }
    names_[layer] = std::move(name);
}

// Changes the table only. Fixtures already in a world are refiltered by
// PhysicsWorld::SetLayerCollision or SetSettings.
void PhysicsSettings::SetCollision(int a, int b, bool collide) {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
        Log::Error("physics settings: layer pair (" + std::to_string(a) + ", " + std::to_string(b) +
                   ") is outside 0..31");
        return;
    }
    if (collide) {
        // For layers 8 and 9, row 8 gains bit 9 (0x200) and row 9 gains bit 8 (0x100). The
        // unsigned 1u keeps the shift valid for layer 31.
        matrix_[a] |= 1u << b;
        matrix_[b] |= 1u << a;
    } else {
        matrix_[a] &= ~(1u << b);
        matrix_[b] &= ~(1u << a);
    }
}

bool PhysicsSettings::LoadText(std::string_view text, const std::string& source) {
    // Exceptions are turned off, so bad text comes back as a discarded value to test for.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        Log::Error("physics settings '" + source + "': not valid JSON");
        return false;
    }
    // Work on a copy so a half-read document leaves the settings as they were.
    PhysicsSettings read = *this;
    std::string error;
    if (!ReadDocument(read, doc, error)) {
        Log::Error("physics settings '" + source + "': " + error);
        return false;
    }
    *this = std::move(read);
    return true;
}

bool PhysicsSettings::LoadFile(const std::string& path) {
    // Binary mode passes the bytes on unchanged. An empty file opens fine and is then refused by
    // LoadText as invalid JSON.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("physics settings '" + path + "': cannot open the file");
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return LoadText(ss.str(), path);
}

}  // namespace engine
