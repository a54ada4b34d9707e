#include "Scripts/Persistence/SaveValue.h"

#include <charconv>

const char* SaveValueKind(const SaveValue& value) {
    switch (value.index()) {
        case 0: return "int";
        case 1: return "float";
        case 2: return "bool";
        default: return "scene";
    }
}

std::string SaveValueText(const SaveValue& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) return std::to_string(*i);
    if (const auto* f = std::get_if<float>(&value)) {
        // The shortest text that reads back as the same float.
        char buf[32];
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, *f);
        return ec == std::errc() ? std::string(buf, end) : std::string("?");
    }
    if (const auto* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
    return SceneIdName(std::get<SceneId>(value));
}
