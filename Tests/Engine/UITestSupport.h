#pragma once
// Small UI scenes for the UI tests: no pixels drawn (the draw list only), a
// 1280x720 output, so a screen canvas's units are output pixels with y up:
// canvas (x, y) is pixel (x, 720 - y).
#include "Tests/Engine/LogCapture.h"
#include <map>
#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/Render/RenderSystem.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UISystem.h"

namespace uitest {

using namespace engine;

struct Scene {
    World world;
    RenderSystem& render = world.GetSystem<RenderSystem>();
    UISystem& ui = world.GetSystem<UISystem>();

    explicit Scene(int width = 1280, int height = 720) { render.UseNoOutput(width, height); }

    Canvas* AddCanvas(const std::string& name, const std::string& layer = "UI", int order = 0) {
        Object* o = world.CreateObject(name);
        o->AddComponent<RectTransform>();
        auto* c = o->AddComponent<Canvas>();
        c->SetSortingLayerName(layer);
        c->SetSortingOrder(order);
        return c;
    }
    // A rect by its min corner and size against the parent's bottom-left corner.
    RectTransform* AddRect(Object* parent, const std::string& name, Vec2 min, Vec2 size) {
        Object* o = world.CreateObject(name, parent);
        auto* rt = o->AddComponent<RectTransform>();
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetAnchoredPosition(min);
        rt->SetSizeDelta(size);
        return rt;
    }
    Image* AddImage(Object* parent, const std::string& name, Vec2 min, Vec2 size, Color color = Color::White()) {
        auto* img = AddRect(parent, name, min, size)->gameObject().AddComponent<Image>();
        img->SetColor(color);
        return img;
    }
    const std::vector<DrawCommand>& Commands() const { return render.lastDrawList().commands; }
    // Pixel centre of a rect.
    static Vec2 Centre(const Component& c) { return c.GetComponent<RectTransform>()->pixelRect().center(); }
};

using ErrorLog = testsupport::ErrorLog;

}  // namespace uitest
