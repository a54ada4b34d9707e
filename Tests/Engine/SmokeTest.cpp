/*
 * Smallest check that a world creates, names and steps objects.
 */
#include <gtest/gtest.h>
#include "Engine/Core/World.h"
using namespace engine;
TEST(Smoke, Builds) { World w; auto* o = w.CreateObject("a"); EXPECT_EQ(o->name(), "a"); w.Step(); }
