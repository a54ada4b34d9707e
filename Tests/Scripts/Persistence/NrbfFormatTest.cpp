// The save-file format against files the runtime's own formatter wrote
// (Tests/Fixtures/Saves/reference, made by tools/save/make-references.sh), and
// the reader against broken and hostile streams.
#include <gtest/gtest.h>

#include <algorithm>

#include "PersistenceTestSupport.h"
#include "Scripts/Persistence/NrbfFormat.h"

using namespace persisttest;
using namespace std::string_literals;

namespace {

// Checks the save format in both directions against reference files, then against streams damaged
// on purpose. Each table row pairs a file with the value it holds: Encode must give the file's
// exact bytes and Decode must give the value back. The refusal tests take a good file, patch, cut,
// extend or splice it, and look for a fragment of the expected reason in the error text. Their
// offsets and byte patterns are tied to the reference files, so a change to those files means
// working the offsets out again.
struct ReferenceCase {
    const char* file;
    SaveValue value;
};

// Each row serves the writing and the reading test, so a new one needs a file of that name in the
// reference directory. The values are spelled with exact types (std::int32_t, float, SceneId)
// because the type picks the alternative of SaveValue, and values of different alternatives never
// compare equal.
const ReferenceCase kReferences[] = {
    {"int-9.dat", std::int32_t{9}},
    {"int-0.dat", std::int32_t{0}},
    {"int-minus1.dat", std::int32_t{-1}},
    {"int-100000.dat", std::int32_t{100000}},
    {"int-min.dat", std::int32_t{INT32_MIN}},
    {"float-12.5.dat", 12.5f},
    {"float-0.dat", 0.0f},
    {"float-minus0.1.dat", -0.1f},
    {"bool-true.dat", true},
    {"bool-false.dat", false},
    {"scene-Floor12.dat", SceneId::Floor12},
    {"scene-Floor1.dat", SceneId::Floor1},
    {"scene-Floor243.dat", SceneId::Floor243},
    {"scene-MainScreen.dat", SceneId::MainScreen},
    {"scene-Floor244.dat", static_cast<SceneId>(244)},
    {"record-HeroData.dat", HeroData{250, 3, SerializableVector3(engine::Vec3{12.5f, -3.25f, 0})}},
    {"record-HeroData-nullposition.dat", HeroData{-1, INT32_MAX, std::nullopt}},
    {"record-SceneData.dat", SceneData{}},
    {"record-DoorData-closed.dat", DoorData{true}},
    {"record-DoorData-open.dat", DoorData{false}},
    {"record-SerializableVector3.dat", SerializableVector3{1.5f, -0.1f, 1e30f}},
};

// The result is empty on refusal, and the reason comes back through error, whose text the tests
// search.
std::optional<SaveValue> Decode(const std::vector<std::uint8_t>& bytes, std::string& error) {
    return nrbf::Decode(bytes, error);
}

}  // namespace

TEST(SaveFormat, WritesExactlyTheReferenceBytes) {
    for (const auto& c : kReferences) {
        SCOPED_TRACE(c.file);
        const std::vector<std::uint8_t> expected = Reference(c.file);
        // A file that cannot be opened reads as no bytes, so a missing reference stops here and
        // not in a confusing byte comparison.
        ASSERT_FALSE(expected.empty());
        // Byte equality is stricter than a round trip: a change in ids, member order or type bytes
        // fails here even if Decode would still read the result.
        EXPECT_EQ(nrbf::Encode(c.value), expected);
    }
}

TEST(SaveFormat, ReadsEveryReferenceAndTheTypelessForms) {
    std::vector<ReferenceCase> cases(std::begin(kReferences), std::end(kReferences));
    // Another writer may leave the member types out (and then the values have no record of their own).
    cases.push_back({"forms/int-9.dat", std::int32_t{9}});
    // The files under forms/ hold the same values as their namesakes in the table, so only the
    // layout differs.
    cases.push_back({"forms/float-12.5.dat", 12.5f});
    cases.push_back({"forms/bool-true.dat", true});
    cases.push_back({"forms/scene-Floor12.dat", SceneId::Floor12});
    cases.push_back({"forms/record-HeroData.dat", HeroData{250, 3, SerializableVector3{12.5f, -3.25f, 0}}});
    cases.push_back({"forms/record-DoorData-closed.dat", DoorData{true}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::string error;
        std::optional<SaveValue> v = Decode(Reference(c.file), error);
        // An ASSERT, since the next line dereferences v.
        ASSERT_TRUE(v) << error;
        EXPECT_EQ(*v, c.value);
    }
}

TEST(SaveFormat, ReadsOtherLibrariesAndAPrimitiveRoot) {
    // The enum from another assembly (and a namespace) still reads as the scene.
    std::vector<std::uint8_t> scene = Reference("scene-Floor12.dat");
    // A string in the stream is its length and then its text, so the byte before the match is
    // overwritten with the new length, 5 for "Other". That has to happen while the iterator is
    // still valid, before the erase. One byte is enough only for lengths below 128.
    const std::string oldLibrary = nrbf::kGameLibrary;
    const std::string newLibrary = "Other";
    auto at = std::search(scene.begin(), scene.end(), oldLibrary.begin(), oldLibrary.end());
    ASSERT_NE(at, scene.end());
    *(at - 1) = static_cast<std::uint8_t>(newLibrary.size());
    at = scene.erase(at, at + static_cast<std::ptrdiff_t>(oldLibrary.size()));
    scene.insert(at, newLibrary.begin(), newLibrary.end());
    // Here the length is part of the searched text: 7 for "SceneId", 12 (0x0c) for "Game.SceneId".
    // The search starts afresh because the insert above may have moved the buffer.
    const std::string oldName = "\x07SceneId";
    const std::string newName = "\x0cGame.SceneId";
    at = std::search(scene.begin(), scene.end(), oldName.begin(), oldName.end());
    ASSERT_NE(at, scene.end());
    at = scene.erase(at, at + static_cast<std::ptrdiff_t>(oldName.size()));
    scene.insert(at, newName.begin(), newName.end());
    std::string error;
    std::optional<SaveValue> v = Decode(scene, error);
    ASSERT_TRUE(v) << error;
    EXPECT_EQ(*v, SaveValue(SceneId::Floor12));

    // A bare primitive record as the root.
    const std::vector<std::uint8_t> header = {0, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 1, 0, 0, 0, 0, 0, 0, 0};
    std::vector<std::uint8_t> primitive = header;
    // Record 8, primitive type 8 (an int), the value 0x2a 0 0 0, which is 42 with the low byte
    // first, and the end record 11.
    for (std::uint8_t b : {8, 8, 0x2a, 0, 0, 0, 11}) primitive.push_back(b);
    v = Decode(primitive, error);
    ASSERT_TRUE(v) << error;
    EXPECT_EQ(*v, SaveValue(std::int32_t{42}));
}

TEST(SaveFormat, RefusesBrokenAndHostileStreams) {
    const std::vector<std::uint8_t> good = Reference("int-9.dat");
    const std::vector<std::uint8_t> scene = Reference("scene-Floor12.dat");
    // Works on its own copy, so the good stream stays whole for the next case. The length does not
    // change, and at + patch.size() must stay within the bytes.
    auto with = [](std::vector<std::uint8_t> bytes, std::size_t at, std::vector<std::uint8_t> patch) {
        for (std::size_t i = 0; i < patch.size(); ++i) bytes[at + i] = patch[i];
        return bytes;
    };
    // For shortening only: resize to a larger size would pad with zeros.
    auto cut = [](std::vector<std::uint8_t> bytes, std::size_t size) {
        bytes.resize(size);
        return bytes;
    };
    auto append = [](std::vector<std::uint8_t> bytes, std::vector<std::uint8_t> more) {
        bytes.insert(bytes.end(), more.begin(), more.end());
        return bytes;
    };
    // The error member is a fragment to find in the message, not the whole message.
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* error;
    };
    // Offsets in int-9.dat: 17 record, 18 object id, 22 name length, 35 member count,
    // 39 member name, 47 binary type, 48 primitive type, 49 value, 53 end; in the
    // scene file the member's library id is at 116.
    const std::vector<Case> cases = {
        {"empty", {}, "empty"},
        {"not a stream", {'h', 'e', 'l', 'l', 'o'}, "no stream header"},
        {"header only", cut(good, 17), "ends early"},
        {"cut in the name", cut(good, 26), "past the end"},
        {"cut in the value", cut(good, 51), "ends early"},
        {"no end record", cut(good, 53), "ends early"},
        {"trailing garbage", append(good, {0}), "follow the end record"},
        {"a second end", append(good, {11}), "follow the end record"},
        {"version 2.0", with(good, 9, {2}), "version"},
        {"end before the object", with(cut(good, 18), 17, {11}), "before its object"},
        {"unknown record", with(good, 17, {0x63}), "record type 99"},
        {"array record", with(good, 17, {16}), "record type 16"},
        {"other object id", with(good, 18, {7}), "root id"},
        {"huge string", with(good, 22, {0xff, 0xff, 0xff, 0xff, 0x0f}), "too long"},
        {"endless length", with(good, 22, {0xff, 0xff, 0xff, 0xff, 0xff}), "five bytes"},
        {"another class", with(good, 30, {'6'}), "not a save value"},
        {"two members", with(good, 35, {2}), "2 members"},
        {"absurd member count", with(good, 35, {0xff, 0xff, 0xff, 0x7f}), "members"},
        {"wrong member name", with(good, 40, {'x'}), "member"},
        {"member not primitive", with(good, 47, {2}), "wrong type"},
        {"int holding a float type", with(good, 48, {11}), "wrong type"},
        {"undeclared library", with(scene, 116, {9}), "never declared"},
        {"end instead of a value", append(cut(good, 49), {11}), "ends early"},
        {"primitive root of a string", {0, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 1, 0, 0, 0, 0, 0, 0, 0, 8, 18, 0, 11},
         "primitive type 18"},
    };
    // Some cases by their numbers: cut(good, 51) leaves two of the value's four bytes. A string
    // length carries seven bits a byte, and the top bit says another byte follows: ff ff ff ff 0f
    // ends properly and means 4294967295, which is too long, while a fifth ff still asks for a
    // sixth byte. The member count ff ff ff 7f is 2147483647.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(Decode(c.bytes, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(SaveFormat, EveryTruncationFailsCleanly) {
    for (const char* name :
         {"int-9.dat", "float-12.5.dat", "bool-true.dat", "scene-Floor12.dat", "forms/scene-Floor12.dat",
          "record-HeroData.dat", "record-HeroData-nullposition.dat", "record-SceneData.dat",
          "record-DoorData-closed.dat", "record-SerializableVector3.dat", "forms/record-HeroData.dat"}) {
        const std::vector<std::uint8_t> full = Reference(name);
        // Runs over every proper prefix, from no bytes to all but the last. The last byte is the
        // end record, so even the longest prefix must be refused: for int-9.dat, 54 bytes long,
        // that is n = 0 to 53.
        for (std::size_t n = 0; n < full.size(); ++n) {
            std::vector<std::uint8_t> part(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
            std::string error;
            EXPECT_FALSE(Decode(part, error)) << name << " cut to " << n;
            EXPECT_FALSE(error.empty());
        }
    }
}

// Finds `what` in `bytes` and puts `with` in its place; empty when it is not there.
std::vector<std::uint8_t> Replace(std::vector<std::uint8_t> bytes, const std::string& text, const std::string& with) {
    // The caller's texts must carry any length or count bytes that change with them, since nothing
    // else in the stream is adjusted.
    const std::vector<std::uint8_t> what(text.begin(), text.end());  // bytes, not signed chars
    auto at = std::search(bytes.begin(), bytes.end(), what.begin(), what.end());
    // Empty also carries through a chain of calls, because a non-empty text is not found in no
    // bytes; one check after the last call covers them all.
    if (at == bytes.end()) return {};
    at = bytes.erase(at, at + static_cast<std::ptrdiff_t>(what.size()));
    bytes.insert(at, with.begin(), with.end());
    return bytes;
}

TEST(SaveFormat, RecordsReadInAnyMemberOrderAndWithThePositionInline) {
    const SaveValue expected = HeroData{250, 3, SerializableVector3{12.5f, -3.25f, 0}};
    // The members as another writer may order them: health, currentPosition, gold.
    std::vector<std::uint8_t> hero = Reference("record-HeroData.dat");
    // The text is split after \x0f because the c of "currentPosition" is a hex digit and would be
    // read as part of the escape. The s suffix keeps zero bytes in the patterns below, where a
    // plain literal would end at the first one.
    hero = Replace(hero, "\x04gold\x06health\x0f"s + "currentPosition", "\x06health\x0f"s + "currentPosition\x04gold");
    // The members' binary types go from 0, 0, 4 to 0, 4, 0 (0 a primitive, 4 the position's
    // class). Of the two primitive types, both 8, only health's stays in front of the class name,
    // whose length is 0x13 = 19.
    hero = Replace(hero, "\x00\x00\x04\x08\x08\x13"s, "\x00\x04\x00\x08\x13"s);
    // Gold's primitive type now follows the position's type information, which is the class name
    // and its library id 2. The final \x02 begins the record's own library id.
    hero = Replace(hero, "\x13SerializableVector3\x02\x00\x00\x00\x02"s,
                   "\x13SerializableVector3\x02\x00\x00\x00\x08\x02"s);
    // The values move the same way: 250, 3 and the reference to object 3 become 3, the reference,
    // 250. Names, types and values must all be in the same order, or the members would be read as
    // each other.
    hero = Replace(hero, "\xfa\x00\x00\x00\x03\x00\x00\x00\x09\x03\x00\x00\x00"s,
                   "\x03\x00\x00\x00\x09\x03\x00\x00\x00\xfa\x00\x00\x00"s);
    // Empty means that one of the four patterns was not found, so the test would not have been
    // reading a reordered record.
    ASSERT_FALSE(hero.empty());
    std::string error;
    std::optional<SaveValue> v = Decode(hero, error);
    ASSERT_TRUE(v) << error;
    EXPECT_EQ(*v, expected);

    // The position's record in place of the reference, as a writer of value types does.
    const std::vector<std::uint8_t> full = Reference("record-HeroData.dat");
    // Record 9 followed by the object id 3, low byte first: five bytes in all.
    const std::string reference = "\x09\x03\x00\x00\x00"s;
    auto at = std::search(full.begin(), full.end(), reference.begin(), reference.end());
    ASSERT_NE(at, full.end());
    std::vector<std::uint8_t> inlined(full.begin(), at);
    // Leaving out the five bytes is enough. The position's record comes straight after the
    // reference, so it slides into the member's place, with the end record still behind it.
    inlined.insert(inlined.end(), at + static_cast<std::ptrdiff_t>(reference.size()), full.end());
    v = Decode(inlined, error);
    ASSERT_TRUE(v) << error;
    EXPECT_EQ(*v, expected);
}

TEST(SaveFormat, RefusesMistypedAndBrokenRecords) {
    const std::vector<std::uint8_t> hero = Reference("record-HeroData.dat");
    const std::vector<std::uint8_t> door = Reference("record-DoorData-closed.dat");
    auto with = [](std::vector<std::uint8_t> bytes, std::size_t at, std::uint8_t b) {
        bytes[at] = b;
        return bytes;
    };
    auto cut = [](const std::vector<std::uint8_t>& bytes, std::size_t size) {
        return std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
    };
    // The reference at 176 takes five bytes, so the record starts at 181. One case below removes
    // this whole tail, another puts it behind a door that does not refer to it.
    const std::string vectorRecord(hero.begin() + 181, hero.end());  // the position's record and the end
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* error;
    };
    // Offsets in record-HeroData.dat: 135 the members' binary types, 138 gold's primitive type,
    // 176 the position's reference (177 its id), 181 the position's record; in
    // record-DoorData-closed.dat 116 isClosed's binary type, 117 its primitive type.
    const std::vector<Case> cases = {
        {"cut in the hero's members", cut(hero, 120), "past the end of the file in the \"HeroData\" record"},
        {"cut in the hero's values", cut(hero, 172), "ends early in the \"HeroData\" record"},
        {"cut in the position", cut(hero, 230), "ends early in the \"SerializableVector3\" record"},
        {"gold typed as a float", with(hero, 138, 11), "member \"gold\" of \"HeroData\" has the wrong type"},
        {"the position typed as a primitive", with(hero, 137, 0),
         "member \"currentPosition\" of \"HeroData\" has the wrong type"},
        {"the position of another class", Replace(hero, "\x13SerializableVector3\x02"s, "\x13SerializableVector4\x02"s),
         "member \"currentPosition\" of \"HeroData\" has the wrong type"},
        {"isClosed typed as an int", with(door, 117, 8), "member \"isClosed\" of \"DoorData\" has the wrong type"},
        {"isClosed as an object", with(door, 116, 2), "wrong type"},
        {"a member the class lacks", Replace(door, "\x08isClosed"s, "\x08isLocked"s),
         "\"isLocked\", which a DoorData does not have"},
        {"a member named twice", Replace(hero, "\x06health"s, "\x04gold"s), "names the member \"gold\" twice"},
        {"a member too many", Replace(door, "DoorData\x01\x00\x00\x00"s, "DoorData\x02\x00\x00\x00"s),
         "2 members, not 1"},
        {"an unknown record class", Replace(door, "\x08"s + "DoorData", "\x08GateData"s),
         "\"GateData\" is not a save value"},
        {"a reference to another object", with(hero, 177, 7), "the object 3 (from byte 182) is not referred to"},
        {"a reference never resolved",
         Replace(hero, "\x09\x03\x00\x00\x00"s + vectorRecord, "\x09\x07\x00\x00\x00\x0b"s),
         "HeroData.currentPosition refers to the object 7, which the stream never holds"},
        {"cut in the position's name", cut(hero, 190),
         "past the end of the file in the \"SerializableVector3\" record"},
        {"the referred object of another class",
         Replace(hero, "\x05\x03\x00\x00\x00\x13SerializableVector3"s, "\x05\x03\x00\x00\x00\x08HeroData"s),
         "the object 3 is a \"HeroData\", not a \"SerializableVector3\""},
        {"an object nobody refers to", Replace(door, "\x01\x0b"s, "\x01"s + vectorRecord),
         "not followed by the end record"},
        {"the root's id used again", with(hero, 182, 1), "used twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A Replace that finds nothing gives an empty stream, which would be refused too, but for
        // a reason that has nothing to do with the case.
        ASSERT_FALSE(c.bytes.empty());
        std::string error;
        EXPECT_FALSE(Decode(c.bytes, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

// The fuzzer's seeds: "ok-" seeds decode, "bad-" seeds are refused with a reason.
TEST(SaveFormat, FuzzCorpusSeeds) {
    int seen = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(FLOORBOUND_FIXTURES) / "Saves" / "corpus")) {
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        // rfind with position 0 looks at the start of the name only, so this tests for a prefix.
        const bool ok = name.rfind("ok-", 0) == 0;
        ASSERT_TRUE(ok || name.rfind("bad-", 0) == 0) << "seeds are named ok-* or bad-*";
        std::string error;
        std::optional<SaveValue> v = Decode(ReadBytes(entry.path()), error);
        // Compared in both directions: a refused ok- seed fails, and so does a bad- seed that
        // decodes.
        EXPECT_EQ(v.has_value(), ok) << error;
        if (!ok) {
            EXPECT_FALSE(error.empty());
        } else if (v) {
            std::string again;
            EXPECT_EQ(Decode(nrbf::Encode(*v), again), v) << again;  // what we write reads back the same
        }
        ++seen;
    }
    // A directory without seeds would otherwise pass with nothing checked.
    EXPECT_GT(seen, 0);
}
