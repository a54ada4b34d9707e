// Canvases: drawing order by layer, order and creation; RectTransform layout
// (anchors, stretch, nesting, scaling to the fitted picture); world canvases;
// canvas groups reaching the draw commands and the pointer hit test.
#include <gtest/gtest.h>

#include "Engine/Render/Camera.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/UI/CanvasGroup.h"
#include "Tests/Engine/UITestSupport.h"

using namespace uitest;

namespace {

// Turns the last frame's draw commands into names, in drawing order, by looking up each command's
// owner. A command with an unlisted owner becomes "?", so an unexpected draw fails the comparison
// instead of vanishing.
std::vector<std::string> DrawnNames(const Scene& s, const std::map<std::uint64_t, std::string>& names) {
    std::vector<std::string> out;
    for (const DrawCommand& c : s.Commands()) {
        auto it = names.find(c.owner);
        out.push_back(it == names.end() ? "?" : it->second);
    }
    return out;
}

// Compares field by field, so a failure tells which of the four is wrong, and allows the few units
// of rounding that EXPECT_FLOAT_EQ accepts.
void ExpectRect(const UIRect& r, UIRect want) {
    EXPECT_FLOAT_EQ(r.x, want.x);
    EXPECT_FLOAT_EQ(r.y, want.y);
    EXPECT_FLOAT_EQ(r.width, want.width);
    EXPECT_FLOAT_EQ(r.height, want.height);
}

}  // namespace

TEST(UICanvas, DrawOrderIsLayerThenOrderThenCreationAboveTheWorld) {
    Scene s;
    Object* cam = s.world.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    auto* sprite = s.world.CreateObject("Sprite")->AddComponent<SpriteRenderer>();
    Pixels p(4, 4, {255, 255, 255, 255});
    sprite->SetSprite(Sprite::Whole(Texture::FromPixels(p)));
    sprite->SetSortingOrder(1000);  // the world still draws below every canvas

    struct Spec {
        const char* name;
        const char* layer;
        int order;
    };
    // The canvases are created in an order that differs from the drawing order, so creation alone
    // cannot give the expected result. "loading" has the lowest order yet is drawn last, because
    // the layer counts first; "uiA" and "uiB" tie on both and fall back to creation.
    const Spec specs[] = {{"loading", "LoadingScreen", -10},
                          {"dialog", "DialogUI", 0},
                          {"ui+5", "UI", 5},
                          {"uiA", "UI", 0},
                          {"uiB", "UI", 0},
                          {"default", "Default", 50}};
    std::map<std::uint64_t, std::string> names{{sprite->creationIndex(), "world"}};
    for (const Spec& spec : specs) {
        Canvas* c = s.AddCanvas(spec.name, spec.layer, spec.order);
        // The key is the image's creation index, not the canvas's, because a draw command carries
        // the graphic as its owner.
        names[s.AddImage(&c->gameObject(), "img", {0, 0}, {10, 10})->creationIndex()] = spec.name;
    }
    s.world.Step();
    EXPECT_EQ(DrawnNames(s, names),
              (std::vector<std::string>{"world", "default", "uiA", "uiB", "ui+5", "dialog", "loading"}));

    // The layer order is the render system's, and settable.
    s.render.sortingLayers().SetOrder({"Default", "LoadingScreen", "DialogUI", "UI"});
    s.world.Step();
    EXPECT_EQ(DrawnNames(s, names),
              (std::vector<std::string>{"world", "default", "loading", "dialog", "uiA", "uiB", "ui+5"}));

    // Disabled and inactive canvases draw nothing.
    s.world.Find("dialog")->GetComponent<Canvas>()->SetEnabled(false);
    s.world.Find("uiA")->SetActive(false);
    s.world.Step();
    EXPECT_EQ(DrawnNames(s, names), (std::vector<std::string>{"world", "default", "loading", "uiB", "ui+5"}));

    // An unknown layer draws as Default and is reported once.
    ErrorLog log;
    // Order 100 puts it after "default", which has 50 in the same layer, and still below the
    // layers above.
    Canvas* odd = s.AddCanvas("odd", "NoSuchLayer", 100);
    names[s.AddImage(&odd->gameObject(), "img", {0, 0}, {10, 10})->creationIndex()] = "odd";
    s.world.Step();
    // The second step shows that the error is not logged again on each frame.
    s.world.Step();
    EXPECT_EQ(DrawnNames(s, names), (std::vector<std::string>{"world", "default", "odd", "loading", "uiB", "ui+5"}));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("NoSuchLayer"), std::string::npos);
}

TEST(UICanvas, AnchorsPivotAndStretchAgainstTheCanvas) {
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, position, size;
        UIRect want;  // canvas units, y up
    };
    // The size is the span between the anchors plus the size delta. The corner is the anchor point
    // plus the position, minus pivot times size. For "top-right", x is 1280 - 10 - 100 = 1170 and
    // y is 720 - 10 - 50 = 660. For "pivot off centre", x is 640 - 0.25 * 100 = 615 and y is 360 -
    // 0.75 * 100 = 285.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {590, 310, 100, 100}},
        {"bottom-left", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 40}, {10, 20, 50, 40}},
        {"top-right", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {1170, 660, 100, 50}},
        {"stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20, 1260, 680}},
        {"stretch moved", {0, 0}, {1, 1}, {0.5f, 0.5f}, {5, -5}, {0, 0}, {5, -5, 1280, 720}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}, {0, 640, 1280, 80}},
        {"pivot off centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.25f, 0.75f}, {0, 0}, {100, 100}, {615, 285, 100, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene s;
        Canvas* canvas = s.AddCanvas("Canvas");
        auto* rt = s.world.CreateObject("R", &canvas->gameObject())->AddComponent<RectTransform>();
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetAnchoredPosition(c.position);
        rt->SetSizeDelta(c.size);
        ExpectRect(rt->rect(), c.want);
        // At 1280x720 a canvas unit is one pixel, so only y changes: the pixel rect starts at the
        // top edge. For "bottom-left" that is 720 - 20 - 40 = 660.
        ExpectRect(rt->pixelRect(), {c.want.x, 720 - c.want.y - c.want.height, c.want.width, c.want.height});
    }
}

TEST(UICanvas, NestedRectsFollowTheirParentAndThePicture) {
    Scene s;
    Canvas* canvas = s.AddCanvas("Canvas");
    RectTransform* panel = s.AddRect(&canvas->gameObject(), "Panel", {100, 100}, {400, 200});
    // A plain object between two rects passes its parent's rect through.
    Object* plain = s.world.CreateObject("Plain", &panel->gameObject());
    // Stretched over the panel with a size delta of -20, it keeps a margin of 10 on each side: 100
    // + 10 = 110 for the corner and 400 - 20 = 380 for the width.
    auto* inner = s.world.CreateObject("Inner", plain)->AddComponent<RectTransform>();
    inner->Stretch();
    inner->SetSizeDelta({-20, -20});
    // Anchor and pivot both sit at the top right, so its upper right corner meets that of Inner at
    // (490, 290), and its lower left lies 50 units back, at (440, 240).
    auto* corner = s.world.CreateObject("Corner", &inner->gameObject())->AddComponent<RectTransform>();
    corner->SetAnchors({1, 1}, {1, 1});
    corner->SetPivot({1, 1});
    corner->SetSizeDelta({50, 50});

    EXPECT_EQ(inner->parentRect(), panel);
    ExpectRect(inner->rect(), {110, 110, 380, 180});
    ExpectRect(corner->rect(), {440, 240, 50, 50});
    ExpectRect(corner->pixelRect(), {440, 430, 50, 50});
    // Moving the parent moves the children.
    panel->SetAnchoredPosition({0, 0});
    ExpectRect(corner->rect(), {340, 140, 50, 50});

    // Half the output: the canvas keeps its 1280x720 units, drawn at half scale.
    s.render.UseNoOutput(640, 360);
    ExpectRect(canvas->rootRect(), {0, 0, 1280, 720});
    // In canvas units the top edge lies 720 - 140 - 50 = 530 below the top of the canvas; at half
    // scale that is 265, and the 50 units become 25 pixels.
    ExpectRect(corner->pixelRect(), {170, 265, 25, 25});
    // A taller output: letterbox bars above and below; the picture (and the canvas) sits between them.
    s.render.UseNoOutput(1280, 1000);
    // The picture stays 720 high within 1000, which leaves 140 pixels for each bar. The offset of
    // the upper one is added to the flipped y: 140 + 530 = 670.
    ExpectRect(corner->pixelRect(), {340, 140 + 720 - 190, 50, 50});
    // The near edges belong to the rect and the far ones do not, so two rects placed side by side
    // never both contain a point on their shared edge.
    EXPECT_TRUE(corner->ContainsScreenPoint({340, 670}));
    EXPECT_FALSE(corner->ContainsScreenPoint({390, 670}));  // the far edge is outside
}

TEST(UICanvas, ReferenceResolutionScalesTheCanvas) {
    struct Case {
        int width, height;
        Vec2 reference;
        float match;
        float scale;
        UIRect root;
    };
    // The scale comes from output over reference, by width at match 0 and by height at match 1.
    // With a 1280x360 reference the ratios are 1 and 2, so match picks between them. Where both
    // ratios are equal, as for 1920x1080 over 1280x720, match makes no difference. The root is the
    // output divided by the scale: 1280 / 2 = 640.
    const Case cases[] = {
        {1280, 720, {1280, 720}, 0.5f, 1, {0, 0, 1280, 720}},
        {1920, 1080, {1280, 720}, 0.5f, 1.5f, {0, 0, 1280, 720}},
        {1280, 720, {640, 360}, 1, 2, {0, 0, 640, 360}},
        {1280, 720, {1280, 360}, 0, 1, {0, 0, 1280, 720}},  // by width
        {1280, 720, {1280, 360}, 1, 2, {0, 0, 640, 360}},   // by height
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " ref " << c.reference.x << "x"
                                        << c.reference.y << " match " << c.match);
        Scene s(c.width, c.height);
        Canvas* canvas = s.AddCanvas("Canvas");
        canvas->SetReferenceResolution(c.reference);
        canvas->SetMatchWidthOrHeight(c.match);
        // A tolerance is used because the scale is computed in floating point and need not hit the
        // exact value.
        EXPECT_NEAR(canvas->ScaleFactor(s.render.screen()), c.scale, 1e-5f);
        ExpectRect(canvas->rootRect(), c.root);
    }
}

TEST(UICanvas, WorldCanvasIsDrawnThroughTheMainCamera) {
    Scene s;
    Object* cam = s.world.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    Camera* camera = cam->AddComponent<Camera>();
    camera->SetOrthographicSize(4.5f);  // 720 pixels over 9 units: 80 pixels a unit
    Canvas* canvas = s.AddCanvas("Sign");
    canvas->SetRenderMode(CanvasRenderMode::WorldSpace);
    canvas->transform().SetPosition({1, 1, 0});
    canvas->transform().SetLocalScale({0.01f, 0.01f, 1});
    // A world canvas takes its size from its own RectTransform: 200x100 units at a scale of 0.01
    // make a box of 2x1 world units, centred on the canvas position (1, 1).
    canvas->GetComponent<RectTransform>()->SetSizeDelta({200, 100});
    Image* board = canvas->gameObject().AddComponent<Image>();
    Image* half = s.AddImage(&canvas->gameObject(), "Half", {0, 0}, {100, 50});  // the bottom-left quarter

    s.world.Step();
    // Stops the test before the indexing below if either image is missing.
    ASSERT_EQ(s.Commands().size(), 2u);
    // World box (0, 0.5)-(2, 1.5) lands at x 640..800, y 240..320.
    const DrawCommand& b = s.Commands()[0];
    EXPECT_EQ(b.owner, board->creationIndex());
    // With the camera at the origin, world (0, 0) is the screen centre, pixel (640, 360). The top
    // edge at world y 1.5 is 1.5 * 80 = 120 pixels higher, at 240.
    EXPECT_FLOAT_EQ(b.x, 640);
    EXPECT_FLOAT_EQ(b.y, 240);
    EXPECT_FLOAT_EQ(b.w, 160);
    EXPECT_FLOAT_EQ(b.h, 80);
    // Child rects go through the same camera mapping: 100x50 units are 1x0.5 world units, or 80x40
    // pixels, and the lower half of the sign starts at 240 + 40 = 280.
    ExpectRect(half->rectTransform()->pixelRect(), {640, 280, 80, 40});

    // The camera moves: the sign stays put in the world, so it moves on screen.
    cam->transform().SetPosition({1, 0, 0});
    s.world.Step();
    // One world unit to the right for the camera is 80 pixels to the left for the sign: 640 - 80 =
    // 560.
    EXPECT_FLOAT_EQ(s.Commands()[0].x, 560);
    // No main camera: a world canvas has nowhere to be drawn.
    camera->SetEnabled(false);
    s.world.Step();
    EXPECT_TRUE(s.Commands().empty());
}

TEST(UICanvas, GroupAlphaMultipliesDownToEveryGraphic) {
    Scene s;
    Canvas* canvas = s.AddCanvas("Canvas");
    RectTransform* panel = s.AddRect(&canvas->gameObject(), "Panel", {0, 0}, {400, 400});
    auto* outer = panel->gameObject().AddComponent<CanvasGroup>();
    outer->SetAlpha(0.5f);
    Image* inPanel = s.AddImage(&panel->gameObject(), "InPanel", {0, 0}, {10, 10}, {1, 0, 0, 0.8f});
    RectTransform* sub = s.AddRect(&panel->gameObject(), "Sub", {0, 0}, {100, 100});
    auto* inner = sub->gameObject().AddComponent<CanvasGroup>();
    inner->SetAlpha(0.5f);
    Image* deep = s.AddImage(&sub->gameObject(), "Deep", {0, 0}, {10, 10});
    Image* outside = s.AddImage(&canvas->gameObject(), "Outside", {500, 0}, {10, 10});

    // Returns -1 for a graphic without a draw command. No real alpha has that value, so being left
    // out can be told apart from being drawn with alpha 0.
    auto alphaOf = [&](const Image* img) {
        for (const DrawCommand& c : s.Commands())
            if (c.owner == img->creationIndex()) return c.color.a;
        return -1.0f;  // not drawn
    };
    s.world.Step();
    // A graphic's own alpha is multiplied by that of each group above it: 0.8 * 0.5 = 0.4 for
    // InPanel and 1 * 0.5 * 0.5 = 0.25 for Deep. Outside has no group above it and keeps 1.
    EXPECT_FLOAT_EQ(alphaOf(inPanel), 0.4f);
    EXPECT_FLOAT_EQ(alphaOf(deep), 0.25f);
    EXPECT_FLOAT_EQ(alphaOf(outside), 1);
    EXPECT_FLOAT_EQ(s.Commands()[0].color.r, 1);  // only alpha changes
    // Gives the product of the groups alone. It equals the drawn alpha here only because Deep's
    // own alpha is 1.
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaAt(deep->gameObject()), 0.25f);

    // Cuts the chain at this group: Deep now gets the inner 0.5 without the outer one.
    inner->SetIgnoreParentGroups(true);
    s.world.Step();
    EXPECT_FLOAT_EQ(alphaOf(deep), 0.5f);

    // Animation clips find the group and the graphics by their animated colour.
    sub->gameObject().GetComponent<IAnimatedColor>()->SetAnimatedColor({0, 0, 0, 0.75f});
    EXPECT_FLOAT_EQ(inner->alpha(), 0.75f);
    deep->gameObject().GetComponent<IAnimatedColor>()->SetAnimatedColor({0, 1, 0, 0.5f});
    s.world.Step();
    // The animated 0.5 of the image times the animated 0.75 of the group; the outer group is still
    // ignored.
    EXPECT_FLOAT_EQ(alphaOf(deep), 0.375f);
    inner->SetAlpha(0.5f);
    // A disabled group counts for nothing; a fully transparent one hides its graphics.
    outer->SetEnabled(false);
    inner->SetAlpha(0);
    s.world.Step();
    // With the outer group disabled, InPanel is back at its own 0.8.
    EXPECT_FLOAT_EQ(alphaOf(inPanel), 0.8f);
    EXPECT_FLOAT_EQ(alphaOf(deep), -1);
    // Group alpha is applied when drawing and never written into the image, so an animation reads
    // back the colour that was set.
    EXPECT_EQ(inPanel->gameObject().GetComponent<IAnimatedColor>()->animatedColor(), (Color{1, 0, 0, 0.8f}));
}

TEST(UICanvas, RaycastFindsTheTopmostGraphicThatCatchesPointers) {
    Scene s;
    Canvas* low = s.AddCanvas("Low", "UI", 0);
    Canvas* high = s.AddCanvas("High", "DialogUI", 0);
    Image* back = s.AddImage(&low->gameObject(), "Back", {0, 0}, {200, 200});
    Image* front = s.AddImage(&low->gameObject(), "Front", {50, 50}, {50, 50});  // later sibling: on top
    Image* dialog = s.AddImage(&high->gameObject(), "Dialog", {150, 150}, {100, 100});
    // Canvas (x, y) is pixel (x, 720 - y).
    EXPECT_EQ(s.ui.Raycast({10, 710}), back);
    EXPECT_EQ(s.ui.Raycast({60, 660}), front);
    EXPECT_EQ(s.ui.Raycast({160, 560}), dialog);
    EXPECT_EQ(s.ui.Raycast({300, 100}), nullptr);

    front->SetRaycastTarget(false);
    // A graphic that is no raycast target lets the pointer through to the one beneath instead of
    // blocking it.
    EXPECT_EQ(s.ui.Raycast({60, 660}), back);
    auto* group = dialog->gameObject().AddComponent<CanvasGroup>();
    group->SetBlocksRaycasts(false);
    EXPECT_EQ(s.ui.Raycast({160, 560}), back);
    // Blocking is restored first, so that the next result can only come from disabling the image.
    group->SetBlocksRaycasts(true);
    dialog->SetEnabled(false);
    EXPECT_EQ(s.ui.Raycast({160, 560}), back);
}
