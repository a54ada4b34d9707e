// Visibility notices: each renderer against the main camera's view, on change only.
#include <gtest/gtest.h>

#include <functional>

#include "RenderTestSupport.h"

using namespace rendertest;

namespace {

// Each notice is appended with the component's label, so several watchers sharing one log also
// show the order in which they were told. The log pointer must be set before the first Step, since
// the callbacks use it unchecked.
class Watcher : public Component {
public:
    std::vector<std::string>* log = nullptr;
    std::string label;
    void OnBecameVisible() override { log->push_back(label + " visible"); }
    void OnBecameInvisible() override { log->push_back(label + " invisible"); }
};

struct Watched {
    std::vector<std::string> log;  // outlives the world: tearing it down sends the last notices
    Scene scene;
    SpriteRenderer* renderer;
    // A handle rather than a pointer: it tests false once the object is destroyed, which the
    // removal cases rely on. The renderer above is a plain pointer and must not be used after the
    // object or renderer is gone.
    Handle<Object> object;

    // The watcher is attached and given its log before any Step runs, so the very first notice is
    // caught.
    explicit Watched(Vec3 at = {}, Object* parent = nullptr) {
        renderer = scene.Add("thing", Solid(kRed), at, parent);
        object = &renderer->gameObject();
        auto* w = object->AddComponent<Watcher>();
        w->log = &log;
        w->label = "thing";
    }
};

}  // namespace

TEST(RenderVisibility, StartsInvisibleThenEntersAndLeavesTheView) {
    Watched t;
    EXPECT_FALSE(t.renderer->isVisible());
    EXPECT_TRUE(t.log.empty());
    t.scene.world.Step();
    EXPECT_TRUE(t.renderer->isVisible());
    EXPECT_EQ(t.log, (std::vector<std::string>{"thing visible"}));
    t.scene.world.Step();
    EXPECT_EQ(t.log.size(), 1u) << "notices come on change only";

    // The view is x in [-8, 8]: a unit square centred at 8.6 still pokes in, at 8.5 it only touches the edge.
    t.object->transform().SetPosition({8.4f, 0, 0});
    // At 8.4 the square spans 7.9 to 8.9, so 0.1 of it is still in view and nothing is sent.
    t.scene.world.Step();
    EXPECT_EQ(t.log.size(), 1u);
    t.object->transform().SetPosition({8.5f, 0, 0});
    // At 8.5 the left edge sits at exactly 8.0. Touching without overlap counts as out of view.
    t.scene.world.Step();
    EXPECT_EQ(t.log.back(), "thing invisible");
    EXPECT_FALSE(t.renderer->isVisible());

    // The camera moving counts the same as the object moving.
    t.scene.camera->transform().SetPosition({1, 0, 0});
    // With the camera at x = 1 the view is [-7, 9], which takes in the square's span of 8.0 to
    // 9.0.
    t.scene.world.Step();
    EXPECT_EQ(t.log, (std::vector<std::string>{"thing visible", "thing invisible", "thing visible"}));
}

// A renderer starts out as not visible, so one that is never seen has no change to report. Several
// steps show that no late "invisible" arrives either.
TEST(RenderVisibility, OutOfViewFromTheStartSendsNothing) {
    Watched t({0, 30, 0});
    for (int i = 0; i < 3; ++i) t.scene.world.Step();
    EXPECT_TRUE(t.log.empty());
    EXPECT_FALSE(t.renderer->isVisible());
}

TEST(RenderVisibility, LeavingPlayWhileVisibleSendsInvisibleOnce) {
    struct Case {
        const char* what;
        std::function<void(Watched&, Object* parent)> act;
        // Whether the handle must read as null afterwards. Removing only the renderer leaves the
        // object, and its watcher, alive.
        bool objectGone;
    };
    const std::vector<Case> cases = {
        {"disable the renderer", [](Watched& t, Object*) { t.renderer->SetEnabled(false); }, false},
        {"deactivate the object", [](Watched& t, Object*) { t.object->SetActive(false); }, false},
        {"deactivate a parent", [](Watched&, Object* p) { p->SetActive(false); }, false},
        {"remove the object", [](Watched& t, Object*) { t.scene.world.Destroy(t.object.get()); }, true},
        {"remove it at once", [](Watched& t, Object*) { t.scene.world.DestroyNow(t.object.get()); }, true},
        {"remove the parent", [](Watched& t, Object* p) { t.scene.world.Destroy(p); }, true},
        {"remove the renderer", [](Watched& t, Object*) { t.scene.world.Destroy(t.renderer); }, false},
    };
    // Each case gets a world of its own, because the actions destroy or switch off parts of it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The parent sits in the scene before the watched object exists.
        auto t = std::make_unique<Watched>();
        Object* parent = t->scene.world.CreateObject("parent");
        // Parented before the first Step, so that acting on the parent reaches an object that is
        // already visible.
        t->object->SetParent(parent);
        t->scene.world.Step();
        ASSERT_EQ(t->log, (std::vector<std::string>{"thing visible"}));
        c.act(*t, parent);
        t->scene.world.Step();
        // The extra Step would expose a second "invisible" sent for a renderer that has already
        // left.
        t->scene.world.Step();
        EXPECT_EQ(t->log, (std::vector<std::string>{"thing visible", "thing invisible"}));
        EXPECT_EQ(!t->object, c.objectGone);
        EXPECT_TRUE(t->scene.render.lastDrawList().commands.empty());
    }
}

TEST(RenderVisibility, ComingBackSendsVisibleAgainOnTheNextFrame) {
    Watched t;
    t.scene.world.Step();
    t.object->SetActive(false);
    EXPECT_EQ(t.log.back(), "thing invisible") << "sent as the object goes inactive";
    t.object->SetActive(true);
    // Reactivating sends nothing by itself. Visibility is only decided again when the next frame
    // is stepped, so the log still holds two lines here.
    EXPECT_EQ(t.log.size(), 2u);
    t.scene.world.Step();
    EXPECT_EQ(t.log, (std::vector<std::string>{"thing visible", "thing invisible", "thing visible"}));
}

TEST(RenderVisibility, NoticesReachEveryComponentOfTheRenderersObjectOnly) {
    Watched t;
    auto* second = t.object->AddComponent<Watcher>();
    second->log = &t.log;
    second->label = "second";
    Object* other = t.scene.world.CreateObject("other");
    auto* outsider = other->AddComponent<Watcher>();
    outsider->log = &t.log;
    outsider->label = "outsider";
    t.scene.world.Step();
    // The outsider's object has no renderer, so it hears nothing. The exact comparison also fixes
    // the order: the component added first is told first.
    EXPECT_EQ(t.log, (std::vector<std::string>{"thing visible", "second visible"}));
}

TEST(RenderVisibility, WithoutAMainCameraNothingIsVisible) {
    Watched t;
    t.scene.world.Step();
    t.scene.camera->SetEnabled(false);
    // Without a camera there is no view to be inside, so a renderer that was visible gets its
    // "invisible" although it never moved.
    t.scene.world.Step();
    EXPECT_EQ(t.log.back(), "thing invisible");
    EXPECT_TRUE(t.scene.render.lastDrawList().commands.empty());
    // A second, untagged camera takes over as the main one.
    Object* cam = t.scene.world.CreateObject("backup camera");
    cam->AddComponent<Camera>()->SetOrthographicSize(4.5f);
    t.scene.world.Step();
    EXPECT_EQ(t.log.back(), "thing visible");
}

TEST(RenderVisibility, BoundsFollowRotationAndScale) {
    // A 1 x 4 bar at x = 9.8: out of view upright, in view once turned flat (it reaches back to x = 7.8).
    Scene s;
    // At one texel a unit the bar is 1 wide and 4 tall. Upright it spans x 9.3 to 10.3, clear of
    // the view's edge at 8.
    SpriteRenderer* bar = s.Add("bar", MakeSprite(1, 4, std::vector<Color32>(4, kRed), 1), {9.8f, 0, 0});
    s.world.Step();
    EXPECT_FALSE(bar->isVisible());
    bar->transform().SetLocalEulerAngles({0, 0, 90});
    s.world.Step();
    EXPECT_TRUE(bar->isVisible());
    bar->transform().SetLocalEulerAngles({});
    // The rotation is undone first, so that the scale alone brings the bar in: 5 wide around 9.8
    // reaches from 7.3 to 12.3.
    bar->transform().SetLocalScale({5, 1, 1});
    s.world.Step();
    EXPECT_TRUE(bar->isVisible());
}
