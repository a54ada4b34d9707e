// The window under SDL's dummy video driver: no display is needed, the events are real SDL events.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Engine/Platform/SdlEvents.h"
#include "RenderTestSupport.h"

using namespace rendertest;

namespace {

void PushKey(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
}

class RenderWindow : public testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        WindowOptions options;
        options.width = 320;
        options.height = 180;
        if (!scene.render.OpenWindow(options)) GTEST_SKIP() << "no video driver";
    }
    Scene scene;
};

}  // namespace

TEST_F(RenderWindow, DrawsIntoTheWindowAndScreenshotsReplayTheFrame) {
    ASSERT_EQ(scene.render.mode(), RenderMode::Window);
    ASSERT_NE(scene.render.window(), nullptr);
    EXPECT_EQ(Window::current(), scene.render.window());
    scene.Add("sprite", Solid(kRed));
    scene.world.Step();
    EXPECT_EQ(scene.render.screen().viewport(), (RectInt{0, 0, 320, 180}));
    Pixels p = scene.Frame();
    ASSERT_EQ(p.width, 320);
    // 20 pixels per unit at this size: the unit square at the origin is x 150..170, y 80..100.
    EXPECT_EQ(p.At(160, 90), kRed);
    EXPECT_EQ(p.At(140, 90), kBlack);
}

TEST_F(RenderWindow, FullscreenKeysQuitAndHooks) {
    Window& w = *scene.render.window();
    int seen = 0;
    int hook = AddSdlEventHook(w, [&](const SDL_Event& e) { seen += e.type == SDL_KEYDOWN; });
    PushKey(SDLK_F11);
    scene.world.Step();  // the render system pumps the events before input is read
    EXPECT_TRUE(w.fullscreen());
    PushKey(SDLK_RETURN, KMOD_LALT);
    scene.world.Step();
    EXPECT_FALSE(w.fullscreen());
    PushKey(SDLK_RETURN);
    scene.world.Step();
    EXPECT_FALSE(w.fullscreen()) << "Enter alone is not the fullscreen key";
    EXPECT_EQ(seen, 3);

    // Pumped already this frame: the render system leaves the queue to whoever pumped.
    RemoveSdlEventHook(w, hook);
    w.PumpEvents();
    PushKey(SDLK_F11);
    scene.world.Step();
    EXPECT_FALSE(w.fullscreen());
    scene.world.Step();
    EXPECT_TRUE(w.fullscreen());
    EXPECT_EQ(seen, 3);

    EXPECT_FALSE(w.quitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    scene.world.Step();
    EXPECT_TRUE(w.quitRequested());
}

TEST_F(RenderWindow, AResizedWindowIsRefitted) {
    SDL_SetWindowSize(NativeWindow(*scene.render.window()), 400, 180);
    scene.world.Step();
    scene.world.Step();
    EXPECT_EQ(scene.render.screen().outputWidth(), 400);
    EXPECT_EQ(scene.render.screen().viewport(), (RectInt{40, 0, 320, 180}));
}

TEST(RenderWindowAttach, DrawsIntoAWindowOpenedElsewhereAndLetsItGoWhenItCloses) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    Scene scene;
    // As the runner does it: the world first, then a window of its own that closes before the world.
    scene.render.UseNoOutput(160, 90);
    std::string error;
    WindowOptions options;
    options.width = 320;
    options.height = 180;
    auto window = Window::Open(options, error);
    if (!window) GTEST_SKIP() << error;
    ASSERT_TRUE(scene.render.AttachWindow(*window));
    scene.Add("sprite", Solid(kRed));
    scene.world.Step();
    EXPECT_EQ(scene.render.mode(), RenderMode::Window);
    EXPECT_EQ(scene.render.screen().outputWidth(), 320);
    window.reset();
    EXPECT_EQ(scene.render.window(), nullptr);
    EXPECT_EQ(scene.render.mode(), RenderMode::Off);
    scene.world.Step();
    EXPECT_EQ(scene.Frame().At(80, 45), kRed) << "frames still replay on the software canvas";

    // A render system that was never told a mode picks up the open window by itself.
    auto second = Window::Open(options, error);
    ASSERT_TRUE(second) << error;
    World w;
    auto& render = w.GetSystem<RenderSystem>();
    w.Step();
    EXPECT_EQ(render.window(), second.get());
}

TEST(RenderWindowThreads, TheSoftwareRasteriserIsAskedForAThreadAScreenUnlessThePlayerChose) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    const char* had = std::getenv("LP_NUM_THREADS");
    const std::string before = had ? had : "";
    WindowOptions options;
    options.width = 320;
    options.height = 180;
    struct Case {
        const char* what;
        const char* set;  // null: unset
        const char* expect;
    };
    // The dummy driver's desktop is 1024x768: under one 1280x720 screen.
    const Case cases[] = {{"unset", nullptr, "1"}, {"the player's own", "7", "7"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.set)
            setenv("LP_NUM_THREADS", c.set, 1);
        else
            unsetenv("LP_NUM_THREADS");
        Scene scene;
        if (!scene.render.OpenWindow(options)) GTEST_SKIP() << "no video driver";
        const char* now = std::getenv("LP_NUM_THREADS");
        ASSERT_NE(now, nullptr);
        EXPECT_STREQ(now, c.expect);
    }
    if (had)
        setenv("LP_NUM_THREADS", before.c_str(), 1);
    else
        unsetenv("LP_NUM_THREADS");
}
