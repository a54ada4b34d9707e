// Broadcast lookups by interface, by tag and by name.
#include <gtest/gtest.h>

#include "Engine/Core/World.h"

using namespace engine;

namespace {
struct IListener {
    virtual ~IListener() = default;
    virtual void Hear() = 0;
};
// The component inherits the interface beside Component, so a lookup by IListener has to return
// that part of the object. The expected lists convert la, lc and ld to IListener pointers in the
// same way.
struct Listener : Component, IListener {
    int heard = 0;
    void Hear() override { ++heard; }
};
struct Other : Component {};
}  // namespace

TEST(CoreLookup, FindAllServesEveryActiveImplementerInCreationOrder) {
    World w;
    Object* a = w.CreateObject("A");
    Object* b = w.CreateObject("B");
    Object* c = w.CreateObject("C");
    auto* la = a->AddComponent<Listener>();
    b->AddComponent<Other>();
    auto* lc = c->AddComponent<Listener>();
    w.DontDestroyOnLoad(c);  // persistent objects are included
    EXPECT_EQ(w.FindAll<IListener>(), (std::vector<IListener*>{la, lc}));

    // The registry keeps up with additions, deactivation and removal.
    Object* d = w.CreateObject("D");
    auto* ld = d->AddComponent<Listener>();
    a->SetActive(false);
    EXPECT_EQ(w.FindAll<IListener>(), (std::vector<IListener*>{lc, ld}));
    a->SetActive(true);
    w.Destroy(lc);
    // Switching a off and on did not move la to the back: the order follows creation, not the
    // latest activation. The destroyed lc drops out before any Step has run.
    EXPECT_EQ(w.FindAll<IListener>(), (std::vector<IListener*>{la, ld}));
    w.Step();
    EXPECT_EQ(w.FindAll<Listener>(), (std::vector<Listener*>{la, ld}));
    EXPECT_EQ(w.FindFirst<IListener>(), la);
    for (IListener* l : w.FindAll<IListener>()) l->Hear();
    // One call on each of the two remaining listeners gives 1 + 1 = 2.
    EXPECT_EQ(la->heard + ld->heard, 2);
}

TEST(CoreLookup, ByTagAndByName) {
    World w;
    Object* hero = w.CreateObject("Hero");
    hero->SetTag("Player");
    Object* e1 = w.CreateObject("Bat");
    Object* e2 = w.CreateObject("Rat");
    e1->SetTag("Enemy");
    e2->SetTag("Enemy");
    Object* sword = w.CreateObject("Sword", hero);
    EXPECT_EQ(w.FindWithTag("Player"), hero);
    EXPECT_EQ(w.FindAllWithTag("Enemy"), (std::vector<Object*>{e1, e2}));
    EXPECT_EQ(w.Find("Hero/Sword"), sword);
    EXPECT_EQ(w.Find("Sword"), nullptr);  // only roots by bare name
    e1->SetActive(false);
    w.Destroy(e2);
    // The two are left out for different reasons, e1 as inactive and e2 as marked for removal, and
    // both count at once, with no Step in between.
    EXPECT_TRUE(w.FindAllWithTag("Enemy").empty());
    EXPECT_EQ(w.FindWithTag("Nobody"), nullptr);
}
