// Draw order: drawing layer (by name, in the settable layer order), then order in layer, then creation.
#include <gtest/gtest.h>

#include <map>

#include "RenderTestSupport.h"

using namespace rendertest;

namespace {

// Checks the sequence of commands in the last draw list, which is what decides who covers whom.
// Each test creates sprites in a deliberately shuffled order, steps the world and turns command
// owners back into names through the creation index noted when each sprite was added. The same
// route shows which renderers are left out altogether.
struct Entry {
    const char* name;
    const char* layer;
    int order;
};

std::vector<std::string> DrawnNames(Scene& s, const std::map<std::uint64_t, std::string>& names) {
    std::vector<std::string> out;
    // An owner missing from the map makes at() throw, so each sprite that draws must be registered
    // first.
    for (const DrawCommand& c : s.render.lastDrawList().commands) out.push_back(names.at(c.owner));
    return out;
}

}  // namespace

TEST(RenderOrder, LayerThenOrderThenCreation) {
    Scene s;
    // The orders pull against the layers: "bg" has 100 and still comes first, "ui" has -100 and
    // still comes last. "def0a" and "def0b" tie on both, which leaves creation to decide.
    const std::vector<Entry> created = {
        {"fg", "Foreground", -5}, {"def+1", "Default", 1},  {"bg", "Background", 100}, {"def0a", "Default", 0},
        {"def0b", "Default", 0},  {"def-1", "Default", -1}, {"ui", "UI", -100},
    };
    const Color32 colours[] = {kRed, kGreen, kBlue, kWhite, {10, 20, 30, 255}, {40, 50, 60, 255}, {70, 80, 90, 255}};
    std::map<std::uint64_t, std::string> names;
    for (std::size_t i = 0; i < created.size(); ++i) {
        SpriteRenderer* r = s.Add(created[i].name, Solid(colours[i]));
        r->SetSortingLayerName(created[i].layer);
        r->SetSortingOrder(created[i].order);
        names[r->creationIndex()] = created[i].name;
    }
    s.world.Step();
    EXPECT_EQ(DrawnNames(s, names), (std::vector<std::string>{"bg", "def-1", "def0a", "def0b", "def+1", "fg", "ui"}));
    // All overlap at the centre: the last one drawn covers the rest.
    EXPECT_EQ(s.Frame().At(80, 45), colours[6]);
}

TEST(RenderOrder, LayerOrderIsSettableAndUnknownLayersDrawAsDefault) {
    Scene s;
    ErrorLog log;
    std::map<std::uint64_t, std::string> names;
    for (auto [name, layer] :
         {std::pair{"front", "Foreground"}, {"back", "Background"}, {"odd", "NoSuchLayer"}, {"plain", "Default"}}) {
        SpriteRenderer* r = s.Add(name, Solid(kRed));
        r->SetSortingLayerName(layer);
        names[r->creationIndex()] = name;
    }
    // Reverses these three layers, so "front" is now drawn first and "back" last.
    s.render.sortingLayers().SetOrder({"Foreground", "Default", "Background"});
    s.world.Step();
    // The second step would log the unknown layer again if it were reported per frame.
    s.world.Step();
    // "odd" ranks as Default and ties with "plain", so it goes first as the older one.
    EXPECT_EQ(DrawnNames(s, names), (std::vector<std::string>{"front", "odd", "plain", "back"}));
    ASSERT_EQ(log.lines.size(), 1u) << "one error per unknown layer name, not one per frame";
    EXPECT_NE(log.lines[0].find("NoSuchLayer"), std::string::npos);
    EXPECT_NE(log.lines[0].find("odd"), std::string::npos);

    // Added layers go in front unless placed; "Default" always exists.
    SortingLayers layers;
    // The second argument names the layer to go just before; without one the new layer lands at
    // the end.
    layers.Add("Effects", "Foreground");
    layers.Add("Top");
    EXPECT_EQ(layers.names(),
              (std::vector<std::string>{"Background", "Default", "Effects", "Foreground", "UI", "Top"}));
    // The given order lacks "Default", which is then put in at index 0, and an unknown name draws
    // at that same index.
    layers.SetOrder({"Sky", "Ground"});
    EXPECT_EQ(layers.IndexOf("Default"), 0);
    EXPECT_EQ(layers.DrawIndexOf("Nope"), 0);
}

TEST(RenderOrder, OnlyLiveRenderersWithASpriteAreDrawn) {
    Scene s;
    SpriteRenderer* shown = s.Add("shown", Solid(kRed));
    s.Add("disabled", Solid(kRed))->SetEnabled(false);
    s.Add("inactive", Solid(kRed))->gameObject().SetActive(false);
    s.Add("empty", nullptr);
    Object* parent = s.world.CreateObject("parent");
    // The child is active itself; only its parent, switched off afterwards, keeps it from being
    // drawn.
    s.Add("child of inactive", Solid(kRed), {}, parent);
    parent->SetActive(false);
    s.world.Step();
    // Must stop the test on failure, since the next line reads the first command.
    ASSERT_EQ(s.render.lastDrawList().commands.size(), 1u);
    EXPECT_EQ(s.render.lastDrawList().commands[0].owner, shown->creationIndex());
}
