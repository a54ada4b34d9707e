/*
 * Checks that component methods registered under a string name can be called by that name. The
 * registrations at namespace scope fill the shared MethodRegistry; the test then calls through
 * Send, which takes an object and returns how many calls were taken, and Invoke, which takes one
 * component and returns whether the call went through.
 */
#include <gtest/gtest.h>

#include "Engine/Core/MethodRegistry.h"
#include "Engine/Core/World.h"

using namespace engine;

namespace {
struct Door : Component {
    int opened = 0;
    std::string said;
    float speed = 0;
    void Open() { ++opened; }
    void Say(const std::string& s) { said = s; }
    void SetSpeed(float f) { speed = f; }
};
struct SlidingDoor : Door {};
struct Unrelated : Component {};
}  // namespace

ENGINE_REGISTER_METHOD(Door, "TestOpen", &Door::Open)
ENGINE_REGISTER_METHOD(Door, "TestSay", &Door::Say)
ENGINE_REGISTER_METHOD(Door, "TestSetSpeed", &Door::SetSpeed)

TEST(CoreMethods, CallsNamedOperationsWithTheirArgument) {
    World w;
    Object* o = w.CreateObject("Door");
    auto* d = o->AddComponent<SlidingDoor>();  // registered on the base, found on the derived
    o->AddComponent<Unrelated>();
    auto& reg = MethodRegistry::instance();
    EXPECT_EQ(reg.Send(*o, "TestOpen"), 1);
    // The text holds a comma and digits to show that a string argument arrives whole, neither
    // split nor read as a number.
    EXPECT_TRUE(reg.Invoke(*d, "TestSay", std::string("1.5,2")));
    EXPECT_TRUE(reg.Invoke(*d, "TestSetSpeed", 2.5f));
    EXPECT_TRUE(reg.Invoke(*d, "TestSetSpeed", 3));  // an int argument converts
    EXPECT_EQ(d->opened, 1);
    EXPECT_EQ(d->said, "1.5,2");
    EXPECT_FLOAT_EQ(d->speed, 3.0f);
    EXPECT_FALSE(reg.Invoke(*d, "NoSuchOperation"));
    d->SetEnabled(false);
    EXPECT_EQ(reg.Send(*o, "TestOpen"), 0);  // disabled components do not take events
}
