// The touch layout never covers the way: committed roads (a climb, the hazard halls and
// boss floors) played as on a phone, at phone-shaped and 16:9 windows, checking on every
// frame that no shown control covers the hero, nor the ground under him while he stands.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/RenderSystem.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Services/Runner.h"
#include "Engine/UI/TouchButton.h"
#include "Engine/UI/TouchControls.h"
#include "Engine/UI/TouchDPad.h"
#include "Scripts/Game/SceneHelper.h"
#include "Scripts/Hero/JoysticksUIController.h"
#include "Scripts/Hero/PlayerController.h"
#include "Scripts/Persistence/SaveSystem.h"
#include "Tests/RoadScript.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Replays recorded roads with touch controls on and looks for controls drawn over the hero. The
// test rewrites a road's stick moves for the pad, points CoverProbe at a local Findings and runs
// the game; the probe then measures each rendered frame in output pixels and writes down overlaps.
// After the run the test reads both the findings and the run report. The frame counts matter as
// much as the faults: without them, a run that never showed the controls would pass.
struct Findings {
    int framesLookedAt = 0;  // the layer shown and the hero in view
    int framesOnGround = 0;  // ... standing
    std::vector<std::string> faults;
};

// Looks after the render system has fitted this frame's picture; what it finds outlives the run.
class CoverProbe : public System {
public:
    explicit CoverProbe(World&) {}
    // The world constructs the system itself, so the test hands over its result object through
    // this static pointer. It must be set before the run and cleared before the Findings it points
    // to goes out of scope.
    static inline Findings* findings = nullptr;

    void Render(World& world) override {
        const PlayerController* hero = PlayerController::instance();
        const JoysticksUIController* joysticks = JoysticksUIController::_instance.get();
        const TouchControls* layer = joysticks ? joysticks->GetComponentInChildren<TouchControls>() : nullptr;
        Camera* camera = Camera::main(world);
        RenderSystem* render = world.FindSystem<RenderSystem>();
        if (!findings) return;
        int& framesLookedAt = findings->framesLookedAt;
        int& framesOnGround = findings->framesOnGround;
        std::vector<std::string>& faults = findings->faults;
        // A frame without a hero, a shown layer, a camera or a render system is skipped before
        // counting, so it cannot help reach the minimum frame counts.
        if (!hero || !layer || !layer->shown() || !layer->isActiveAndEnabled() || !camera || !render) return;
        const ScreenFit& screen = render->screen();
        const Bounds2D view = camera->viewBounds();
        const RectInt& vp = screen.viewport();
        // World to output pixels from the top-left corner.
        auto toPixels = [&](const Bounds2D& b) {
            // World y grows upwards and pixel y downwards, so the top edge comes from max.y. With
            // a view 16 wide in a 1280 pixel viewport the scale is 80, and a body whose top is 3
            // units below the view's top starts 240 pixels down.
            const float sx = float(vp.w) / view.size().x, sy = float(vp.h) / view.size().y;
            return UIRect{vp.x + (b.min.x - view.min.x) * sx, vp.y + (view.max.y - b.max.y) * sy, b.size().x * sx,
                          b.size().y * sy};
        };
        // Grows to hold the solid colliders and the sprite together, so a control over either one
        // counts. Triggers are left out because they can reach beyond the visible hero.
        Bounds2D body;
        for (const Collider2D* c : hero->gameObject().GetComponents<Collider2D>())
            if (c->isActiveAndEnabled() && !c->isTrigger()) {
                const Bounds2D b = c->bounds();
                body.Encapsulate(b.min);
                body.Encapsulate(b.max);
            }
        if (const SpriteRenderer* sprite = hero->GetComponent<SpriteRenderer>();
            sprite && sprite->isActiveAndEnabled()) {
            const Bounds2D b = sprite->worldBounds();
            body.Encapsulate(b.min);
            body.Encapsulate(b.max);
        }
        if (body.empty() || !body.Overlaps(view)) return;
        ++framesLookedAt;
        // Only what the picture shows can be covered: a hero falling out of the view is in no bar.
        auto seen = [&](UIRect r) {
            const float x0 = std::max(r.x, float(vp.x)), y0 = std::max(r.y, float(vp.y));
            const float x1 = std::min(r.x + r.width, float(vp.x + vp.w)),
                        y1 = std::min(r.y + r.height, float(vp.y + vp.h));
            // A rectangle wholly outside the viewport gets zero width or height instead of a
            // negative size, and the overlap test below skips it.
            return UIRect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
        };
        std::vector<std::pair<std::string, UIRect>> checked{{"the hero", seen(toPixels(body))}};
        if (hero->playerIsOnGround) {
            ++framesOnGround;
            // A strip half a unit deep under the feet, as wide as the body. It is checked only
            // while he stands, as there is no ground to keep visible in the air.
            Bounds2D ground;
            ground.Encapsulate({body.min.x, body.min.y - 0.5f});
            ground.Encapsulate({body.max.x, body.min.y});
            checked.emplace_back("the ground under him", seen(toPixels(ground)));
        }
        // Generic because the pads and the buttons arrive as lists of different component types.
        auto shownRects = [&](auto components) {
            for (const auto* c : components) {
                if (!c->isActiveAndEnabled()) continue;
                const UIRect r = c->template GetComponent<RectTransform>()->PixelRectOn(screen);
                // The comparisons are strict, so a control ending at pixel 100 does not cover a
                // hero starting at 100. Recording stops at five faults, which keeps a bad layout
                // from flooding the output with one message per frame.
                for (const auto& [what, p] : checked)
                    if (p.width > 0 && p.height > 0 && r.x < p.x + p.width && r.x + r.width > p.x &&
                        r.y < p.y + p.height && r.y + r.height > p.y && faults.size() < 5)
                        faults.push_back("frame " + std::to_string(world.time().frameCount) + ": '" +
                                         c->gameObject().name() + "' covers " + what);
            }
        };
        shownRects(layer->gameObject().GetComponentsInChildren<TouchDPad>());
        shownRects(layer->gameObject().GetComponentsInChildren<TouchButton>());
    }
};

class TouchLayoutRoad : public ::testing::TestWithParam<std::tuple<std::string, std::string>> {
protected:
    // The process id keeps test processes running side by side out of each other's files. Cases
    // within one process share the path, so it is emptied before and after each.
    fs::path dir = fs::temp_directory_path() / ("floorbound-touchroad-" + std::to_string(::getpid()));
    void SetUp() override { fs::remove_all(dir); }
    void TearDown() override { fs::remove_all(dir); }

    // The road's script with its stick moves on the touch pad's axes, as a thumb would give them.
    std::string OnThePad(const std::string& road) {
        std::ifstream in(RoadScriptPath(road));
        std::ostringstream out;
        for (std::string line; std::getline(in, line);) {
            // The spaces on both sides make the match a whole word, and the replacement keeps
            // them, so the value after the axis name stays intact. Lines without either axis are
            // copied unchanged.
            for (const auto& [from, to] : {std::pair<std::string, std::string>{" axis Horizontal ", " axis DPad.x "},
                                           {" axis Vertical ", " axis DPad.y "}})
                if (const auto at = line.find(from); at != std::string::npos) line.replace(at, from.size(), to);
            out << line << "\n";
        }
        fs::create_directories(dir);
        const fs::path path = dir / (road + ".input");
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // its path is returned.
        std::ofstream(path) << out.str();
        return path.string();
    }
};

}  // namespace

TEST_P(TouchLayoutRoad, NoControlCoversTheHeroOrHisGroundOnAnyFrame) {
    const auto& [road, window] = GetParam();
    // Static values survive from one case to the next in the same process, so both are set again
    // for each run.
    SceneHelper::adsCoounter = 0;
    SaveSystem::currentSlot = SlotId::Slot0;
    RunOptions o = RoadRunOptions(RoadScriptPath(road), {"--touch", "--window", window});
    // The options still come from the original road; only the input is swapped for the pad
    // version.
    o.inputFile = OnThePad(road);
    o.dataDir = (dir / "data").string();
    o.reportFile = (dir / "report.json").string();
    Findings found;
    CoverProbe::findings = &found;
    Runner runner(o);
    const Runner::SceneLoader start = Runner::defaultSceneLoader();
    runner.SetSceneLoader([&](World& world, const RunOptions& options) {
        world.GetSystem<CoverProbe>();  // after the render system: it sees the fitted picture
        return start(world, options);
    });
    const int code = runner.Run();
    // Cleared before the assertion, which may return early and leave the pointer aimed at a dead
    // local.
    CoverProbe::findings = nullptr;
    ASSERT_EQ(code, kRunOk);

    // The road was played on the pad, through its floor: the hero left the floor it started on.
    std::ifstream in(o.reportFile);
    const nlohmann::json report = nlohmann::json::parse(in);
    EXPECT_NE(report["activeScene"], o.scene) << road << " did not reach its exit on the pad";
    // Guards against an empty pass: for a run of 600 frames, the hero must be seen with the
    // controls on more than 300 and standing on more than 60.
    EXPECT_GT(found.framesLookedAt, int(*o.frames) / 2);
    EXPECT_GT(found.framesOnGround, int(*o.frames) / 10);
    for (const std::string& f : found.faults) ADD_FAILURE() << road << " at " << window << ", " << f;
}

// Each road is paired with one window instead of being run at all of them.
INSTANTIATE_TEST_SUITE_P(Roads, TouchLayoutRoad,
                         ::testing::Values(std::make_tuple("climb", "1200x540"), std::make_tuple("hazards", "1024x768"),
                                           std::make_tuple("boss-head", "1280x720"),
                                           std::make_tuple("boss-spider", "1200x540"),
                                           std::make_tuple("final-boss", "2400x1080")),
                         [](const auto& info) {
                             std::string name = std::get<0>(info.param) + "_" + std::get<1>(info.param);
                             // Test names may hold only letters, digits and underscores, so
                             // "boss-head_1280x720" becomes "boss_head_1280x720". The cast is
                             // needed because isalnum is undefined for negative char values.
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });
