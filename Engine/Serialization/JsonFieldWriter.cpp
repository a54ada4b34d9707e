/*
 * Builds a JSON tree in place from visited fields. frames_ holds pointers to the nodes being
 * filled: Slot picks the place under the top one, and lists, elements and structs push their node
 * until the matching End call pops it.
 */
#include "Engine/Serialization/JsonFieldWriter.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "Engine/Core/Log.h"

namespace engine {

Json FloatValue(float f) {
    if (!std::isfinite(f)) return 0;  // documents hold finite numbers only
    // Whole values become JSON integers, so 2.0f is written as 2. The 1e9 limit keeps the cast
    // well within int64.
    if (f == std::floor(f) && std::fabs(f) < 1e9f) return static_cast<std::int64_t>(f);
    char buf[32];
    // One byte is held back for the terminator that strtod needs.
    auto r = std::to_chars(buf, buf + sizeof buf - 1, f);
    *r.ptr = 0;
    double d = std::strtod(buf, nullptr);
    // Falls back to the exact widened value if the text did not parse back to `f`, for instance
    // under a locale with a decimal comma.
    return static_cast<float>(d) == f ? d : static_cast<double>(f);
}

Json VecValue(Vec2 v) { return Json::array({FloatValue(v.x), FloatValue(v.y)}); }
Json VecValue(Vec3 v) { return Json::array({FloatValue(v.x), FloatValue(v.y), FloatValue(v.z)}); }
Json ColorValue(Color c) { return Json::array({FloatValue(c.r), FloatValue(c.g), FloatValue(c.b), FloatValue(c.a)}); }

JsonFieldWriter::JsonFieldWriter(std::string where, ReferenceNames& names)
    : where_(std::move(where)), names_(names) {}

Json& JsonFieldWriter::Slot(const char* name) {
    Json& top = *frames_.back();
    if (!name) return top;  // the element pushed by BeginElement
    if (!top.is_object()) top = Json::object();
    return top[name];
}

void JsonFieldWriter::VisitEnum(const char* name, int& v, const EnumTable& table) {
    // If two names share a number the first is written, and it reads back as the same number.
    for (std::size_t i = 0; i < table.count; ++i)
        if (table.values[i].first == v) return Put(name, table.values[i].second);
    Put(name, v);
}

void JsonFieldWriter::VisitReference(const char* name, ReferenceSlot& slot) {
    Object* target = slot.targetObject();
    if (!target) return Put(name, nullptr);
    Json out;
    std::string error;
    if (!names_.Name(*target, out, error)) {
        ++errors_;
        Log::Error(where_ + ", field '" + (name ? name : "[]") + "': " + error + "; written as no reference");
        return Put(name, nullptr);
    }
    Put(name, std::move(out));
}

bool JsonFieldWriter::BeginList(const char* name, std::size_t&) {
    Json& list = Slot(name);
    list = Json::array();
    frames_.push_back(&list);
    return true;
}

void JsonFieldWriter::BeginElement(std::size_t) {
    Json& list = *frames_.back();
    // Growing the list may move its earlier elements, but their frames have been popped by then,
    // so no pointer in frames_ is left dangling.
    list.push_back(nullptr);
    frames_.push_back(&list.back());
}

bool JsonFieldWriter::BeginStruct(const char* name) {
    Json& record = Slot(name);
    record = Json::object();
    frames_.push_back(&record);
    return true;
}

}  // namespace engine
