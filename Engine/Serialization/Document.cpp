/*
 * Turns JSON text into a Document and its failures into messages an author can act on.
 * ReadDocumentFile loads the bytes and hands them to ParseDocument, which rejects repeated keys
 * while parsing and then checks that the root is an object with an "objects" list. When parsing or
 * these checks fail, the root is reset to null, so objects() yields an empty list instead of a
 * half-accepted tree.
 */
#include "Engine/Serialization/Document.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

namespace engine {
namespace {

// nlohmann reports a byte offset; authors want a line and a column.
std::string LineColumn(std::string_view text, std::size_t byte) {
    if (byte > text.size()) byte = text.size();
    std::size_t line = 1, column = 1;
    // byte counts from 1 and names the last character read, so the loop stops just before it. For
    // "{", newline, space, "x" and byte 4, three characters are passed and the result is "2:2",
    // the place of the "x".
    for (std::size_t i = 0; i + 1 < byte; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return std::to_string(line) + ":" + std::to_string(column);
}

}  // namespace

std::string MalformedJson(const std::string& label, std::string_view text, const Json::parse_error& e) {
    std::string what = e.what();
    // Drop nlohmann's "[json.exception.parse_error.101] parse error at line 1, column 2: " prefix.
    if (auto colon = what.find(": "); colon != std::string::npos) what = what.substr(colon + 2);
    return label + ":" + LineColumn(text, e.byte) + ": malformed JSON: " + what;
}

const Json& Document::objects() const {
    // Static because the function returns a reference, which must outlive the call.
    static const Json empty = Json::array();
    if (!root.is_object()) return empty;
    auto it = root.find("objects");
    return it != root.end() && it->is_array() ? *it : empty;
}

const std::string& Document::SourceOf(std::size_t index) const {
    return index < sources.size() && !sources[index].empty() ? sources[index] : file;
}

// A key written twice in one object would silently keep the last value: the author meant one of them.
struct DuplicateKey {
    std::string key;
};

bool ParseDocument(std::string_view text, std::string file, Document& out, std::string& error) {
    out.file = std::move(file);
    std::vector<std::set<std::string>> keys;  // one set per object being read
    // A key clashes only within its own object: {"a": 1, "b": {"a": 2}} passes because the inner
    // object gets a fresh set, while {"a": 1, "a": 2} throws at the second "a".
    auto checkKeys = [&keys](int, Json::parse_event_t event, Json& parsed) {
        if (event == Json::parse_event_t::object_start)
            keys.emplace_back();
        else if (event == Json::parse_event_t::object_end && !keys.empty())
            keys.pop_back();
        else if (event == Json::parse_event_t::key && !keys.empty() &&
                 !keys.back().insert(parsed.get<std::string>()).second)
            throw DuplicateKey{parsed.get<std::string>()};
        // Keeps the value; returning false would make the parser discard it.
        return true;
    };
    try {
        out.root = Json::parse(text.begin(), text.end(), checkKeys);
    } catch (const DuplicateKey& d) {
        error = out.file + ": the key \"" + d.key + "\" appears twice in one object";
        out.root = Json();
        return false;
    } catch (const Json::parse_error& e) {
        error = MalformedJson(out.file, text, e);
        out.root = Json();
        return false;
    } catch (const std::exception& e) {
        error = out.file + ": malformed JSON: " + e.what();
        out.root = Json();
        return false;
    }
    if (!out.root.is_object()) {
        error = out.file + ": a document is an object with an \"objects\" list";
        out.root = Json();
        return false;
    }
    auto it = out.root.find("objects");
    if (it == out.root.end() || !it->is_array()) {
        error = out.file + ": the document has no \"objects\" list";
        out.root = Json();
        return false;
    }
    return true;
}

bool ReadDocumentFile(const std::string& path, Document& out, std::string& error) {
    std::error_code ec;
    // Some platforms let a stream open a directory, which would then show up as a puzzling JSON
    // error.
    if (std::filesystem::is_directory(path, ec)) {
        out.file = path;
        error = path + ": a directory, not a document file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        out.file = path;
        error = path + ": no such file";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseDocument(text.str(), path, out, error);
}

}  // namespace engine
