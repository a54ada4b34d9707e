// Writing live objects back as a document: the result reads back identically.
#include <gtest/gtest.h>

#include "Tests/TempPath.h"

#include <cstdio>
#include <filesystem>

#include "Engine/Serialization/DocumentBuilder.h"
#include "Engine/Serialization/DocumentWriter.h"
#include "Engine/Serialization/JsonFieldWriter.h"
#include "SerializationTestSupport.h"

using namespace engine;
using namespace sertest;

namespace {

class SerializationWrite : public DocumentTest {};

// The second argument names the document in error lines; see the outside-reference test below.
Json WriteWorld(World& w) { return DocumentWriter::WriteDocument(w.roots(), "live"); }

}  // namespace

TEST_F(SerializationWrite, SceneRoundTripsThroughAFile) {
    World first;
    // The second root is a template instance with an override, so the writer has to deal with both
    // plain objects and instances.
    Document source = Doc(R"({ "objects": [
        { "name": "Hero", "tag": "Player", "layer": 8,
          "transform": { "position": [1.5, -2, 0], "rotation": [0, 180, 0], "scale": [1, 2, 1] },
          "components": [ { "type": "SerTest.Target", "fields": { "id": 4 } },
                          { "type": "SerTest.AllKinds", "enabled": false, "fields": {
                              "flag": true, "speed": 0.1, "label": "x", "tint": "#336699", "mood": "Angry",
                              "mask": [2, 5], "numbers": [], "route": [ { "at": [1, 2], "wait": 0.3 } ],
                              "buddy": "Hero/Sword", "target": "Hero", "bullet": "Test/Bat",
                              "friends": [ "Hero", "Pickup" ] } } ],
          "children": [ { "name": "Sword", "active": false } ] },
        { "template": "Test/Bat", "name": "Bat 1", "overrides": { "Eye": { "SerTest.AllKinds": { "buddy": "Hero/Sword" } } } },
        { "name": "Pickup" } ] })");
    ASSERT_TRUE(LoadDocument(first, source));
    // Live changes are what gets written, not the file.
    first.Find("Hero")->GetComponent<AllKinds>()->count = 77;

    // Taken before the reload, as the yardstick for the second world.
    Json written = WriteWorld(first);
    auto path = TestTempPath("floorbound-roundtrip.json").string();
    ASSERT_TRUE(SaveDocument(first.roots(), path));

    World second;
    Document reread;
    std::string error;
    ASSERT_TRUE(ReadDocumentFile(path, reread, error)) << error;
    // The file can go already, because `reread` holds the parsed content.
    std::remove(path.c_str());
    ASSERT_TRUE(LoadDocument(second, reread));
    // Comparing two written forms covers all that the writer emits; the checks that follow catch
    // values that both writes might have lost alike.
    EXPECT_EQ(WriteWorld(second), written) << WriteWorld(second).dump(1) << "\n---\n" << written.dump(1);

    auto* k = second.Find("Hero")->GetComponent<AllKinds>();
    // 77 is neither in the source text nor the default 3, so it can only come from the live
    // object.
    EXPECT_EQ(k->count, 77);
    EXPECT_FLOAT_EQ(k->speed, 0.1f);
    EXPECT_FALSE(k->enabled());
    // Layers 2 and 5 give 4 + 32 = 36.
    EXPECT_EQ(k->mask.value, (1u << 2) | (1u << 5));
    EXPECT_EQ(k->buddy->name(), "Sword");
    EXPECT_EQ(k->buddy->parent(), second.Find("Hero"));
    // The override's reference points into the scene, across the template boundary.
    Object* eye = second.Find("Bat 1/Eye");
    ASSERT_NE(eye, nullptr);
    // Both handles must meet at the one Sword of the second world.
    EXPECT_EQ(eye->GetComponent<AllKinds>()->buddy.get(), k->buddy.get());
}

TEST_F(SerializationWrite, ValuesAreWrittenInTheirDocumentForm) {
    World w;
    Object* o = w.CreateObject("Thing");
    auto* k = o->AddComponent<AllKinds>();
    k->speed = 0.1f;
    k->mood = Mood::Asleep;
    // The object refers to itself, which must come out as its path.
    k->buddy = o;
    // 6 has bits 1 and 2 set; it is expected back as the number, not as a list of layers.
    k->mask.value = 6;
    Json j = WriteWorld(w)["objects"][0]["components"][0]["fields"];
    EXPECT_EQ(j["speed"].dump(), "0.1");  // fewest digits that read back the same
    EXPECT_EQ(j["mood"], "Asleep");
    EXPECT_EQ(j["buddy"], "Thing");
    EXPECT_EQ(j["mask"], 6);
    EXPECT_EQ(j["spot"], Json::parse("[4, 5, 6]"));
    // An unset reference is written as an explicit null, not left out.
    EXPECT_TRUE(j["target"].is_null());
}

TEST_F(SerializationWrite, ReferenceOutsideTheWrittenObjectsIsReported) {
    World w;
    Object* inside = w.CreateObject("Inside");
    Object* outside = w.CreateObject("Outside");
    inside->AddComponent<AllKinds>()->buddy = outside;
    ErrorLog log;
    // Only Inside is handed over, so a path to Outside would lead nowhere when the document is
    // read back.
    Json j = DocumentWriter::WriteDocument({inside}, "part.json");
    // The reference becomes null and the rest is still written; the log line is the only sign of
    // the loss.
    EXPECT_TRUE(j["objects"][0]["components"][0]["fields"]["buddy"].is_null());
    EXPECT_TRUE(log.Has({"part.json", "Inside", "field 'buddy'", "outside"})) << log.All();
}
