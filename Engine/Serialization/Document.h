#pragma once
// A parsed scene or template document: the JSON text turned into a tree, and
// nothing more. Reading and parsing never touch a World, so the scene loader
// can do both on its worker thread.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using Json = nlohmann::json;

struct Document {
    std::string file;  // where it came from, for messages
    Json root;         // { "objects": [ ... ] }
    // Where each top-level object came from, when that is not simply `file`: a scene converted
    // from a map names the map, layer and object, so messages point at what the author edits.
    std::vector<std::string> sources;

    // The label messages about top-level object `index` start with.
    const std::string& SourceOf(std::size_t index) const;

    // The top-level objects; an empty list for a document that never parsed.
    const Json& objects() const;
};

// Parses `text`; a malformed text or a missing "objects" list fills `error` with
// "file:line:column: what". Never throws.
bool ParseDocument(std::string_view text, std::string file, Document& out, std::string& error);
// Reads and parses the file at `path`.
bool ReadDocumentFile(const std::string& path, Document& out, std::string& error);

// A JSON reader's parse error in `text`, as authors read it: "label:line:column: malformed JSON: what".
std::string MalformedJson(const std::string& label, std::string_view text, const Json::parse_error& e);

}  // namespace engine
