#pragma once
// Small headless scenes for the render tests: a 160x90 canvas and a main
// camera at the origin seeing 16 x 9 world units, so one unit is 10 pixels
// and world (x, y) lands on pixel ((x + 8) * 10, (4.5 - y) * 10).
#include "Tests/Engine/LogCapture.h"
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/RenderSystem.h"
#include "Engine/Render/SpriteRenderer.h"

namespace rendertest {

using namespace engine;

constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kGreen{0, 255, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};
constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color32 kBlack{0, 0, 0, 255};

// A sprite of the given texels (rows top first).
inline std::shared_ptr<const Sprite> MakeSprite(int w, int h, const std::vector<Color32>& texels, float ppu,
                                                Vec2 pivot = {0.5f, 0.5f}) {
    Pixels p(w, h);
    for (int i = 0; i < w * h; ++i) p.Set(i % w, i / w, texels[static_cast<std::size_t>(i)]);
    return Sprite::Whole(Texture::FromPixels(std::move(p), "test"), pivot, ppu);
}

// A one-unit square of one colour.
inline std::shared_ptr<const Sprite> Solid(Color32 c) { return MakeSprite(10, 10, std::vector<Color32>(100, c), 10); }

struct Scene {
    World world;
    RenderSystem& render = world.GetSystem<RenderSystem>();
    Camera* camera = nullptr;

    explicit Scene(int width = 160, int height = 90) {
        render.UseHeadless(width, height);
        Object* cam = world.CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<Camera>();
        camera->SetOrthographicSize(4.5f);
        camera->SetBackgroundColor(Color::Black());
    }

    SpriteRenderer* Add(const std::string& name, std::shared_ptr<const Sprite> sprite, Vec3 position = {},
                        Object* parent = nullptr) {
        Object* o = world.CreateObject(name, parent);
        o->transform().SetPosition(position);
        auto* r = o->AddComponent<SpriteRenderer>();
        r->SetSprite(std::move(sprite));
        return r;
    }

    Pixels Frame() {
        Pixels p;
        render.CaptureFrame(p);
        return p;
    }
};

using ErrorLog = testsupport::ErrorLog;

}  // namespace rendertest
