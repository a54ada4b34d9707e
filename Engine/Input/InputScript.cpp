/*
 * Converts between script text and input events. Loading reads the whole file and hands it to
 * Parse, which cuts it into lines, strips comments and lets a per-line parser fill one event or
 * return a message. Names are checked against the lists in InputNames, so an event that gets
 * through names a known control. Format goes the other way and does no checking.
 */
#include "Engine/Input/InputScript.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "Engine/Core/Log.h"
#include "Engine/Input/InputNames.h"

namespace engine {
namespace {

// The words are views into `line`, so they must not outlive the text. Counting '\r' as a blank
// lets files with CRLF line ends parse.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

bool ParseFrame(std::string_view word, std::uint64_t& frame) {
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), frame);
    // The whole word must be consumed: "12x" stops at the x and fails. A sign or a number too
    // large for 64 bits fails as well.
    return ec == std::errc() && end == word.data() + word.size();
}

bool ParseValue(std::string_view word, float& value) {
    // strtof, not from_chars: g++ 12 has float from_chars, clang 14's library does not.
    std::string s(word);
    char* end = nullptr;
    value = std::strtof(s.c_str(), &end);
    // strtof also stops at the first character it cannot use, so "0.5x" leaves `end` short. "1e99"
    // overflows to infinity and "nan" parses, which is why the value must be finite too.
    return end == s.c_str() + s.size() && !s.empty() && std::isfinite(value);
}

std::string Listed(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

// Parses one non-blank, comment-free line; returns the problem, or "" when fine.
std::string ParseLine(std::string_view line, InputEvent& e) {
    auto w = Words(line);
    if (w.size() < 3) return "expected 'FRAME press|release|tap NAME' or 'FRAME axis NAME VALUE'";
    if (!ParseFrame(w[0], e.frame)) return "frame '" + std::string(w[0]) + "' is not a whole number";
    if (e.frame == 0) return "frame numbers start at 1";
    e.name = std::string(w[2]);
    if (w[1] == "axis") {
        e.kind = InputEvent::Kind::Axis;
        if (w.size() != 4) return "an axis event needs a name and a value";
        if (!ParseValue(w[3], e.value)) return "axis value '" + std::string(w[3]) + "' is not a number";
        if (e.value < -1 || e.value > 1) return "axis value " + std::string(w[3]) + " is outside [-1, 1]";
        if (!IsInputAxis(e.name)) return "unknown axis '" + e.name + "' (" + Listed(InputAxisNames()) + ")";
        return "";
    }
    if (w[1] == "press") e.kind = InputEvent::Kind::Press;
    else if (w[1] == "release") e.kind = InputEvent::Kind::Release;
    else if (w[1] == "tap") e.kind = InputEvent::Kind::Tap;
    else return "unknown event '" + std::string(w[1]) + "' (axis, press, release or tap)";
    if (w.size() != 3) return "unexpected text after the button name";
    if (!IsInputButton(e.name)) return "unknown button '" + e.name + "' (" + Listed(InputButtonNames()) + ")";
    return "";
}

}  // namespace

// Events gather in a local vector and move to `out` only when all lines were good, so a failed
// parse leaves the caller's vector as it was.
bool InputScript::Parse(std::string_view text, std::string_view fileName, std::vector<InputEvent>& out) {
    std::vector<InputEvent> events;
    bool ok = true;
    std::size_t lineNo = 0, pos = 0;
    // `pos` may equal the size, which gives an empty last line that is skipped as blank. Setting
    // it to nl + 1 then takes it past the end and stops the loop.
    while (pos <= text.size()) {
        std::size_t nl = text.find('\n', pos);
        if (nl == std::string_view::npos) nl = text.size();
        std::string_view line = text.substr(pos, nl - pos);
        pos = nl + 1;
        ++lineNo;
        // The cut is made at the first '#', so a comment may also follow an event on its line.
        if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        if (Words(line).empty()) continue;
        InputEvent e;
        std::string problem = ParseLine(line, e);
        if (!problem.empty()) {
            Log::Error(std::string(fileName) + ":" + std::to_string(lineNo) + ": " + problem);
            ok = false;
            // Carrying on lets one load report all the bad lines at once.
            continue;
        }
        events.push_back(std::move(e));
    }
    if (!ok) return false;
    out = std::move(events);
    return true;
}

bool InputScript::Load(const std::string& path, std::vector<InputEvent>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error(path + ": cannot open the input script");
        return false;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    return Parse(buffer.str(), path, out);
}

std::string InputScript::Format(const InputEvent& e) {
    std::string line = std::to_string(e.frame);
    switch (e.kind) {
        case InputEvent::Kind::Axis: {
            char value[32];
            // Nine significant digits are enough to identify any float: 0.1f is written as
            // 0.100000001 and reads back as the same value.
            std::snprintf(value, sizeof value, "%.9g", static_cast<double>(e.value));
            return line + " axis " + e.name + " " + value;
        }
        case InputEvent::Kind::Press: return line + " press " + e.name;
        case InputEvent::Kind::Release: return line + " release " + e.name;
        case InputEvent::Kind::Tap: return line + " tap " + e.name;
    }
    return line;
}

}  // namespace engine
