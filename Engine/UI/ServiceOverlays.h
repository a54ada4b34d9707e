#pragma once
// Draws the screens that belong to services rather than to a scene: the games
// service's leaderboard / achievements panel and the advert card. One render
// overlay, kept above every other overlay, and "Cancel" closes what is on top
// (the advert card covers the panel, so a skippable advert goes first).
// One per world: world.GetSystem<ServiceOverlays>().
#include <string>

#include "Engine/Core/World.h"

namespace engine {

class Adverts;
class GamesService;
class Input;
class RenderSystem;
class ScreenFit;
struct DrawList;

class ServiceOverlays final : public System {
public:
    // Text sizes at the authored 720-pixel-high picture; scaled with the picture.
    static constexpr int kTitleSize = 32;
    static constexpr int kLineSize = 22;

    explicit ServiceOverlays(World& world);
    ~ServiceOverlays() override;

    // Both kinds of advert may be skipped unless this is turned off.
    void SetAdvertsSkippable(bool skippable) { advertsSkippable_ = skippable; }
    bool advertsSkippable() const { return advertsSkippable_; }

    // The advert card's lines as drawn now: "" when no advert is up.
    std::string AdvertText() const;

    void SwapScenes(World& world) override;  // reads "Cancel" (input is current from phase 1)
    void Animate(World& world, float dt) override;

private:
    void Draw(DrawList& list, const ScreenFit& screen);
    void DrawPanel(DrawList& list, const ScreenFit& screen, float scale);
    void DrawAdvert(DrawList& list, const ScreenFit& screen, float scale);
    void KeepOnTop();

    RenderSystem& render_;
    Input& input_;
    GamesService& games_;
    Adverts& adverts_;
    int overlay_ = -1;
    bool advertsSkippable_ = true;
};

}  // namespace engine
