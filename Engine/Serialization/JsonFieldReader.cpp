/*
 * Turns JSON values into typed fields by keeping a stack of frames that mirrors how deep the visit
 * is in the document. Begin pushes the root object, lists, elements and structs push their own
 * frames, and Lookup reads from the top one, so each Begin call needs its matching End. A frame
 * also collects the names asked of it, which CheckUnknown compares with the keys present once the
 * object closes. The free Read functions hold no state and return an error text, which the visitor
 * methods pass to Fail to be logged with the field's path.
 */
#include "Engine/Serialization/JsonFieldReader.h"

#include <climits>
#include <cmath>

#include "Engine/Core/Log.h"

namespace engine {

// --- conversions -----------------------------------------------------------------

std::string Describe(const Json& v) {
    if (v.is_primitive()) return v.dump();
    return v.is_array() ? "a list" : "an object";
}

// Accepts whole numbers however they are spelled: 3 and 3.0 both give 3, while 3.5 is refused.
// `out` is written only on success, so a caller's old value survives a bad one.
bool ReadInt(const Json& v, int& out, std::string& error) {
    if (v.is_number_integer() || v.is_number_unsigned()) {
        // Unsigned values are compared as unsigned, because one above the int64 range would turn
        // negative in the signed test and slip past it.
        if (v.is_number_unsigned() ? v.get<std::uint64_t>() > static_cast<std::uint64_t>(INT_MAX)
                                   : (v.get<std::int64_t>() > INT_MAX || v.get<std::int64_t>() < INT_MIN)) {
            error = "the number " + v.dump() + " is out of range";
            return false;
        }
        out = static_cast<int>(v.get<std::int64_t>());
        return true;
    }
    if (v.is_number_float()) {
        double d = v.get<double>();
        // The range test has to come before the cast, since converting a double that does not fit
        // an int is undefined behaviour.
        if (std::isfinite(d) && d == std::floor(d) && d >= INT_MIN && d <= INT_MAX) {
            out = static_cast<int>(d);
            return true;
        }
        error = "expected a whole number, got " + v.dump();
        return false;
    }
    error = "expected a whole number, got " + std::string(v.type_name());
    return false;
}

bool ReadFloat(const Json& v, float& out, std::string& error) {
    if (!v.is_number()) {
        error = "expected a number, got " + std::string(v.type_name());
        return false;
    }
    // Read as a double so the limit is tested before narrowing to float. Exactly 1000000 still
    // passes.
    double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > kMaxFieldMagnitude) {
        error = "the number " + v.dump() + " is out of range (at most 1000000 either way)";
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

namespace {

// `out` needs room for `most` floats. Entries past the end of a shorter list are not touched, so
// the caller's initial values act as defaults; after a failure part of `out` may already be
// overwritten, which is why callers pass a temporary array.
bool ReadFloats(const Json& v, std::size_t least, std::size_t most, float* out, std::string& error,
                const char* what) {
    if (!v.is_array() || v.size() < least || v.size() > most) {
        error = std::string("expected ") + what + ", got " + (v.is_array() ? "a list of " + std::to_string(v.size())
                                                                           : std::string(v.type_name()));
        return false;
    }
    for (std::size_t i = 0; i < v.size(); ++i)
        if (!ReadFloat(v[i], out[i], error)) return false;
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool ReadVec2(const Json& v, Vec2& out, std::string& error) {
    float f[2];
    if (!ReadFloats(v, 2, 2, f, error, "[x, y]")) return false;
    out = {f[0], f[1]};
    return true;
}

// Two numbers are enough: [4, 5] gives (4, 5, 0), since z keeps the 0 it starts with.
bool ReadVec3(const Json& v, Vec3& out, std::string& error) {
    float f[3] = {0, 0, 0};
    if (!ReadFloats(v, 2, 3, f, error, "[x, y, z]")) return false;
    out = {f[0], f[1], f[2]};
    return true;
}

bool ReadColor(const Json& v, Color& out, std::string& error) {
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            float c[4] = {1, 1, 1, 1};
            bool good = true;
            // Each pair of hex digits fills one channel. "#FF8000" gives 255/255 = 1, 128/255 =
            // about 0.502 and 0, and alpha stays 1 because there is no fourth pair. The length is
            // 7 or 9, so s[i + 1] is always inside the string.
            for (std::size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
                int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
                if (hi < 0 || lo < 0) good = false;
                else c[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            if (good) {
                out = {c[0], c[1], c[2], c[3]};
                return true;
            }
        }
        error = "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + s + "\"";
        return false;
    }
    float f[4] = {1, 1, 1, 1};
    if (!ReadFloats(v, 3, 4, f, error, "a colour [r, g, b, a] or \"#RRGGBB\"")) return false;
    out = {f[0], f[1], f[2], f[3]};
    return true;
}

// --- the visitor ---------------------------------------------------------------------

JsonFieldReader::JsonFieldReader(const Json& fields, std::string where, ReferenceNames& names)
    : fields_(fields), where_(std::move(where)), names_(names) {}

bool JsonFieldReader::Begin() {
    if (!fields_.is_object()) {
        Log::Error(where_ + ": \"fields\" must be an object, got " + std::string(fields_.type_name()));
        ++errors_;
        return false;
    }
    frames_.clear();
    // The root frame has an empty label, and FieldPath starts at index 1 to leave it out.
    frames_.push_back({&fields_, "", {}});
    return true;
}

void JsonFieldReader::Finish() {
    // Only the root frame should be left here. If the Begin and End calls did not balance, the top
    // frame is not the root and the check for unknown names is skipped.
    if (frames_.size() == 1) CheckUnknown(frames_.back());
    frames_.clear();
}

void JsonFieldReader::CheckUnknown(const Frame& frame) {
    // A misspelt field would otherwise be silently ignored.
    for (auto& [key, value] : frame.node->items())
        if (!frame.seen.count(key)) Fail(key.c_str(), "no such field");
}

// Joins the labels on the stack with dots, except before an index. With frames "points" and "[2]"
// and the name "x" the result is "points[2].x". A struct inside a list has an empty label and adds
// nothing.
std::string JsonFieldReader::FieldPath(const char* name) const {
    std::string path;
    for (std::size_t i = 1; i < frames_.size(); ++i) {
        const std::string& l = frames_[i].label;
        if (!path.empty() && !l.empty() && l[0] != '[') path += '.';
        path += l;
    }
    if (name) {
        if (!path.empty()) path += '.';
        path += name;
    }
    return path;
}

// A broken rule is reported only if the document holds the field. When it is left out, the value
// came from elsewhere and the document is not to blame.
void JsonFieldReader::Check(const char* name, bool holds, const char* rule) {
    if (!holds && Lookup(name)) Fail(name, rule);
}

// Logs and counts but does not stop the visit, so one read can report several bad fields. Read
// then returns false because errors_ is no longer 0.
void JsonFieldReader::Fail(const char* name, const std::string& what) {
    ++errors_;
    std::string field = FieldPath(name);
    Log::Error(where_ + (field.empty() ? "" : ", field '" + field + "'") + ": " + what);
}

const Json* JsonFieldReader::Lookup(const char* name) {
    if (frames_.empty()) return nullptr;
    Frame& top = frames_.back();
    if (!name) return top.node;  // a list element
    if (!top.node->is_object()) return nullptr;
    // Recorded before the search, so a name counts as known once a visitor has asked for it.
    // Skipping this would make CheckUnknown report valid fields.
    top.seen.insert(name);
    auto it = top.node->find(name);
    return it == top.node->end() ? nullptr : &*it;
}

void JsonFieldReader::Visit(const char* name, bool& v) {
    const Json* j = Lookup(name);
    if (!j) return;
    if (!j->is_boolean()) return Fail(name, "expected true or false, got " + std::string(j->type_name()));
    v = j->get<bool>();
}

// As in the other Visit overloads, a missing field returns early without an error, and a value
// that does not convert leaves `v` as it was.
void JsonFieldReader::Visit(const char* name, int& v) {
    const Json* j = Lookup(name);
    if (!j) return;
    std::string error;
    if (!ReadInt(*j, v, error)) Fail(name, error);
}

void JsonFieldReader::Visit(const char* name, float& v) {
    const Json* j = Lookup(name);
    if (!j) return;
    std::string error;
    if (!ReadFloat(*j, v, error)) Fail(name, error);
}

void JsonFieldReader::Visit(const char* name, std::string& v) {
    const Json* j = Lookup(name);
    if (!j) return;
    if (!j->is_string()) return Fail(name, "expected a string, got " + std::string(j->type_name()));
    v = j->get<std::string>();
}

void JsonFieldReader::Visit(const char* name, Vec2& v) {
    const Json* j = Lookup(name);
    if (!j) return;
    std::string error;
    if (!ReadVec2(*j, v, error)) Fail(name, error);
}

void JsonFieldReader::Visit(const char* name, Vec3& v) {
    const Json* j = Lookup(name);
    if (!j) return;
    std::string error;
    if (!ReadVec3(*j, v, error)) Fail(name, error);
}

void JsonFieldReader::Visit(const char* name, Color& v) {
    const Json* j = Lookup(name);
    if (!j) return;
    std::string error;
    if (!ReadColor(*j, v, error)) Fail(name, error);
}

// A string is looked up in the name table and a number is taken directly. With a table the number
// must be listed in it; without one, any int passes and every string fails.
void JsonFieldReader::VisitEnum(const char* name, int& v, const EnumTable& table) {
    const Json* j = Lookup(name);
    if (!j) return;
    if (j->is_string()) {
        const std::string& s = j->get_ref<const std::string&>();
        for (std::size_t i = 0; i < table.count; ++i)
            if (s == table.values[i].second) {
                v = table.values[i].first;
                return;
            }
        std::string known;
        // At most 12 names go into the message, to keep it readable for long enumerations.
        for (std::size_t i = 0; i < table.count && i < 12; ++i) known += (i ? ", " : "") + std::string(table.values[i].second);
        if (table.count > 12) known += ", ...";
        return Fail(name, "unknown value \"" + s + "\"" + (known.empty() ? " (this field takes numbers)" : " (one of " + known + ")"));
    }
    int n = 0;
    std::string error;
    if (!ReadInt(*j, n, error)) return Fail(name, "expected a name or a number: " + error);
    if (table.count > 0) {
        bool listed = false;
        for (std::size_t i = 0; i < table.count; ++i) listed = listed || table.values[i].first == n;
        if (!listed) return Fail(name, "the value " + std::to_string(n) + " is not one of this field's values");
    }
    v = n;
}

void JsonFieldReader::VisitLayerMask(const char* name, std::uint32_t& mask) {
    const Json* j = Lookup(name);
    if (!j) return;
    if (j->is_array()) {
        // Built in a local so that a bad entry leaves `mask` unchanged. [0, 3] gives 1 | 8 = 9,
        // and an empty list gives 0.
        std::uint32_t m = 0;
        for (const Json& e : *j) {
            int layer = -1;
            std::string error;
            if (!ReadInt(e, layer, error) || layer < 0 || layer > 31)
                return Fail(name, "a layer list holds layer numbers 0..31, got " + Describe(e));
            m |= 1u << layer;
        }
        mask = m;
        return;
    }
    // Masks with bit 31 set, such as 4294967295, exceed INT_MAX and ReadInt would refuse them, so
    // unsigned values are taken here first.
    if (j->is_number_unsigned() && j->get<std::uint64_t>() <= UINT32_MAX) {
        mask = static_cast<std::uint32_t>(j->get<std::uint64_t>());
        return;
    }
    int n = 0;
    std::string error;
    if (!ReadInt(*j, n, error)) return Fail(name, "expected a layer mask (a number or a list of layers): " + error);
    mask = static_cast<std::uint32_t>(n);  // -1 reads as every layer
}

void JsonFieldReader::VisitReference(const char* name, ReferenceSlot& slot) {
    const Json* j = Lookup(name);
    if (!j) return;
    // Null and the empty string both mean no reference, which is a valid value and not an error.
    if (j->is_null() || (j->is_string() && j->get_ref<const std::string&>().empty())) {
        slot.Clear();
        return;
    }
    Object* target = nullptr;
    std::string error;
    if (!names_.Resolve(*j, target, error)) {
        // A reference that fails is cleared, unlike a plain value, so the field does not go on
        // pointing at its earlier target.
        slot.Clear();
        return Fail(name, "dangling reference: " + error);
    }
    if (!slot.Assign(target)) {
        slot.Clear();
        Fail(name, "'" + target->name() + "' has no " + slot.targetKind() + " of this field's type");
    }
}

void JsonFieldReader::VisitAsset(const char* name, AssetSlot& slot) {
    const Json* j = Lookup(name);
    if (!j) return;
    std::string error;
    // Null empties the path and loads nothing.
    if (j->is_null()) {
        slot.path().clear();
        return;
    }
    if (!names_.ReadAsset(*j, slot, error)) Fail(name, error);
}

// Sets `count` to the document's length, to which the caller resizes its vector. On false the
// caller leaves the list alone, so a missing list keeps its elements while [] empties it.
bool JsonFieldReader::BeginList(const char* name, std::size_t& count) {
    const Json* j = Lookup(name);
    if (!j) return false;
    if (!j->is_array()) {
        Fail(name, "expected a list, got " + std::string(j->type_name()));
        return false;
    }
    count = j->size();
    frames_.push_back({j, name ? name : "", {}});
    return true;
}

void JsonFieldReader::BeginElement(std::size_t index) {
    // A reference to the JSON node, not to the frame: the push below may reallocate frames_, and
    // the node is unaffected by that.
    const Json& list = *frames_.back().node;
    frames_.push_back({&list[index], "[" + std::to_string(index) + "]", {}});
}

void JsonFieldReader::EndElement() { frames_.pop_back(); }
// There is no CheckUnknown here, since a list has no named members.
void JsonFieldReader::EndList() { frames_.pop_back(); }

// For a struct that is a list element, `name` is null and Lookup returns the element itself, so
// two frames in a row share one node.
bool JsonFieldReader::BeginStruct(const char* name) {
    const Json* j = Lookup(name);
    if (!j) return false;
    if (!j->is_object()) {
        Fail(name, "expected an object of fields, got " + std::string(j->type_name()));
        return false;
    }
    frames_.push_back({j, name ? name : "", {}});
    return true;
}

void JsonFieldReader::EndStruct() {
    // Has to run before the pop, because Fail builds the field's path from the frames still on the
    // stack.
    CheckUnknown(frames_.back());
    frames_.pop_back();
}

}  // namespace engine
