// The resource store, template copies and copies of live objects.
#include <gtest/gtest.h>

#include "Engine/Resources/Instantiate.h"
#include "Engine/Resources/ResourceStore.h"
#include "Engine/Serialization/DocumentBuilder.h"
#include "SerializationTestSupport.h"

using namespace engine;
using namespace sertest;

namespace {

// Adds nothing to DocumentTest; it only gives these tests a suite name of their own.
class Resources : public DocumentTest {};

// Poses pass through float arithmetic in the transform, so each axis is compared within 0.0001.
// Angles are compared as plain numbers without wrapping: -180 would not match 180.
void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

}  // namespace

TEST_F(Resources, StoreMapsPathsAndCaches) {
    World w;
    auto& store = w.GetSystem<ResourceStore>();
    // A template's name is its path below Resources without the extension; the store adds the
    // folder and ".json".
    EXPECT_EQ(ResourceStore::TemplateFile("Game/GameManager"),
              std::string(FLOORBOUND_FIXTURES "/Documents/Assets/Resources/Game/GameManager.json"));
    auto bat = store.LoadTemplate("Test/Bat");
    ASSERT_NE(bat, nullptr);
    // The comparison is of pointers, so it holds only if the second call returns the same cached
    // document and not an equal one parsed again.
    EXPECT_EQ(bat, store.LoadTemplate("Test/Bat"));  // parsed once
    EXPECT_EQ(bat->objects()[0]["name"], "Bat");

    ErrorLog log;
    EXPECT_EQ(store.LoadTemplate("Test/Nothing"), nullptr);
    EXPECT_TRUE(log.Has({"missing template 'Test/Nothing'", "Resources/Test/Nothing.json"})) << log.All();
    // Refused before any file is looked up: an empty name, a climb out at the start, an absolute
    // path, and a climb out hidden behind a valid first folder.
    for (const char* bad : {"", "../Scenes/Alpha", "/etc/passwd", "Test/../../x"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(store.LoadTemplate(bad), nullptr);
        EXPECT_TRUE(log.Has({"is not a resource path"}));
    }
}

TEST_F(Resources, OtherAssetKindsPlugInWithALoader) {
    struct Tune {
        std::string file;
    };
    World w;
    auto& store = w.GetSystem<ResourceStore>();
    // Counts real loader runs, so a request answered from the cache leaves it unchanged.
    int loads = 0;
    // The loader gets the path as it was asked for and turns it into a file itself through
    // AssetFile. Returning null with the error filled in is how it reports a failure.
    store.RegisterLoader<Tune>([&](ResourceStore&, const std::string& path, std::string& error) -> std::shared_ptr<const Tune> {
        ++loads;
        if (path == "Audio/missing.ogg") {
            error = "no tune " + path;
            return nullptr;
        }
        return std::make_shared<Tune>(Tune{ResourceStore::AssetFile(path)});
    });
    std::string error;
    auto tune = store.Load<Tune>("Audio/theme.ogg", error);
    ASSERT_NE(tune, nullptr);
    EXPECT_EQ(tune->file, std::string(FLOORBOUND_FIXTURES "/Documents/Assets/Audio/theme.ogg"));
    EXPECT_EQ(store.Load<Tune>("Audio/theme.ogg", error), tune);
    EXPECT_EQ(store.Load<Tune>("Audio/missing.ogg", error), nullptr);
    EXPECT_EQ(error, "no tune Audio/missing.ogg");
    EXPECT_EQ(store.Load<Tune>("Audio/missing.ogg", error), nullptr);
    // Four requests reach the loader twice, once for each path. A missing asset is therefore not
    // looked for again on every request.
    EXPECT_EQ(loads, 2);  // failures are cached too
}

TEST_F(Resources, TemplateCopyRunsCreationCallsInsideWithThePoseSet) {
    World w;
    Object* spawned = Instantiate(w, TemplateRef("Test/Recorded"), {3, 4, 0}, {0, 180, 0});
    ASSERT_NE(spawned, nullptr);
    // Parent before children, each component's Awake then OnEnable, in component order.
    std::vector<std::string> calls;
    for (auto& e : Journal()) calls.push_back(e.call + " " + e.where);
    EXPECT_EQ(calls, (std::vector<std::string>{"Awake Spawned:a", "OnEnable Spawned:a", "Awake Spawned:b",
                                               "OnEnable Spawned:b", "Awake Spawned/Child:c", "OnEnable Spawned/Child:c"}));
    // The first entry was recorded during the root's Awake, so finding the position there proves
    // that the pose is set before any creation call and not moved into place afterwards.
    ExpectNear(Journal()[0].position, {3, 4, 0});
    ExpectNear(spawned->transform().eulerAngles(), {0, 180, 0});
}

TEST_F(Resources, EachTemplateCopyPointsAtItsOwnObjects) {
    World w;
    Object* parent = w.CreateObject("Enemies");
    Object* a = Instantiate(w, TemplateRef("Test/Bat"), {1, 0, 0}, {}, parent);
    // The same template given by its name instead of a TemplateRef; both forms must behave alike.
    Object* b = Instantiate(w, "Test/Bat", {2, 0, 0}, {}, parent);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->parent(), parent);
    ExpectNear(b->transform().position(), {2, 0, 0});
    EXPECT_EQ(a->tag(), "Enemy");
    EXPECT_EQ(a->layer(), 9);
    // Every link is checked against the copy it belongs to. With two bats in the world, a
    // reference resolved by name or shared with the template could give the second bat the first
    // one's eye. The last check covers the way back, from the child to its root.
    for (Object* bat : {a, b}) {
        auto* k = bat->GetComponent<AllKinds>();
        Object* eye = &bat->transform().Find("Eye")->gameObject();
        EXPECT_EQ(k->count, 10);
        EXPECT_EQ(k->buddy.get(), eye);
        EXPECT_EQ(k->target.get(), bat->GetComponent<Target>());
        EXPECT_EQ(eye->GetComponent<AllKinds>()->buddy.get(), bat);
    }
    ErrorLog log;
    EXPECT_EQ(Instantiate(w, TemplateRef("Test/Nothing"), {}), nullptr);
    EXPECT_EQ(Instantiate(w, TemplateRef(), {}), nullptr);
    // A template that contains itself would expand without end, so it has to be refused, with
    // nothing left in the world.
    EXPECT_EQ(Instantiate(w, TemplateRef("Test/Loop"), {}), nullptr);
    EXPECT_TRUE(log.Has({"missing template 'Test/Nothing'"}));
    EXPECT_TRUE(log.Has({"empty"}));
    EXPECT_TRUE(log.Has({"Loop.json", "instantiates itself"}));
    EXPECT_EQ(w.objectCount(), 5u);  // the parent and two bats of two objects; nothing left by the failures
}

TEST_F(Resources, TemplateInstancesInADocumentTakeOverrides) {
    World w;
    // The keys of "overrides" are paths below the template's root: "" is the root itself and "Eye"
    // its child. Names inside an override, such as "Hero", are looked up in the document that
    // holds the instance, not in the template. A position of two numbers leaves z at 0.
    Document d = Doc(R"({ "objects": [
        { "name": "Hero" },
        { "template": "Test/Bat", "name": "Bat 1", "tag": "InactiveEnemy", "transform": { "position": [7, 1] },
          "overrides": { "": { "SerTest.AllKinds": { "count": 3, "friends": [ "Hero" ] }, "SerTest.Target": { "id": 5 } },
                         "Eye": { "SerTest.AllKinds": { "label": "eye" } } },
          "components": [ { "type": "SerTest.Recorder", "fields": { "label": "added" } } ],
          "children": [ { "name": "Hat" } ] },
        { "template": "Test/Nest" } ] })");
    ASSERT_TRUE(LoadDocument(w, d));
    Object* bat = w.Find("Bat 1");
    ASSERT_NE(bat, nullptr);
    EXPECT_EQ(bat->tag(), "InactiveEnemy");
    EXPECT_EQ(bat->layer(), 9);  // the template's, not overridden
    ExpectNear(bat->transform().position(), {7, 1, 0});
    auto* k = bat->GetComponent<AllKinds>();
    EXPECT_EQ(k->count, 3);
    ASSERT_EQ(k->friends.size(), 1u);
    EXPECT_EQ(k->friends[0].get(), w.Find("Hero"));
    EXPECT_EQ(k->buddy.get(), w.Find("Bat 1/Eye"));  // the template's own reference, untouched
    EXPECT_EQ(bat->GetComponent<Target>()->id, 5);
    auto* eye = w.Find("Bat 1/Eye")->GetComponent<AllKinds>();
    EXPECT_EQ(eye->label, "eye");
    // An override replaces only the fields it lists: the eye's label changed, while its count is
    // still the template's 20.
    EXPECT_EQ(eye->count, 20);
    EXPECT_EQ(bat->GetComponent<Recorder>()->label, "added");
    EXPECT_NE(w.Find("Bat 1/Hat"), nullptr);
    // A template inside a template: its override and the outer template's reference into it.
    Object* nest = w.Find("Nest");
    ASSERT_NE(nest, nullptr);
    EXPECT_EQ(w.Find("Nest/Inner")->GetComponent<AllKinds>()->count, 30);
    EXPECT_EQ(nest->GetComponent<AllKinds>()->buddy.get(), w.Find("Nest/Inner/Eye"));
}

TEST_F(Resources, TemplateFieldsLoadAndInstantiateFromAComponent) {
    World w;
    Object* gun = Instantiate(w, TemplateRef("Test/Gun"), {});
    ASSERT_NE(gun, nullptr);
    auto* k = gun->GetComponent<AllKinds>();
    // The reference was loaded along with the gun, without a call to Load, so the component can
    // spawn from it straight away.
    ASSERT_NE(k->bullet.document(), nullptr);
    // This form takes a component in place of the world, as game code calls it from inside a
    // component.
    Object* shot = Instantiate(*k, k->bullet, {0, 9, 0});
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->name(), "Bat");
    ExpectNear(shot->transform().position(), {0, 9, 0});
}

TEST_F(Resources, LiveCopyRemapsInsideReferencesAndKeepsOutsideOnes) {
    World w;
    Object* outside = w.CreateObject("Outside");
    Object* original = Instantiate(w, TemplateRef("Test/Bat"), {1, 1, 0});
    ASSERT_NE(original, nullptr);
    auto* k = original->GetComponent<AllKinds>();
    k->count = 99;  // copied as it is now
    // One reference leads out of the copied tree and one back to its root. The first must stay as
    // it is, the second must follow the copy.
    k->friends = {Handle<Object>(outside), Handle<Object>(original)};
    k->bullet = TemplateRef("Test/Gun");
    std::string error;
    // A reference assigned by hand is loaded explicitly, so that the document comparison further
    // down compares a loaded document with the copy's.
    ASSERT_TRUE(k->bullet.Load(w.GetSystem<ResourceStore>(), error));
    // Inactive children have to be copied too, and must stay inactive in the copy.
    original->transform().Find("Eye")->gameObject().SetActive(false);
    Journal().clear();

    Object* copy = Instantiate(w, *original, {5, 0, 0}, {0, 180, 0});
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, original);
    auto* c = copy->GetComponent<AllKinds>();
    Object* copyEye = &copy->transform().Find("Eye")->gameObject();
    EXPECT_EQ(c->count, 99);
    EXPECT_EQ(c->buddy.get(), copyEye);
    EXPECT_EQ(c->target.get(), copy->GetComponent<Target>());
    EXPECT_EQ(copyEye->GetComponent<AllKinds>()->buddy.get(), copy);
    ASSERT_EQ(c->friends.size(), 2u);
    EXPECT_EQ(c->friends[0].get(), outside);
    EXPECT_EQ(c->friends[1].get(), copy);
    // Templates are shared: the copy holds the same parsed document, not one of its own.
    EXPECT_EQ(c->bullet.document(), k->bullet.document());
    EXPECT_FALSE(copyEye->activeSelf());
    ExpectNear(copy->transform().position(), {5, 0, 0});
    // The original is untouched.
    EXPECT_EQ(k->buddy.get(), &original->transform().Find("Eye")->gameObject());
    EXPECT_EQ(k->friends[1].get(), original);
}

TEST_F(Resources, LiveCopyRunsCreationCallsInside) {
    World w;
    Object* original = Instantiate(w, TemplateRef("Test/Recorded"), {});
    ASSERT_NE(original, nullptr);
    // Creating the original filled the journal as well. Clearing it leaves only the calls made for
    // the copy.
    Journal().clear();
    Object* copy = Instantiate(w, *original);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Calls("Awake"), (std::vector<std::string>{"Spawned:a", "Spawned:b", "Spawned/Child:c"}));
    // Only the root's own recorders, a and b, are counted; c sits on the child.
    EXPECT_EQ(copy->GetComponents<Recorder>().size(), 2u);
}
