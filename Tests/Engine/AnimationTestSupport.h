#pragma once
// A small sprite sheet and clips written to a fresh folder that serves as the
// assets root, a world to play them in, and a log listener. The sheet "sheet.png"
// holds four 2x2 sprites "f0".."f3" (red, green, blue, white).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Animation/AnimationAssets.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/Render/SpriteAssets.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/Texture.h"

namespace animtest {

using namespace engine;

// One frame of the world clock, as the animator sees it.
constexpr double kDt = static_cast<double>(Time::kFrameStep);

class AnimationTest : public ::testing::Test {
protected:
    AnimationTest() {
        static int serial = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("floorbound-anim-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        std::filesystem::create_directories(dir_);
        Pixels sheet(8, 2);
        const Color32 colours[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 2; ++y) sheet.Set(x, y, colours[x / 2]);
        std::string error;
        EXPECT_TRUE(SavePng(sheet, (dir_ / "sheet.png").string(), error)) << error;
        Write("sheet.json", R"({ "texture": "sheet.png", "pixelsPerUnit": 2, "sprites": {
            "f0": { "rect": [0, 0, 2, 2] }, "f1": { "rect": [2, 0, 2, 2] },
            "f2": { "rect": [4, 0, 2, 2] }, "f3": { "rect": [6, 0, 2, 2] } } })");
        SpriteAssets::SetAssetsRoot(dir_.string());
        SpriteAssets::Clear();
        AnimationAssets::Clear();
        previousSink_ = Log::SetSink([this](LogLevel level, std::string_view m) {
            if (level == LogLevel::Error) errors_.emplace_back(m);
        });
    }
    ~AnimationTest() override {
        Log::SetSink(std::move(previousSink_));
        SpriteAssets::SetAssetsRoot("");
        SpriteAssets::Clear();
        AnimationAssets::Clear();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    void Write(const std::string& name, std::string_view text) {
        std::ofstream out(dir_ / name, std::ios::binary);
        out << text;
    }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    // An object with a SpriteRenderer and an Animator playing `controller`.
    Animator* Animated(const std::string& controller, const std::string& name = "Thing") {
        Object* o = world_.CreateObject(name);
        o->AddComponent<SpriteRenderer>();
        auto* a = o->AddComponent<Animator>();
        EXPECT_TRUE(a->SetController(controller)) << (errors_.empty() ? "" : errors_.back());
        return a;
    }
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) world_.Step();
    }
    static std::string SpriteOf(const Animator& a) {
        auto* r = a.gameObject().GetComponent<SpriteRenderer>();
        return r && r->sprite() ? r->sprite()->name : "";
    }
    // Frames of play so far, as the animator accumulates them (float frame steps).
    static double After(int frames) { return frames * kDt; }

    World world_;
    std::vector<std::string> errors_;

private:
    std::filesystem::path dir_;
    Log::Sink previousSink_;
};

}  // namespace animtest
