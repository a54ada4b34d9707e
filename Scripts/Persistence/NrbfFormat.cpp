#include "Scripts/Persistence/NrbfFormat.h"

#include <bit>
#include <cstring>
#include <string_view>

namespace nrbf {
namespace {

// Record types and primitive type codes of the format.
enum Record : std::uint8_t {
    kHeader = 0,
    kClassWithId = 1,
    kSystemClassWithMembers = 2,
    kClassWithMembers = 3,
    kSystemClassWithMembersAndTypes = 4,
    kClassWithMembersAndTypes = 5,
    kMemberPrimitiveTyped = 8,
    kMessageEnd = 11,
    kBinaryLibrary = 12,
};
enum Primitive : std::uint8_t { kBoolean = 1, kInt32 = 8, kSingle = 11 };
constexpr std::uint8_t kBinaryTypePrimitive = 0;
constexpr int kRootId = 1;
constexpr int kLibraryId = 2;

// --- writing -------------------------------------------------------------------

class Writer {
public:
    void Byte(std::uint8_t b) { out.push_back(b); }
    void Int(std::int32_t v) {
        auto u = static_cast<std::uint32_t>(v);
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
    }
    void Float(float f) { Int(static_cast<std::int32_t>(std::bit_cast<std::uint32_t>(f))); }
    // Length-prefixed: the byte length in 7-bit groups, low first.
    void String(std::string_view s) {
        std::size_t n = s.size();
        do {
            std::uint8_t b = n & 0x7f;
            n >>= 7;
            Byte(n ? (b | 0x80) : b);
        } while (n);
        out.insert(out.end(), s.begin(), s.end());
    }
    std::vector<std::uint8_t> out;
};

void WriteHeader(Writer& w) {
    w.Byte(kHeader);
    w.Int(kRootId);
    w.Int(-1);  // no header objects
    w.Int(1);
    w.Int(0);
}

void WriteBoxed(Writer& w, const char* className, const char* member, Primitive type) {
    w.Byte(kSystemClassWithMembersAndTypes);
    w.Int(kRootId);
    w.String(className);
    w.Int(1);
    w.String(member);
    w.Byte(kBinaryTypePrimitive);
    w.Byte(type);
}

// --- reading -------------------------------------------------------------------

class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    std::size_t offset() const { return pos_; }
    bool atEnd() const { return pos_ == bytes_.size(); }

    void Fail(const std::string& what) {
        if (error_.empty()) error_ = what + " at byte " + std::to_string(pos_);
    }
    std::uint8_t Byte() {
        if (failed()) return 0;
        if (pos_ >= bytes_.size()) {
            Fail("the file ends early");
            return 0;
        }
        return bytes_[pos_++];
    }
    std::int32_t Int() {
        std::uint32_t u = 0;
        for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(Byte()) << (8 * i);
        return static_cast<std::int32_t>(u);
    }
    float Float() { return std::bit_cast<float>(static_cast<std::uint32_t>(Int())); }
    std::string String() {
        std::size_t n = 0;
        for (int shift = 0;; shift += 7) {
            if (shift > 28) {
                Fail("a string length runs over five bytes");
                return {};
            }
            std::uint8_t b = Byte();
            if (failed()) return {};
            n |= static_cast<std::size_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) break;
        }
        if (n > kMaxStringLength) {
            Fail("a string of " + std::to_string(n) + " bytes is too long");
            return {};
        }
        if (n > bytes_.size() - pos_) {
            Fail("a string runs past the end of the file");
            return {};
        }
        std::string s(reinterpret_cast<const char*>(bytes_.data() + pos_), n);
        pos_ += n;
        return s;
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
    std::string error_;
};

enum class Kind { Int, Float, Bool, Scene };

// What a class name boxes, or nothing for a type a save file never holds.
std::optional<Kind> KindOfClass(std::string_view name) {
    if (name == "System.Int32") return Kind::Int;
    if (name == "System.Single") return Kind::Float;
    if (name == "System.Boolean") return Kind::Bool;
    // The enum may sit in a namespace in another writer's assembly.
    constexpr std::string_view scene = "SceneId";
    if (name == scene || (name.size() > scene.size() && name.ends_with(".SceneId"))) return Kind::Scene;
    return std::nullopt;
}

Primitive PrimitiveOf(Kind kind) {
    switch (kind) {
        case Kind::Float: return kSingle;
        case Kind::Bool: return kBoolean;
        default: return kInt32;
    }
}

const char* MemberOf(Kind kind) { return kind == Kind::Scene ? "value__" : "m_value"; }

std::optional<SaveValue> ReadValue(Reader& r, Kind kind) {
    SaveValue v;
    switch (kind) {
        case Kind::Int: v = r.Int(); break;
        case Kind::Float: v = r.Float(); break;
        case Kind::Bool: v = r.Byte() != 0; break;
        case Kind::Scene: v = static_cast<SceneId>(r.Int()); break;
    }
    if (r.failed()) return std::nullopt;
    return v;
}

// The class-record forms: name, one member, optional member types, optional library.
std::optional<SaveValue> ReadClass(Reader& r, std::uint8_t record, int rootId, const std::vector<int>& libraries) {
    const bool withTypes = record == kSystemClassWithMembersAndTypes || record == kClassWithMembersAndTypes;
    const bool withLibrary = record == kClassWithMembers || record == kClassWithMembersAndTypes;
    const std::int32_t objectId = r.Int();
    const std::string className = r.String();
    const std::int32_t memberCount = r.Int();
    if (r.failed()) return std::nullopt;
    if (objectId != rootId) {
        r.Fail("the object id " + std::to_string(objectId) + " is not the root id " + std::to_string(rootId));
        return std::nullopt;
    }
    std::optional<Kind> kind = KindOfClass(className);
    if (!kind) {
        r.Fail("the type \"" + className + "\" is not a save value");
        return std::nullopt;
    }
    if (memberCount != 1) {
        r.Fail("\"" + className + "\" has " + std::to_string(memberCount) + " members, not 1");
        return std::nullopt;
    }
    const std::string member = r.String();
    if (r.failed()) return std::nullopt;
    if (member != MemberOf(*kind)) {
        r.Fail("\"" + className + "\" has the member \"" + member + "\", not \"" + MemberOf(*kind) + "\"");
        return std::nullopt;
    }
    if (withTypes) {
        const std::uint8_t binaryType = r.Byte();
        const std::uint8_t primitive = r.Byte();
        if (r.failed()) return std::nullopt;
        if (binaryType != kBinaryTypePrimitive || primitive != PrimitiveOf(*kind)) {
            r.Fail("the member of \"" + className + "\" has the wrong type");
            return std::nullopt;
        }
    }
    if (withLibrary) {
        const std::int32_t library = r.Int();
        if (r.failed()) return std::nullopt;
        bool known = false;
        for (int id : libraries) known = known || id == library;
        if (!known) {
            r.Fail("the library id " + std::to_string(library) + " was never declared");
            return std::nullopt;
        }
    }
    return ReadValue(r, *kind);
}

std::optional<SaveValue> ReadPrimitiveRoot(Reader& r) {
    const std::uint8_t type = r.Byte();
    if (r.failed()) return std::nullopt;
    switch (type) {
        case kInt32: return ReadValue(r, Kind::Int);
        case kSingle: return ReadValue(r, Kind::Float);
        case kBoolean: return ReadValue(r, Kind::Bool);
        default: r.Fail("the primitive type " + std::to_string(type) + " is not a save value"); return std::nullopt;
    }
}

}  // namespace

std::vector<std::uint8_t> Encode(const SaveValue& value) {
    Writer w;
    WriteHeader(w);
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        WriteBoxed(w, "System.Int32", "m_value", kInt32);
        w.Int(*i);
    } else if (const auto* f = std::get_if<float>(&value)) {
        WriteBoxed(w, "System.Single", "m_value", kSingle);
        w.Float(*f);
    } else if (const auto* b = std::get_if<bool>(&value)) {
        WriteBoxed(w, "System.Boolean", "m_value", kBoolean);
        w.Byte(*b ? 1 : 0);
    } else {
        w.Byte(kBinaryLibrary);
        w.Int(kLibraryId);
        w.String(kGameLibrary);
        w.Byte(kClassWithMembersAndTypes);
        w.Int(kRootId);
        w.String("SceneId");
        w.Int(1);
        w.String("value__");
        w.Byte(kBinaryTypePrimitive);
        w.Byte(kInt32);
        w.Int(kLibraryId);
        w.Int(static_cast<std::int32_t>(std::get<SceneId>(value)));
    }
    w.Byte(kMessageEnd);
    return std::move(w.out);
}

std::optional<SaveValue> Decode(std::span<const std::uint8_t> bytes, std::string& error) {
    Reader r(bytes);
    auto fail = [&]() -> std::optional<SaveValue> {
        error = r.error();
        return std::nullopt;
    };
    if (bytes.empty()) {
        r.Fail("the file is empty");
        return fail();
    }
    if (r.Byte() != kHeader) {
        r.Fail("no stream header");
        return fail();
    }
    const std::int32_t rootId = r.Int();
    r.Int();  // header id: unused
    const std::int32_t major = r.Int();
    const std::int32_t minor = r.Int();
    if (r.failed()) return fail();
    if (major != 1 || minor != 0) {
        r.Fail("the stream version " + std::to_string(major) + "." + std::to_string(minor) + " is not 1.0");
        return fail();
    }

    // Libraries come before the object that names them; a save file needs at most a few.
    std::vector<int> libraries;
    std::optional<SaveValue> value;
    while (!value) {
        const std::uint8_t record = r.Byte();
        if (r.failed()) return fail();
        switch (record) {
            case kBinaryLibrary: {
                const std::int32_t id = r.Int();
                r.String();
                if (r.failed()) return fail();
                if (libraries.size() >= 8) {
                    r.Fail("too many library records");
                    return fail();
                }
                libraries.push_back(id);
                break;
            }
            case kSystemClassWithMembers:
            case kClassWithMembers:
            case kSystemClassWithMembersAndTypes:
            case kClassWithMembersAndTypes:
                value = ReadClass(r, record, rootId, libraries);
                if (!value) return fail();
                break;
            case kMemberPrimitiveTyped:
                value = ReadPrimitiveRoot(r);
                if (!value) return fail();
                break;
            case kMessageEnd: r.Fail("the stream ends before its object"); return fail();
            default: r.Fail("the record type " + std::to_string(record) + " has no place in a save file"); return fail();
        }
    }
    if (r.Byte() != kMessageEnd) {
        if (!r.failed()) r.Fail("the object is not followed by the end record");
        return fail();
    }
    if (!r.atEnd()) {
        r.Fail(std::to_string(bytes.size() - r.offset()) + " bytes follow the end record");
        return fail();
    }
    return value;
}

}  // namespace nrbf
