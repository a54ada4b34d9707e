/*
 * Converts a SaveValue to and from the .NET binary formatter's stream layout. Encode lets Describe
 * split the value into a class spec and member values, which Writer lays down as records. Decode
 * goes the other way: Reader takes the bytes apart, ReadObject checks each class record against
 * the same specs, and Build makes the value. A hero's position is an object of its own, tied to
 * the hero by an id, so the writer queues it and the reader fills it in when it arrives. Reader
 * keeps the first error, and the reading functions return early once it is set.
 */
#include "Scripts/Persistence/NrbfFormat.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string_view>

namespace nrbf {
namespace {

// Record types and primitive type codes of the format.
enum Record : std::uint8_t {
    // These numbers are the bytes found in the files, so changing one makes existing files
    // unreadable.
    kHeader = 0,
    kClassWithId = 1,
    kSystemClassWithMembers = 2,
    kClassWithMembers = 3,
    kSystemClassWithMembersAndTypes = 4,
    kClassWithMembersAndTypes = 5,
    kMemberPrimitiveTyped = 8,
    kMemberReference = 9,
    kObjectNull = 10,
    kMessageEnd = 11,
    kBinaryLibrary = 12,
};
enum Primitive : std::uint8_t { kBoolean = 1, kInt32 = 8, kSingle = 11 };
// A primitive member is described further by a Primitive code, a class member by a class name and
// a library id.
enum BinaryType : std::uint8_t { kBinaryTypePrimitive = 0, kBinaryTypeClass = 4 };
// Used for writing only; Decode takes the root's id from the header, so another writer may number
// it differently.
constexpr int kRootId = 1;
constexpr int kLibraryId = 2;
// The formatter numbers objects and libraries from one counter: the root, the
// game's library, then the objects the root refers to.
constexpr int kFirstReferencedId = 3;

// --- the classes a save file may hold ------------------------------------------

// A member's type: a primitive, or a reference to a SerializableVector3.
enum class MemberKind { Int32, Single, Boolean, Vector3 };

struct MemberSpec {
    const char* name;
    MemberKind kind;
};

// The order of `members` is a contract: Describe fills, WriteClass writes and Build reads the
// values by the same positions.
struct ClassSpec {
    const char* name;
    bool system;  // a runtime type: no library, a system class record
    std::vector<MemberSpec> members;
};

const ClassSpec kInt{"System.Int32", true, {{"m_value", MemberKind::Int32}}};
const ClassSpec kFloat{"System.Single", true, {{"m_value", MemberKind::Single}}};
const ClassSpec kBool{"System.Boolean", true, {{"m_value", MemberKind::Boolean}}};
// The .NET formatter stores an enum as a class with one integer member of this name.
const ClassSpec kScene{"SceneId", false, {{"value__", MemberKind::Int32}}};
const ClassSpec kHero{
    "HeroData",
    false,
    {{"gold", MemberKind::Int32}, {"health", MemberKind::Int32}, {"currentPosition", MemberKind::Vector3}}};
const ClassSpec kSceneData{"SceneData", false, {}};
const ClassSpec kDoor{"DoorData", false, {{"isClosed", MemberKind::Boolean}}};
const ClassSpec kVector{
    "SerializableVector3", false, {{"x", MemberKind::Single}, {"y", MemberKind::Single}, {"z", MemberKind::Single}}};
// Build and ReadObject compare specs by address, so lookups must hand out these very objects and
// not copies.
const ClassSpec* const kClasses[] = {&kInt, &kFloat, &kBool, &kScene, &kHero, &kSceneData, &kDoor, &kVector};

// The game's classes may sit in a namespace in another writer's assembly.
bool NamesClass(std::string_view name, const ClassSpec& spec) {
    const std::string_view want = spec.name;
    if (name == want) return true;
    // "Game.HeroData" has 13 characters against 8 for "HeroData", so the dot is expected at index
    // 4. "MyHeroData" fails that test, and runtime types must match in full.
    return !spec.system && name.size() > want.size() && name.ends_with(want) &&
           name[name.size() - want.size() - 1] == '.';
}

const ClassSpec* FindClass(std::string_view name) {
    for (const ClassSpec* spec : kClasses)
        if (NamesClass(name, *spec)) return spec;
    return nullptr;
}

Primitive PrimitiveOf(MemberKind kind) {
    switch (kind) {
        case MemberKind::Single: return kSingle;
        case MemberKind::Boolean: return kBoolean;
        // A Vector3 would land here too, but it has no primitive code; both callers branch off for
        // it before asking.
        default: return kInt32;
    }
}

// One member's value; a position is null when the stream holds no object for it.
using MemberValue = std::variant<std::int32_t, float, bool, std::optional<SerializableVector3>>;

// A value as its class and member values, in the class's member order.
std::pair<const ClassSpec*, std::vector<MemberValue>> Describe(const SaveValue& value) {
    struct Visit {
        std::pair<const ClassSpec*, std::vector<MemberValue>> operator()(std::int32_t i) const { return {&kInt, {i}}; }
        std::pair<const ClassSpec*, std::vector<MemberValue>> operator()(float f) const { return {&kFloat, {f}}; }
        std::pair<const ClassSpec*, std::vector<MemberValue>> operator()(bool b) const { return {&kBool, {b}}; }
        std::pair<const ClassSpec*, std::vector<MemberValue>> operator()(SceneId s) const {
            return {&kScene, {static_cast<std::int32_t>(s)}};
        }
        std::pair<const ClassSpec*, std::vector<MemberValue>> operator()(const HeroData& h) const {
            // An empty position still takes its slot, because Build and WriteClass expect one
            // value for each member of the spec.
            return {&kHero, {std::int32_t{h.gold}, std::int32_t{h.health}, h.currentPosition}};
        }
        std::pair<const ClassSpec*, std::vector<MemberValue>> operator()(const SceneData&) const {
            return {&kSceneData, {}};
        }
        std::pair<const ClassSpec*, std::vector<MemberValue>> operator()(const DoorData& d) const {
            return {&kDoor, {d.isClosed}};
        }
        std::pair<const ClassSpec*, std::vector<MemberValue>> operator()(const SerializableVector3& v) const {
            return {&kVector, {v.x, v.y, v.z}};
        }
    };
    return std::visit(Visit{}, value);
}

// The value of a class from its member values (complete and of the right kinds).
SaveValue Build(const ClassSpec& spec, const std::vector<MemberValue>& m) {
    // The spec's address picks the type. std::get throws on a wrong alternative, so every slot
    // must have been filled according to its kind. The last line takes any remaining spec for a
    // vector; a new class needs its own branch before it.
    if (&spec == &kInt) return std::get<std::int32_t>(m[0]);
    if (&spec == &kFloat) return std::get<float>(m[0]);
    if (&spec == &kBool) return std::get<bool>(m[0]);
    if (&spec == &kScene) return static_cast<SceneId>(std::get<std::int32_t>(m[0]));
    if (&spec == &kHero)
        return HeroData{std::get<std::int32_t>(m[0]), std::get<std::int32_t>(m[1]),
                        std::get<std::optional<SerializableVector3>>(m[2])};
    if (&spec == &kSceneData) return SceneData{};
    if (&spec == &kDoor) return DoorData{std::get<bool>(m[0])};
    return SerializableVector3{std::get<float>(m[0]), std::get<float>(m[1]), std::get<float>(m[2])};
}

// --- writing -------------------------------------------------------------------

class Writer {
public:
    void Byte(std::uint8_t b) { out.push_back(b); }
    void Int(std::int32_t v) {
        // Low byte first whatever the host's order: 258 becomes 02 01 00 00. Shifting the unsigned
        // copy keeps negative values well defined, and -1 becomes four FF bytes.
        auto u = static_cast<std::uint32_t>(v);
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
    }
    // The bit pattern is kept as it is, so a float comes back exactly: 1.0 is 3F800000 and is
    // written as 00 00 80 3F.
    void Float(float f) { Int(static_cast<std::int32_t>(std::bit_cast<std::uint32_t>(f))); }
    // Length-prefixed: the byte length in 7-bit groups, low first.
    void String(std::string_view s) {
        std::size_t n = s.size();
        // The high bit says that another group follows: a length of 200 is written as C8 01. The
        // test comes last so that an empty string still writes its single zero byte.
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
    // Major and minor version; Decode accepts 1.0 and nothing else.
    w.Int(1);
    w.Int(0);
}

// A class record with its member names and types, then the member values. An object a member
// refers to gets the next id and goes into `referenced`, written after this record.
void WriteClass(Writer& w, int id, const ClassSpec& spec, const std::vector<MemberValue>& values, int& nextId,
                std::vector<std::pair<int, SerializableVector3>>& referenced) {
    // The record type tells a reader whether a library id follows the type information, so this
    // choice and the library write further down must both follow spec.system.
    w.Byte(spec.system ? kSystemClassWithMembersAndTypes : kClassWithMembersAndTypes);
    w.Int(id);
    w.String(spec.name);
    w.Int(static_cast<std::int32_t>(spec.members.size()));
    for (const MemberSpec& m : spec.members) w.String(m.name);
    // The format wants the type bytes of all the members first and only then the further details
    // of each, so the two loops cannot be merged. ReadObject makes the same two passes.
    for (const MemberSpec& m : spec.members)
        w.Byte(m.kind == MemberKind::Vector3 ? kBinaryTypeClass : kBinaryTypePrimitive);
    for (const MemberSpec& m : spec.members) {
        if (m.kind == MemberKind::Vector3) {
            w.String(kVector.name);
            w.Int(kLibraryId);
        } else {
            w.Byte(PrimitiveOf(m.kind));
        }
    }
    if (!spec.system) w.Int(kLibraryId);
    for (const MemberValue& v : values) {
        if (const auto* i = std::get_if<std::int32_t>(&v)) w.Int(*i);
        else if (const auto* f = std::get_if<float>(&v)) w.Float(*f);
        else if (const auto* b = std::get_if<bool>(&v)) w.Byte(*b ? 1 : 0);
        else if (const auto& p = std::get<std::optional<SerializableVector3>>(v)) {
            // Only the id goes here, since a record cannot be started in the middle of this one's
            // values. A hero's position gets id 3, the first after the root and the library.
            w.Byte(kMemberReference);
            w.Int(nextId);
            referenced.emplace_back(nextId++, *p);
        } else {
            // A missing position costs one byte and uses up no id.
            w.Byte(kObjectNull);
        }
    }
}

// --- reading -------------------------------------------------------------------

class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    std::size_t offset() const { return pos_; }
    bool atEnd() const { return pos_ == bytes_.size(); }
    // The class record being read, named when the file ends inside it.
    const std::string& record() const { return record_; }
    void SetRecord(std::string name) { record_ = std::move(name); }

    void Fail(const std::string& what) {
        // Only the first failure is kept. Later ones tend to be its consequences, and the byte
        // position would no longer point at the cause.
        if (error_.empty()) error_ = what + " at byte " + std::to_string(pos_);
    }
    std::uint8_t Byte() {
        // After a failure each read gives 0 without moving, so a caller may make several reads in
        // a row and test failed() once, before it uses any of them.
        if (failed()) return 0;
        if (pos_ >= bytes_.size()) {
            Fail("the file ends early" + Inside());
            return 0;
        }
        return bytes_[pos_++];
    }
    std::int32_t Int() {
        std::uint32_t u = 0;
        // Undoes Writer::Int. If the bytes run out partway, the rest count as 0 and the result
        // must be thrown away.
        for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(Byte()) << (8 * i);
        return static_cast<std::int32_t>(u);
    }
    float Float() { return std::bit_cast<float>(static_cast<std::uint32_t>(Int())); }
    std::string String() {
        std::size_t n = 0;
        for (int shift = 0;; shift += 7) {
            // Shifts 0, 7, 14, 21 and 28 make five groups; a sixth is refused, which bounds the
            // loop however many continuation bits the file sets.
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
        // Comparing with the bytes left avoids the sum pos_ + n, which could overflow; pos_ never
        // exceeds the size, so the subtraction cannot wrap. The check must precede the copy below.
        if (n > bytes_.size() - pos_) {
            Fail("a string runs past the end of the file" + Inside());
            return {};
        }
        std::string s(reinterpret_cast<const char*>(bytes_.data() + pos_), n);
        pos_ += n;
        return s;
    }

private:
    std::string Inside() const { return record_.empty() ? "" : " in the \"" + record_ + "\" record"; }

    // A view, not a copy: the caller's bytes must outlive the reader.
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
    // Being empty is what marks success, so each message passed to Fail must have text.
    std::string error_;
    std::string record_;
};

bool IsClassRecord(std::uint8_t record) {
    // The two kinds without type information are read here although WriteClass never makes them.
    // kClassWithId is left out, so Decode turns it down as a record with no place in a save file.
    return record == kSystemClassWithMembers || record == kClassWithMembers ||
           record == kSystemClassWithMembersAndTypes || record == kClassWithMembersAndTypes;
}

// What the stream has read so far: its libraries, the ids its objects took, and the
// root's references still waiting for their object.
struct Graph {
    std::vector<int> libraries;
    // Holds the root and the objects read after it or inside it, so that a repeated id is caught
    // wherever it turns up.
    std::vector<int> ids;
    struct Pending {
        int id;
        std::string member;  // "HeroData.currentPosition"
        std::size_t index;   // of the member in the root's values
    };
    std::vector<Pending> pending;

    bool Declared(int library) const {
        return std::find(libraries.begin(), libraries.end(), library) != libraries.end();
    }
};

// `values` follows the spec's member order, whatever order the record had.
struct Object {
    int id = 0;
    const ClassSpec* spec = nullptr;
    std::vector<MemberValue> values;
};

// Declared ahead because it and ReadVectorMember call each other. The recursion ends after one
// level: an inner object must be a SerializableVector3, whose members are all floats. An empty
// `rootId` marks such an inner object.
std::optional<Object> ReadObject(Reader& r, std::uint8_t record, Graph& graph, std::optional<int> rootId);

// A position member's value: a reference to an object later in the stream, null, or the object itself.
bool ReadVectorMember(Reader& r, const std::string& member, std::size_t index, Graph& graph, MemberValue& value) {
    // A fresh MemberValue holds an integer. Setting the empty position first gives Build the
    // alternative it asks for, even when the stream holds null here.
    value = std::optional<SerializableVector3>{};
    const std::uint8_t record = r.Byte();
    if (r.failed()) return false;
    if (record == kObjectNull) return true;
    if (record == kMemberReference) {
        const std::int32_t id = r.Int();
        if (r.failed()) return false;
        // The object itself comes later, so the value stays empty until Decode finds the record
        // with this id and fills the slot at `index`.
        graph.pending.push_back({id, member, index});
        return true;
    }
    if (IsClassRecord(record)) {
        std::optional<Object> o = ReadObject(r, record, graph, std::nullopt);
        if (!o) return false;
        value = std::optional<SerializableVector3>(std::get<SerializableVector3>(Build(kVector, o->values)));
        return true;
    }
    r.Fail(member + " holds the record type " + std::to_string(record) + ", not an object");
    return false;
}

// One class record: its name, members (with their types when the record has them), library, and
// the values. The root may be of any class; an object it holds or refers to is a SerializableVector3.
std::optional<Object> ReadObject(Reader& r, std::uint8_t record, Graph& graph, std::optional<int> rootId) {
    // Types 4 and 5 carry member types, types 3 and 5 a library id; reading a part the record
    // lacks would shift everything after it.
    const bool withTypes = record == kSystemClassWithMembersAndTypes || record == kClassWithMembersAndTypes;
    const bool withLibrary = record == kClassWithMembers || record == kClassWithMembersAndTypes;
    Object o;
    o.id = r.Int();
    if (r.failed()) return std::nullopt;
    if (rootId && o.id != *rootId) {
        r.Fail("the object id " + std::to_string(o.id) + " is not the root id " + std::to_string(*rootId));
        return std::nullopt;
    }
    if (std::find(graph.ids.begin(), graph.ids.end(), o.id) != graph.ids.end()) {
        r.Fail("the object id " + std::to_string(o.id) + " is used twice");
        return std::nullopt;
    }
    graph.ids.push_back(o.id);
    // Kept so that, once an inner vector has been read, an early end of the file is again reported
    // against the record around it.
    const std::string outer = r.record();
    if (!rootId) r.SetRecord(kVector.name);  // all an object inside the root may be
    const std::string className = r.String();
    if (r.failed()) return std::nullopt;
    o.spec = FindClass(className);
    if (!o.spec) {
        r.Fail("the type \"" + className + "\" is not a save value");
        return std::nullopt;
    }
    if (!rootId && o.spec != &kVector) {
        r.Fail("the object " + std::to_string(o.id) + " is a \"" + className + "\", not a \"" + kVector.name + "\"");
        return std::nullopt;
    }
    const ClassSpec& spec = *o.spec;
    r.SetRecord(spec.name);
    const std::int32_t memberCount = r.Int();
    if (r.failed()) return std::nullopt;
    // Together with the refusal of unknown and repeated names below, an equal count proves that
    // each member of the spec appears exactly once, so no slot is left unfilled.
    if (memberCount != static_cast<std::int32_t>(spec.members.size())) {
        r.Fail("\"" + className + "\" has " + std::to_string(memberCount) + " members, not " +
               std::to_string(spec.members.size()));
        return std::nullopt;
    }
    // The members in the record's order, each matched to the class's.
    std::vector<const MemberSpec*> order;
    for (std::int32_t i = 0; i < memberCount; ++i) {
        const std::string name = r.String();
        if (r.failed()) return std::nullopt;
        // Matching by name lets the record list its members in another order than the spec.
        const auto match =
            std::find_if(spec.members.begin(), spec.members.end(), [&](const MemberSpec& m) { return name == m.name; });
        if (match == spec.members.end()) {
            r.Fail("\"" + className + "\" has the member \"" + name + "\", which a " + spec.name + " does not have");
            return std::nullopt;
        }
        if (std::find(order.begin(), order.end(), &*match) != order.end()) {
            r.Fail("\"" + className + "\" names the member \"" + name + "\" twice");
            return std::nullopt;
        }
        order.push_back(&*match);
    }
    auto wrongType = [&](const MemberSpec& m) {
        r.Fail("the member \"" + std::string(m.name) + "\" of \"" + className + "\" has the wrong type");
        return std::nullopt;
    };
    // A record without types is read by the spec's kinds alone. With types, any difference from
    // the spec is refused before a value is read, since a wrong width would put the following
    // reads out of step.
    if (withTypes) {
        for (const MemberSpec* m : order) {
            const std::uint8_t binaryType = r.Byte();
            if (r.failed()) return std::nullopt;
            if (binaryType != (m->kind == MemberKind::Vector3 ? kBinaryTypeClass : kBinaryTypePrimitive))
                return wrongType(*m);
        }
        for (const MemberSpec* m : order) {
            if (m->kind != MemberKind::Vector3) {
                const std::uint8_t primitive = r.Byte();
                if (r.failed()) return std::nullopt;
                if (primitive != PrimitiveOf(m->kind)) return wrongType(*m);
                continue;
            }
            const std::string typeName = r.String();
            const std::int32_t library = r.Int();
            if (r.failed()) return std::nullopt;
            // The vector's class may carry a namespace here as well, as in
            // "Game.SerializableVector3".
            if (!NamesClass(typeName, kVector)) return wrongType(*m);
            if (!graph.Declared(library)) {
                r.Fail("the library id " + std::to_string(library) + " was never declared");
                return std::nullopt;
            }
        }
    }
    if (withLibrary) {
        const std::int32_t library = r.Int();
        if (r.failed()) return std::nullopt;
        // Ids are checked as they are met, so a library record has to stand before the class that
        // uses it.
        if (!graph.Declared(library)) {
            r.Fail("the library id " + std::to_string(library) + " was never declared");
            return std::nullopt;
        }
    }
    o.values.resize(spec.members.size());
    for (const MemberSpec* m : order) {
        // `m` points into spec.members, so the difference is the member's slot. If a hero's record
        // lists health before gold, health is read first and still lands in values[1].
        const auto index = static_cast<std::size_t>(m - spec.members.data());
        MemberValue& v = o.values[index];
        switch (m->kind) {
            case MemberKind::Int32: v = r.Int(); break;
            case MemberKind::Single: v = r.Float(); break;
            // Any byte other than 0 counts as true.
            case MemberKind::Boolean: v = r.Byte() != 0; break;
            case MemberKind::Vector3:
                if (!ReadVectorMember(r, std::string(spec.name) + "." + m->name, index, graph, v)) return std::nullopt;
                break;
        }
        // Must be tested before the next member, because a failed read has stored a 0 that looks
        // like a real value.
        if (r.failed()) return std::nullopt;
    }
    r.SetRecord(outer);
    return o;
}

std::optional<SaveValue> ReadPrimitiveRoot(Reader& r) {
    // A bare number or flag may stand as the root without a class record. Encode never writes this
    // form; it wraps such values in their runtime class. No id is read, so the header's root id is
    // not compared.
    const std::uint8_t type = r.Byte();
    if (r.failed()) return std::nullopt;
    switch (type) {
        case kInt32: {
            const std::int32_t i = r.Int();
            // Without this test, a file cut short would yield a plausible 0 as its value.
            if (r.failed()) return std::nullopt;
            return i;
        }
        case kSingle: {
            const float f = r.Float();
            if (r.failed()) return std::nullopt;
            return f;
        }
        case kBoolean: {
            const bool b = r.Byte() != 0;
            if (r.failed()) return std::nullopt;
            return b;
        }
        default: r.Fail("the primitive type " + std::to_string(type) + " is not a save value"); return std::nullopt;
    }
}

bool ReadLibrary(Reader& r, Graph& graph) {
    const std::int32_t id = r.Int();
    // The name is read only to get past it; any library is accepted, and its id alone matters.
    r.String();
    if (r.failed()) return false;
    // A ninth library record is refused, which keeps a file from growing the list without end.
    if (graph.libraries.size() >= 8) {
        r.Fail("too many library records");
        return false;
    }
    graph.libraries.push_back(id);
    return true;
}

}  // namespace

std::vector<std::uint8_t> Encode(const SaveValue& value) {
    Writer w;
    WriteHeader(w);
    const auto [spec, values] = Describe(value);
    // Has to come before the class record, which names this library by id. Runtime classes refer
    // to none, so for them the record is left out.
    if (!spec->system) {
        w.Byte(kBinaryLibrary);
        w.Int(kLibraryId);
        w.String(kGameLibrary);
    }
    int nextId = kFirstReferencedId;
    std::vector<std::pair<int, SerializableVector3>> referenced;
    WriteClass(w, kRootId, *spec, values, nextId, referenced);
    // Each queued position becomes a full class record under the id its reference already holds.
    // `none` stays empty, as a vector has no position member of its own.
    for (const auto& [id, v] : referenced) {
        std::vector<std::pair<int, SerializableVector3>> none;
        WriteClass(w, id, kVector, Describe(v).second, nextId, none);
    }
    w.Byte(kMessageEnd);
    // A member of a local object is not moved on return by itself; without std::move the buffer
    // would be copied.
    return std::move(w.out);
}

std::optional<SaveValue> Decode(std::span<const std::uint8_t> bytes, std::string& error) {
    Reader r(bytes);
    // Copies out the reader's first error, so r.Fail or a failed read must come before each use.
    // On success `error` is left untouched.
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
    Graph graph;
    std::optional<Object> root;
    std::optional<SaveValue> primitive;
    // Ends with exactly one of `root` and `primitive` set, which the return at the end relies on.
    while (!root && !primitive) {
        const std::uint8_t record = r.Byte();
        if (r.failed()) return fail();
        if (record == kBinaryLibrary) {
            if (!ReadLibrary(r, graph)) return fail();
        } else if (IsClassRecord(record)) {
            // Passing the header's root id makes ReadObject insist on that id and lifts the limit
            // to vectors.
            root = ReadObject(r, record, graph, rootId);
            if (!root) return fail();
        } else if (record == kMemberPrimitiveTyped) {
            primitive = ReadPrimitiveRoot(r);
            if (!primitive) return fail();
        } else if (record == kMessageEnd) {
            r.Fail("the stream ends before its object");
            return fail();
        } else {
            r.Fail("the record type " + std::to_string(record) + " has no place in a save file");
            return fail();
        }
    }

    // The objects the root refers to follow it, each once, then the end record.
    for (;;) {
        const std::uint8_t record = r.Byte();
        if (r.failed()) return fail();
        if (record == kMessageEnd) break;
        if (record == kBinaryLibrary) {
            if (!ReadLibrary(r, graph)) return fail();
            continue;
        }
        // With nothing pending, only the end record or a library may follow. A primitive root
        // never has anything pending, so it always stops here on a class record, and `root` is not
        // dereferenced below while empty.
        if (!IsClassRecord(record) || graph.pending.empty()) {
            r.Fail(graph.pending.empty()
                       ? "the object is not followed by the end record"
                       : "the record type " + std::to_string(record) + " has no place in a save file");
            return fail();
        }
        // Taken after the record type byte, so the message gives the position of the object's id.
        const std::size_t at = r.offset();
        std::optional<Object> o = ReadObject(r, record, graph, std::nullopt);
        if (!o) return fail();
        const auto ref = std::find_if(graph.pending.begin(), graph.pending.end(),
                                      [&](const Graph::Pending& p) { return p.id == o->id; });
        if (ref == graph.pending.end()) {
            r.Fail("the object " + std::to_string(o->id) + " (from byte " + std::to_string(at) +
                   ") is not referred to");
            return fail();
        }
        // Replaces the empty position left by ReadVectorMember. This has to happen before the
        // erase, which invalidates `ref`.
        root->values[ref->index] =
            std::optional<SerializableVector3>(std::get<SerializableVector3>(Build(kVector, o->values)));
        // Once its reference is gone, a further class record is refused. HeroData alone has a
        // position member, and only one, so the list never holds more than one entry.
        graph.pending.erase(ref);
    }
    // Reaching the end record is not enough: a hero whose position was promised but never sent
    // would otherwise load as one without a position.
    if (!graph.pending.empty()) {
        r.Fail(graph.pending.front().member + " refers to the object " + std::to_string(graph.pending.front().id) +
               ", which the stream never holds");
        return fail();
    }
    // Trailing bytes make the whole file invalid, even though a complete value has been read by
    // now.
    if (!r.atEnd()) {
        r.Fail(std::to_string(bytes.size() - r.offset()) + " bytes follow the end record");
        return fail();
    }
    return primitive ? *primitive : Build(*root->spec, root->values);
}

}  // namespace nrbf
