// Scene objects, transforms, facing, components and handles.
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "Engine/Core/World.h"

using namespace engine;

namespace {

// Compares per axis with a tolerance, since scaling and rotating leave small float errors. The
// checks do not end the test, and a failure is reported at the line in here, not at the caller's.
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

struct Base : Component {};
struct Derived : Base {};
struct IThing {
    virtual ~IThing() = default;
    virtual int Value() = 0;
};
struct Thing : Component, IThing {
    int Value() override { return 7; }
};

}  // namespace

TEST(CoreObjects, NameTagLayerActive) {
    World w;
    Object* o = w.CreateObject("Hero");
    EXPECT_EQ(o->name(), "Hero");
    EXPECT_EQ(o->tag(), "Untagged");
    o->SetTag("Player");
    EXPECT_TRUE(o->CompareTag("Player"));
    EXPECT_FALSE(o->CompareTag("player"));  // exact string
    o->SetLayer(8);
    EXPECT_EQ(o->layer(), 8);
    o->SetLayer(40);  // refused
    EXPECT_EQ(o->layer(), 8);
    Object* child = w.CreateObject("Sword", o);
    o->SetActive(false);
    // Deactivating the parent leaves the child's own flag set; only the hierarchy flag follows the
    // parent. That is why reactivating the parent is enough to bring the child back.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    o->SetActive(true);
    EXPECT_TRUE(child->activeInHierarchy());
    EXPECT_EQ(child->path(), "Hero/Sword");
}

TEST(CoreObjects, WorldAndLocalPositions) {
    World w;
    Object* parent = w.CreateObject("P");
    parent->transform().SetPosition({10, 5, 0});
    parent->transform().SetLocalScale({2, 2, 1});
    Object* child = w.CreateObject("C", parent);
    child->transform().SetLocalPosition({1, 1, 0});
    // The local offset is scaled by the parent and then added to its position: 10 + 2 * 1 = 12 and
    // 5 + 2 * 1 = 7.
    ExpectNear(child->transform().position(), {12, 7, 0});
    child->transform().SetPosition({0, 0, 0});
    // Setting a world position solves for the local one by undoing the parent: (0 - 10) / 2 = -5
    // and (0 - 5) / 2 = -2.5.
    ExpectNear(child->transform().localPosition(), {-5, -2.5f, 0});
    // Re-parenting keeps the world position by default.
    child->SetParent(nullptr);
    ExpectNear(child->transform().position(), {0, 0, 0});
    // The child takes over the scale it had from its former parent, so its size in the world stays
    // the same as well.
    ExpectNear(child->transform().localScale(), {2, 2, 1});
}

// Angles read back wrapped by whole turns: -90 + 360 = 270, 450 - 360 = 90, and a full 360 reads
// as 0. The object has no parent, so the world and local angles must agree.
TEST(CoreObjects, RotationReadsBackInZeroTo360) {
    struct Case {
        Vec3 set, expect;
    } cases[] = {
        {{0, 0, -90}, {0, 0, 270}},
        {{0, 0, 450}, {0, 0, 90}},
        {{0, -180, 0}, {0, 180, 0}},
        {{0, 360, 0}, {0, 0, 0}},
        {{0, 180, 30}, {0, 180, 30}},
    };
    World w;
    Object* o = w.CreateObject("O");
    for (const Case& c : cases) {
        o->transform().SetEulerAngles(c.set);
        ExpectNear(o->transform().eulerAngles(), c.expect);
        ExpectNear(o->transform().localEulerAngles(), c.expect);
    }
}

TEST(CoreObjects, FacingLeftMirrorsChildrenAndRightAxis) {
    World w;
    Object* hero = w.CreateObject("Hero");
    hero->transform().SetPosition({3, 0, 0});
    Object* sword = w.CreateObject("Sword", hero);
    sword->transform().SetLocalPosition({1, 0.5f, 0});
    ExpectNear(hero->transform().right(), {1, 0, 0});
    ExpectNear(sword->transform().position(), {4, 0.5f, 0});

    hero->transform().SetEulerAngles({0, 180, 0});
    ExpectNear(hero->transform().right(), {-1, 0, 0});
    ExpectNear(sword->transform().right(), {-1, 0, 0});
    // A half turn about y flips the child's x offset around the parent: 3 - 1 = 2 instead of 3 + 1
    // = 4. The height of 0.5 is unchanged.
    ExpectNear(sword->transform().position(), {2, 0.5f, 0});
    // Only the parent was turned; the child reports the mirroring it inherits.
    EXPECT_TRUE(sword->transform().mirrored());
    ExpectNear(sword->transform().eulerAngles(), {0, 180, 0});

    // Turning twice comes back to facing right.
    hero->transform().SetEulerAngles({0, hero->transform().eulerAngles().y + 180, 0});
    // The angle read back is 180, so 180 + 180 = 360 is set, which wraps to 0.
    ExpectNear(hero->transform().eulerAngles(), {0, 0, 0});
    ExpectNear(sword->transform().position(), {4, 0.5f, 0});
}

TEST(CoreObjects, ComponentsByTypeInterfaceAndInChildren) {
    World w;
    Object* root = w.CreateObject("Root");
    Object* a = w.CreateObject("A", root);
    Object* b = w.CreateObject("B", root);
    auto* d = root->AddComponent<Derived>();
    auto* thing = b->AddComponent<Thing>();
    auto* hidden = a->AddComponent<Thing>();

    EXPECT_EQ(root->GetComponent<Base>(), d);  // inheritance
    ASSERT_NE(b->GetComponent<IThing>(), nullptr);  // interface
    EXPECT_EQ(b->GetComponent<IThing>()->Value(), 7);
    // The component on A was added after the one on B, so this result shows that the order of the
    // children decides, not the order in which components were made.
    EXPECT_EQ(root->GetComponentInChildren<Thing>(), hidden);  // depth-first, A before B
    a->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Thing>(), thing);  // inactive skipped
    EXPECT_EQ(root->GetComponentInChildren<Thing>(true), hidden);
    // A is still inactive, so only the component on B is counted.
    EXPECT_EQ(root->GetComponentsInChildren<IThing>().size(), 1u);
    // B has no Base of its own, so the search climbs to the root and finds the Derived there.
    EXPECT_EQ(b->GetComponentInParent<Base>(), d);
}

TEST(CoreObjects, ComponentsKeepTheirOrderAndOneCanBeRemoved) {
    World w;
    Object* o = w.CreateObject("O");
    auto* first = o->AddComponent<Thing>();
    auto* second = o->AddComponent<Thing>();
    auto* third = o->AddComponent<Derived>();
    // The third component is a Derived, not a Thing, so it is left out although it sits on the
    // same object.
    EXPECT_EQ(o->GetComponents<Thing>(), (std::vector<Thing*>{first, second}));
    Handle<Thing> h(first);
    w.Destroy(first);
    EXPECT_EQ(o->GetComponent<Thing>(), second);  // skipped at once
    EXPECT_TRUE(h);                               // still there until the end of the frame
    w.Step();
    EXPECT_FALSE(h);
    ASSERT_EQ(o->components().size(), 2u);
    // The removed component leaves no gap: the others move up and keep their order.
    EXPECT_EQ(o->components()[0].get(), second);
    EXPECT_EQ(o->components()[1].get(), third);
}

TEST(CoreObjects, HandlesReadEmptyOnceTheTargetIsRemoved) {
    World w;
    Object* o = w.CreateObject("O");
    Object* child = w.CreateObject("C", o);
    auto* t = child->AddComponent<Thing>();
    Handle<Object> ho(o), hc(child);
    Handle<Thing> ht(t);
    // A handle can also be made from a bare interface pointer, and it must empty together with the
    // handles to the component itself.
    Handle<IThing> hi(static_cast<IThing*>(t));
    Handle<Component> hbase = ht;  // converts up
    EXPECT_EQ(hi->Value(), 7);
    w.Destroy(o);
    EXPECT_TRUE(ho);  // removal takes effect at the end of the frame
    w.Step();
    // Only the parent was destroyed, yet the handles to the child and its component empty too,
    // whichever type they were made with. Each entry is true when its handle is empty.
    for (bool empty : {!ho, !hc, !ht, !hi, !hbase}) EXPECT_TRUE(empty);
    EXPECT_EQ(ht.get(), nullptr);
    EXPECT_EQ(w.objectCount(), 0u);
}

TEST(CoreObjects, RunTimeAddComponentRunsCreationCallsAtOnce) {
    coretest::Journal j;  // outlives the world, whose removal calls still write to it
    World w;
    Object* o = w.CreateObject("O");
    auto* r = o->AddComponent<coretest::Recorder>();
    // Awake ran before we could set the journal; what follows is recorded.
    r->journal = &j;
    r->label = "r";
    w.Step();
    // Made between frames: its first tick comes first, before the physics ticks.
    EXPECT_EQ(j, (coretest::Journal{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
    Object* off = w.CreateObject("Off");
    off->SetActive(false);
    auto* late = coretest::AddRecorder(w, off, j, "late");
    EXPECT_FALSE(late->isActiveAndEnabled());
    j.clear();
    off->SetActive(true);  // first activation runs the creation calls
    // Adding to an inactive object put off both creation calls until now; they come inside
    // SetActive, without waiting for a Step.
    EXPECT_EQ(j, (coretest::Journal{"late.Awake", "late.OnEnable"}));
}
