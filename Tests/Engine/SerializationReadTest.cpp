// Reading documents: every kind of field, defaults kept, references, and the
// errors an author gets for a broken file.
#include <gtest/gtest.h>

#include <functional>

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Serialization/DocumentBuilder.h"
#include "SerializationTestSupport.h"

using namespace engine;
using namespace sertest;

namespace {

// World and document are members because the component pointer that Load returns must stay valid
// while the test checks it.
class SerializationRead : public DocumentTest {
protected:
    // Builds one object holding an AllKinds with `fields`, plus an object "Other" to point at.
    AllKinds* Load(const std::string& fields) {
        // `fields` is spliced in as raw JSON, so it must be one complete value with its own
        // braces. The paths "Other", "Other/Kid" and "Thing" are then available as reference
        // targets, and Target id 9 shows which component a reference reached.
        doc_ = Doc(R"({ "objects": [
            { "name": "Other", "components": [ { "type": "SerTest.Target", "fields": { "id": 9 } } ],
              "children": [ { "name": "Kid" } ] },
            { "name": "Thing", "components": [ { "type": "SerTest.AllKinds", "fields": )" + fields + R"( } ] } ] })");
        // A failed load gives null instead of a test failure, so callers must assert on the result
        // before using it.
        if (!LoadDocument(world_, doc_)) return nullptr;
        Object* o = world_.Find("Thing");
        return o ? o->GetComponent<AllKinds>() : nullptr;
    }
    World world_;
    Document doc_;
};

}  // namespace

TEST_F(SerializationRead, EveryKindOfField) {
    // Each value differs from the default in AllKinds, so a field that was silently skipped would
    // show up below.
    AllKinds* k = Load(R"({
        "flag": true, "count": -12, "speed": 0.25, "label": "boss",
        "offset": [3, -4], "spot": [1, 2, 3], "tint": [0.5, 0.25, 0, 0.75],
        "mood": "Asleep", "mask": 768, "numbers": [1, 2, 3],
        "route": [ { "at": [1, 1], "wait": 2 }, { "at": [2, 0] } ],
        "home": { "wait": 4 },
        "buddy": "Other/Kid", "target": "Other", "bullet": "Test/Bat",
        "friends": [ "Other", null, "Thing" ] })");
    ASSERT_NE(k, nullptr);
    EXPECT_TRUE(k->flag);
    EXPECT_EQ(k->count, -12);
    EXPECT_FLOAT_EQ(k->speed, 0.25f);
    EXPECT_EQ(k->label, "boss");
    EXPECT_EQ(k->offset, (Vec2{3, -4}));
    EXPECT_EQ(k->spot, (Vec3{1, 2, 3}));
    EXPECT_EQ(k->tint, (Color{0.5f, 0.25f, 0, 0.75f}));
    EXPECT_EQ(k->mood, Mood::Asleep);
    // A plain number is the bit mask itself, not a layer number: 768 = 256 + 512, so layers 8 and
    // 9 are set.
    EXPECT_EQ(k->mask.value, 768u);
    EXPECT_EQ(k->numbers, (std::vector<int>{1, 2, 3}));
    // The size is asserted before indexing, since reading past the end of a short list would crash
    // the test instead of failing it.
    ASSERT_EQ(k->route.size(), 2u);
    EXPECT_EQ(k->route[0].at, (Vec2{1, 1}));
    EXPECT_FLOAT_EQ(k->route[0].wait, 2);
    EXPECT_FLOAT_EQ(k->route[1].wait, 0.5f);  // left out: the record's default
    EXPECT_FLOAT_EQ(k->home.wait, 4);
    // Comparing pointers proves that the path led to the very object in this world, not to another
    // one of the same name.
    EXPECT_EQ(k->buddy.get(), world_.Find("Other/Kid"));
    ASSERT_TRUE(k->target);
    // The document names an object, and the handle ends up on that object's Target component; id 9
    // is the one set in Load.
    EXPECT_EQ(k->target->id, 9);
    EXPECT_EQ(k->bullet.path(), "Test/Bat");
    ASSERT_NE(k->bullet.document(), nullptr);  // loaded through the store
    EXPECT_EQ(k->bullet.document()->objects()[0]["name"], "Bat");
    ASSERT_EQ(k->friends.size(), 3u);
    EXPECT_EQ(k->friends[0].get(), world_.Find("Other"));
    // A null entry keeps its place in the list as an empty handle, so the entries after it do not
    // shift.
    EXPECT_FALSE(k->friends[1]);
    // "Thing" is the object that holds this component, so a reference may point back at its own
    // owner.
    EXPECT_EQ(k->friends[2].get(), world_.Find("Thing"));
}

TEST_F(SerializationRead, FieldsLeftOutKeepTheirDefaults) {
    AllKinds* k = Load(R"({ "count": 5 })");
    ASSERT_NE(k, nullptr);
    // This instance never passes through a document, so it carries the member initialisers.
    // Comparing with it keeps the test valid when a default in AllKinds changes.
    AllKinds fresh;
    EXPECT_EQ(k->count, 5);
    EXPECT_EQ(k->flag, fresh.flag);
    EXPECT_EQ(k->speed, fresh.speed);
    EXPECT_EQ(k->label, fresh.label);
    EXPECT_EQ(k->offset, fresh.offset);
    EXPECT_EQ(k->spot, fresh.spot);
    EXPECT_EQ(k->tint, fresh.tint);
    EXPECT_EQ(k->mood, fresh.mood);
    EXPECT_EQ(k->mask.value, fresh.mask.value);
    EXPECT_EQ(k->numbers, fresh.numbers);
    EXPECT_TRUE(k->route.empty());
    EXPECT_FALSE(k->buddy);
    EXPECT_TRUE(k->bullet.empty());
}

// The same field may be written in several forms. Each case loads one form and checks the value it
// turns into.
TEST_F(SerializationRead, OtherWaysOfWritingValues) {
    struct Case {
        const char* fields;
        // Runs on the loaded component and holds the expectations for that one form.
        std::function<void(const AllKinds&)> check;
    };
    // "#FF8000" gives red 255/255 = 1, green 128/255, blue 0 and, with no alpha digits, alpha 1.
    // Mood 2 is the enumerator's value, not its place in the list. Mask [0, 3, 31] lists layers: 1
    // + 8 + 0x80000000 = 0x80000009, while -1 sets all 32 bits. Two numbers for `spot` give z 0,
    // not the default 6, and an empty list replaces the default {7}. 4.0 is accepted as an int
    // because it is whole.
    const Case cases[] = {
        {R"({ "tint": "#FF8000" })", [](const AllKinds& k) { EXPECT_EQ(k.tint, (Color{1, 128 / 255.0f, 0, 1})); }},
        {R"({ "tint": "#00000080" })", [](const AllKinds& k) { EXPECT_FLOAT_EQ(k.tint.a, 128 / 255.0f); }},
        {R"({ "tint": [0.1, 0.2, 0.3] })", [](const AllKinds& k) { EXPECT_FLOAT_EQ(k.tint.a, 1); }},
        {R"({ "mood": 2 })", [](const AllKinds& k) { EXPECT_EQ(k.mood, Mood::Angry); }},
        {R"({ "mask": [0, 3, 31] })", [](const AllKinds& k) { EXPECT_EQ(k.mask.value, 0x80000009u); }},
        {R"({ "mask": -1 })", [](const AllKinds& k) { EXPECT_EQ(k.mask.value, 0xFFFFFFFFu); }},
        {R"({ "spot": [7, 8] })", [](const AllKinds& k) { EXPECT_EQ(k.spot, (Vec3{7, 8, 0})); }},
        {R"({ "count": 4.0 })", [](const AllKinds& k) { EXPECT_EQ(k.count, 4); }},
        {R"({ "numbers": [] })", [](const AllKinds& k) { EXPECT_TRUE(k.numbers.empty()); }},
        {R"({ "buddy": "", "target": null })", [](const AllKinds& k) { EXPECT_FALSE(k.buddy || k.target); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        // A new world per case keeps Find("T") from returning the object of an earlier case.
        World w;
        Document d = Doc(std::string(R"({ "objects": [ { "name": "T", "components": [ { "type": "SerTest.AllKinds", "fields": )") +
                         c.fields + " } ] } ] }");
        // An assert, because the next line dereferences the result of Find and GetComponent
        // without a check.
        ASSERT_TRUE(LoadDocument(w, d));
        c.check(*w.Find("T")->GetComponent<AllKinds>());
    }
}

TEST_F(SerializationRead, ObjectSettingsAndTransform) {
    World w;
    // The object is inactive and its component disabled from the start, so these settings must be
    // applied without hiding either from the lookups below.
    Document d = Doc(R"({ "objects": [ { "name": "Hero", "tag": "Player", "layer": 8, "active": false,
        "transform": { "position": [1, 2, 0], "rotation": [0, 180, 0], "scale": [2, 3] },
        "components": [ { "type": "SerTest.Target", "enabled": false } ],
        "children": [ { "name": "Sword", "transform": { "position": [1, 0, 0] } } ] } ] })");
    ASSERT_TRUE(LoadDocument(w, d));
    // Only Hero is a root; Sword is reached through its parent's transform.
    ASSERT_EQ(w.roots().size(), 1u);
    Object& hero = *w.roots()[0];
    EXPECT_EQ(hero.tag(), "Player");
    EXPECT_EQ(hero.layer(), 8);
    EXPECT_FALSE(hero.activeSelf());
    EXPECT_EQ(hero.transform().localPosition(), (Vec3{1, 2, 0}));
    EXPECT_EQ(hero.transform().localEulerAngles(), (Vec3{0, 180, 0}));
    // The scale was given as two numbers, and the missing z becomes 1. A missing z in a
    // position-like field such as `spot` becomes 0 instead.
    EXPECT_EQ(hero.transform().localScale(), (Vec3{2, 3, 1}));
    EXPECT_FALSE(hero.GetComponent<Target>()->enabled());
    ASSERT_EQ(hero.transform().childCount(), 1u);
    // Facing left mirrors the child: (1,2) + 2 * (-1, 0).
    EXPECT_NEAR(hero.transform().GetChild(0)->position().x, -1, 1e-5f);
}

// Each broken document fails as a whole, leaves no object behind, and names the
// file, the object and the field in one error line.
TEST_F(SerializationRead, BrokenDocumentsNameFileObjectAndField) {
    // `what` only labels a failure, `text` is the whole document, and `parts` must all occur in
    // the same error line.
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string_view> parts;
    };
    // Places the fields on a component of the child Sword, so the expected object name is the full
    // path 'Hero/Sword' and not just the last name.
    auto one = [](const std::string& fields) {
        return R"({ "objects": [ { "name": "Hero", "children": [ { "name": "Sword", "components": [
            { "type": "SerTest.AllKinds", "fields": )" + fields + " } ] } ] } ] }";
    };
    // Several values sit just where a looser check would let them through. Mood 3 lies between the
    // listed values 2 and 5. 3e38 still fits in a float, and -2e7 is large only by its magnitude,
    // yet both must be refused. 1e12 is a whole number but exceeds a 32-bit int's 2147483647.
    // `true` is no integer for `count`. For "target": "Hero" the object exists but has no Target,
    // which must read differently from a dangling path.
    const Case cases[] = {
        {"unknown component",
         R"({ "objects": [ { "name": "Hero", "components": [ { "type": "Jetpack" } ] } ] })",
         {"bad.json", "object 'Hero'", "unknown component type 'Jetpack'"}},
        {"wrong field type",
         one(R"({ "speed": "fast" })"),
         {"bad.json", "object 'Hero/Sword'", "SerTest.AllKinds", "field 'speed'", "expected a number"}},
        {"wrong type in a list", one(R"({ "numbers": [1, "two"] })"), {"bad.json", "Hero/Sword", "field 'numbers[1]'"}},
        {"wrong type in a record",
         one(R"({ "route": [ { "at": [1] } ] })"),
         {"Hero/Sword", "field 'route[0].at'", "[x, y]"}},
        {"misspelt field", one(R"({ "speeed": 2 })"), {"Hero/Sword", "field 'speeed'", "no such field"}},
        {"dangling reference",
         one(R"({ "buddy": "Hero/Shield" })"),
         {"Hero/Sword", "field 'buddy'", "dangling", "Hero/Shield"}},
        {"reference without the component", one(R"({ "target": "Hero" })"), {"field 'target'", "no component"}},
        {"unknown enum name", one(R"({ "mood": "Grumpy" })"), {"field 'mood'", "Grumpy", "Calm, Angry, Asleep"}},
        {"enum number not listed", one(R"({ "mood": 3 })"), {"field 'mood'", "not one of"}},
        {"layer out of range",
         R"({ "objects": [ { "name": "Hero", "layer": 32 } ] })",
         {"bad.json", "object 'Hero'", "layer"}},
        {"layer list out of range", one(R"({ "mask": [40] })"), {"field 'mask'", "0..31"}},
        {"int out of range", one(R"({ "count": 1e12 })"), {"field 'count'"}},
        {"absurd number", one(R"({ "speed": 1e30 })"), {"Hero/Sword", "field 'speed'", "out of range"}},
        {"absurd position",
         R"({ "objects": [ { "name": "Hero", "transform": { "position": [3e38, 0, 0] } } ] })",
         {"bad.json", "object 'Hero'", "\"position\"", "out of range"}},
        {"absurd scale",
         R"({ "objects": [ { "name": "Hero", "transform": { "scale": [1, -2e7] } } ] })",
         {"bad.json", "object 'Hero'", "\"scale\"", "out of range"}},
        {"absurd collider size",
         R"({ "objects": [ { "name": "Hero", "components": [ { "type": "BoxCollider2D", "fields": { "size": [1e30, 1] } } ] } ] })",
         {"bad.json", "object 'Hero'", "BoxCollider2D", "field 'size'", "out of range"}},
        {"flat box",
         R"({ "objects": [ { "name": "Hero", "components": [ { "type": "BoxCollider2D", "fields": { "size": [2, 0] } } ] } ] })",
         {"bad.json", "object 'Hero'", "BoxCollider2D", "field 'size'", "above 0"}},
        {"negative radius",
         R"({ "objects": [ { "name": "Hero", "components": [ { "type": "CircleCollider2D", "fields": { "radius": -1 } } ] } ] })",
         {"bad.json", "CircleCollider2D", "field 'radius'", "above 0"}},
        {"massless body",
         R"({ "objects": [ { "name": "Hero", "components": [ { "type": "Rigidbody2D", "fields": { "mass": 0 } } ] } ] })",
         {"bad.json", "Rigidbody2D", "field 'mass'", "above 0"}},
        {"bad colour text", one(R"({ "tint": "#GG0000" })"), {"field 'tint'", "#GG0000"}},
        {"missing template in a field",
         one(R"({ "bullet": "Test/Nothing" })"),
         {"field 'bullet'", "missing template 'Test/Nothing'"}},
        {"missing template instance",
         R"({ "objects": [ { "template": "Test/Nothing", "name": "Ghost" } ] })",
         {"bad.json", "Ghost", "missing template 'Test/Nothing'"}},
        {"template that holds itself",
         R"({ "objects": [ { "template": "Test/Loop" } ] })",
         {"Test/Loop", "instantiates itself"}},
        {"templates that hold each other",
         R"({ "objects": [ { "template": "Test/LoopA" } ] })",
         {"Test/LoopA", "instantiates itself"}},
        {"template with two roots",
         R"({ "objects": [ { "template": "Test/TwoRoots" } ] })",
         {"TwoRoots.json", "exactly one root"}},
        {"malformed template",
         R"({ "objects": [ { "template": "Test/Malformed" } ] })",
         {"Malformed.json:2:", "malformed JSON"}},
        {"override of a missing child",
         R"({ "objects": [ { "template": "Test/Bat", "overrides": { "Wing": { } } } ] })",
         {"bad.json", "object 'Bat'", "no child 'Wing'"}},
        {"override of a missing component",
         R"({ "objects": [ { "template": "Test/Bat", "overrides": { "Eye": { "SerTest.Recorder": {} } } } ] })",
         {"object 'Bat/Eye'", "no component 'SerTest.Recorder'"}},
        {"override with a wrong field",
         R"({ "objects": [ { "template": "Test/Bat", "overrides": { "Eye": { "SerTest.AllKinds": { "count": true } } } } ] })",
         {"bad.json", "object 'Bat/Eye'", "field 'count'"}},
        {"unknown object key",
         R"({ "objects": [ { "name": "Hero", "colour": 1 } ] })",
         {"object 'Hero'", "unknown key 'colour'"}},
        {"object that is not an object", R"({ "objects": [ 5 ] })", {"bad.json", "objects[0]"}},
        {"fields that are not an object", one("[1]"), {"Hero/Sword", "\"fields\" must be an object"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        // The listener has to exist before the load, since it catches only the errors logged
        // during its own lifetime.
        ErrorLog log;
        // Doc expects the text to parse, so these cases are well-formed JSON and must fail in the
        // load. The file name given here is the "bad.json" that the parts look for.
        Document d = Doc(c.text, "bad.json");
        EXPECT_FALSE(LoadDocument(w, d));
        // Objects built before the error was met, such as Hero when Sword is at fault, must be
        // gone as well.
        EXPECT_EQ(w.objectCount(), 0u);
        // Has wants one line with every part; parts scattered over several lines do not count.
        EXPECT_TRUE(log.Has(c.parts)) << log.All();
    }
}

TEST_F(SerializationRead, MalformedJsonGivesLineAndColumn) {
    Document d;
    std::string error;
    EXPECT_FALSE(ParseDocument("{ \"objects\": [\n  { \"name\": \"A\" }\n  { \"name\": \"B\" } ] }", "level.json", d, error));
    EXPECT_NE(error.find("level.json:3:"), std::string::npos) << error;
    EXPECT_NE(error.find("malformed JSON"), std::string::npos) << error;
    // This is valid JSON, but its top level is a list, so the error has to speak of the "objects"
    // key and not of syntax.
    EXPECT_FALSE(ParseDocument("[1, 2]", "level.json", d, error));
    EXPECT_NE(error.find("\"objects\""), std::string::npos) << error;
    EXPECT_FALSE(ReadDocumentFile("/nonexistent/level.json", d, error));
    EXPECT_NE(error.find("/nonexistent/level.json"), std::string::npos) << error;
    // The path exists but is a folder, so the message must say that rather than report a missing
    // file.
    EXPECT_FALSE(ReadDocumentFile(FLOORBOUND_FIXTURES, d, error));
    EXPECT_NE(error.find("a directory"), std::string::npos) << error;
}

TEST_F(SerializationRead, AKeyWrittenTwiceInOneObjectIsRefused) {
    Document d;
    std::string error;
    // The repeat is tried at three depths: in an object entry, inside a component's fields, and at
    // the top level. Only parsing is under test, so component type "X" need not be registered.
    for (const char* text :
         {R"({ "objects": [ { "name": "A", "name": "B" } ] })",
          R"({ "objects": [ { "components": [ { "type": "X", "fields": { "hp": 1, "hp": 2 } } ] } ] })",
          R"({ "objects": [], "objects": [] })"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ParseDocument(text, "level.json", d, error));
        EXPECT_NE(error.find("level.json"), std::string::npos) << error;
        EXPECT_NE(error.find("appears twice"), std::string::npos) << error;
    }
    // The same key in two objects is no repeat.
    EXPECT_TRUE(ParseDocument(R"({ "objects": [ { "name": "A" }, { "name": "B", "children": [ { "name": "C" } ] } ] })",
                              "level.json", d, error))
        << error;
}

// References are resolved after the whole document is built and before any creation call.
TEST_F(SerializationRead, ReferencesAreSetBeforeCreationCalls) {
    // `sawIt` turns true only if Awake ran and the handle was already set at that moment. A late
    // reference and an Awake that was never called both leave it false.
    struct Peek : Component {
        Handle<Object> later;
        bool sawIt = false;
        void Awake() override { sawIt = later.get() != nullptr; }
        void Fields(FieldVisitor& f) override { f("later", later); }
    };
    // The static makes the registration happen once per process, even when the test body is run
    // again in the same process.
    static bool registered = ComponentRegistry::instance().Register<Peek>("SerTest.Peek");
    ASSERT_TRUE(registered);
    World w;
    // A refers forward to Z/Deep, which comes later in the list, so the reference cannot be
    // resolved while A is being built.
    Document d = Doc(R"({ "objects": [ { "name": "A", "components": [ { "type": "SerTest.Peek", "fields": { "later": "Z/Deep" } } ] },
                                       { "name": "Z", "children": [ { "name": "Deep" } ] } ] })");
    ASSERT_TRUE(LoadDocument(w, d));
    // There is no Step before this check: the load itself must have made the creation calls.
    EXPECT_TRUE(w.Find("A")->GetComponent<Peek>()->sawIt);
}
