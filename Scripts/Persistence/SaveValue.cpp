/*
 * Names the kind of value a save file holds and renders it as readable text, one function going by
 * the variant's index and the other by its type, so both must follow SaveValue's list of
 * alternatives.
 */
#include "Scripts/Persistence/SaveValue.h"

#include <charconv>

namespace {

// The shortest text that reads back as the same float.
std::string FloatText(float f) {
    // A sign, nine digits, a point and an exponent come to about 15 characters, so 32 leave ample
    // room.
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
    return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

std::string VectorText(const SerializableVector3& v) {
    return "{x=" + FloatText(v.x) + ", y=" + FloatText(v.y) + ", z=" + FloatText(v.z) + "}";
}

}  // namespace

const char* SaveValueKind(const SaveValue& value) {
    // The numbers are positions in the variant: inserting an alternative anywhere but at the end
    // shifts every name after it.
    switch (value.index()) {
        case 0: return "int";
        case 1: return "float";
        case 2: return "bool";
        case 3: return "scene";
        case 4: return "HeroData";
        case 5: return "SceneData";
        case 6: return "DoorData";
        default: return "SerializableVector3";
    }
}

std::string SaveValueText(const SaveValue& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) return std::to_string(*i);
    if (const auto* f = std::get_if<float>(&value)) return FloatText(*f);
    if (const auto* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
    if (const auto* s = std::get_if<SceneId>(&value)) return SceneIdName(*s);
    if (const auto* h = std::get_if<HeroData>(&value))
        return "{gold=" + std::to_string(h->gold) + ", health=" + std::to_string(h->health) +
               ", currentPosition=" + (h->currentPosition ? VectorText(*h->currentPosition) : "null") + "}";
    if (std::holds_alternative<SceneData>(value)) return "{}";
    if (const auto* d = std::get_if<DoorData>(&value))
        return std::string("{isClosed=") + (d->isClosed ? "true" : "false") + "}";
    // std::get throws for any other alternative, so a new one needs its own test above.
    return VectorText(std::get<SerializableVector3>(value));
}
