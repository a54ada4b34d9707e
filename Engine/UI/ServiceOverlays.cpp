/*
 * Paints a list panel and a full-picture advert card through one render overlay, and turns the
 * Cancel button into a skip or a close. SwapScenes handles the button, Animate adds the overlay
 * again so that it comes last, and the overlay's callback runs Draw, which asks both services
 * afresh what is showing. No copy of their state is kept here, so a change in either one appears
 * at the next draw. Text is laid out through FontCache on each draw, and every rectangle or line
 * of text becomes one DrawCommand, appended back to front.
 */
#include "Engine/UI/ServiceOverlays.h"

#include <algorithm>
#include <cmath>

#include "Engine/Input/Input.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Render/RenderSystem.h"
#include "Engine/Render/Texture.h"
#include "Engine/Services/Adverts.h"
#include "Engine/Services/GamesService.h"
#include "Engine/UI/FontCache.h"

namespace engine {

namespace {

constexpr Color kDim{0, 0, 0, 0.6f};
constexpr Color kPanel{0.12f, 0.13f, 0.17f, 0.95f};
constexpr Color kPanelEdge{0.55f, 0.6f, 0.7f, 1};
constexpr Color kTitle{1, 0.86f, 0.45f, 1};
constexpr Color kCard{0.08f, 0.1f, 0.16f, 1};
constexpr Color kCardBand{0.95f, 0.65f, 0.2f, 1};

void Fill(DrawList& list, float x, float y, float w, float h, Color c) {
    DrawCommand cmd;
    cmd.x = x;
    cmd.y = y;
    cmd.w = w;
    cmd.h = h;
    cmd.color = c;
    list.commands.push_back(std::move(cmd));
}

// One rasterised line at its texel size; `x` is its left edge, `y` its top.
void Line(DrawList& list, const std::shared_ptr<const Texture>& texture, float x, float y, Color c) {
    if (!texture) return;  // an empty line
    DrawCommand cmd;
    // The layout that owns this texture is a local of the calling draw method, so the list is
    // given its own hold on it.
    cmd.texture = list.Hold(texture);
    cmd.source = {0, 0, texture->width(), texture->height()};
    cmd.x = x;
    cmd.y = y;
    cmd.w = float(texture->width());
    cmd.h = float(texture->height());
    cmd.color = c;
    list.commands.push_back(std::move(cmd));
}

// Widest line in texels; empty lines have a null texture and count as zero.
int Width(const TextLayout& text) {
    int w = 0;
    for (const auto& t : text.textures)
        if (t) w = std::max(w, t->width());
    return w;
}

// Each line of `text` centred on `centreX`, from `top` down; returns the bottom.
float Centred(DrawList& list, const TextLayout& text, float centreX, float top, Color c) {
    for (std::size_t i = 0; i < text.textures.size(); ++i) {
        const auto& t = text.textures[i];
        // Rounding keeps a line of odd width off half pixels: 101 wide around 640 starts at 589.5,
        // which becomes 590.
        if (t) Line(list, t, std::round(centreX - float(t->width()) / 2), top, c);
        // A blank line draws nothing but still takes a full step, so gaps in the text survive.
        top += float(text.lineSkip);
    }
    return top;
}

// Rounds to the nearest size, but never below 8: 22 at scale 1.5 gives 33, while at 0.25 it gives
// 5.5, rounded to 6 and raised to 8.
int TextSize(int size, float scale) { return std::max(8, int(std::lround(float(size) * scale))); }

}  // namespace

ServiceOverlays::ServiceOverlays(World& world)
    : render_(world.GetSystem<RenderSystem>()),
      input_(world.GetSystem<Input>()),
      games_(world.GetSystem<GamesService>()),
      adverts_(world.GetSystem<Adverts>()) {
    KeepOnTop();
}

// The render system goes before us (systems go in creation order) and takes the overlay with it.
ServiceOverlays::~ServiceOverlays() = default;

void ServiceOverlays::KeepOnTop() {
    // Overlays draw in the order added and the UI may add its own after us: adding ours
    // again every frame keeps these screens above everything else.
    if (overlay_ >= 0) render_.RemoveOverlay(overlay_);
    // The callback captures `this`, so it may run only while this object lives. The id is kept so
    // that the next call removes exactly this overlay.
    overlay_ = render_.AddOverlay([this](DrawList& list, const ScreenFit& screen) { Draw(list, screen); });
}

std::string ServiceOverlays::AdvertText() const {
    if (adverts_.showing() == Adverts::Kind::None) return "";
    const bool rewarded = adverts_.showing() == Adverts::Kind::RewardedVideo;
    // Rounded up, so a started second counts whole: 4.2 left reads 5 seconds and 0.3 reads 1
    // second.
    const int seconds = int(std::ceil(adverts_.remaining()));
    std::string text = rewarded ? "Rewarded video" : "Advert";
    text += "\n" + std::to_string(seconds) + (seconds == 1 ? " second" : " seconds") + " left";
    if (advertsSkippable_) text += "\nPress Escape to skip";
    return text;
}

void ServiceOverlays::SwapScenes(World&) {
    if (!input_.GetButtonDown("Cancel")) return;
    // The card covers the panel, so it is what the player is dismissing.
    if (adverts_.showing() != Adverts::Kind::None) {
        // An advert that may not be skipped still uses up the press, so the panel beneath it does
        // not close unseen.
        if (advertsSkippable_) adverts_.Skip();
    } else if (games_.overlay().visible) {
        games_.Close();
    }
}

void ServiceOverlays::Animate(World&, float) { KeepOnTop(); }

void ServiceOverlays::Draw(DrawList& list, const ScreenFit& screen) {
    const bool panel = games_.overlay().visible;
    const bool advert = adverts_.showing() != Adverts::Kind::None;
    if (!panel && !advert) return;
    // A 1080-high viewport gives 1.5; a height of zero falls back to 1 so the sizes stay usable.
    const float scale = screen.viewport().h > 0 ? float(screen.viewport().h) / 720.0f : 1.0f;
    // Later commands cover earlier ones, so the opaque card must come after the panel.
    if (panel) DrawPanel(list, screen, scale);
    if (advert) DrawAdvert(list, screen, scale);
}

void ServiceOverlays::DrawPanel(DrawList& list, const ScreenFit& screen, float scale) {
    const RectInt& vp = screen.viewport();
    const GamesService::Overlay& o = games_.overlay();
    Fill(list, float(vp.x), float(vp.y), float(vp.w), float(vp.h), kDim);

    const float pad = std::round(24 * scale);
    const int maxTextWidth = std::max(1, int(float(vp.w) * 0.7f));
    TextLayout title, lines, hint;
    std::string body;
    // Joined so that one layout call yields all rows. An entry wider than `maxTextWidth` wraps, so
    // there can be more rows than entries.
    for (std::size_t i = 0; i < o.lines.size(); ++i) body += (i ? "\n" : "") + o.lines[i];
    // A font that cannot open was logged by the cache; the panel still shows, without text.
    FontCache::Lay("", TextSize(kTitleSize, scale), o.title, maxTextWidth, title);
    if (!body.empty()) FontCache::Lay("", TextSize(kLineSize, scale), body, maxTextWidth, lines);
    FontCache::Lay("", TextSize(kLineSize - 4, scale), "Escape to close", 0, hint);

    // Rows beyond the picture's height are left out, with a count of them.
    const float maxPanelH = float(vp.h) * 0.9f;
    // The four pads go above and below the title and above and below the hint.
    const float fixedH = float(title.lineSkip + hint.lineSkip) + pad * 4;
    std::size_t rows = lines.textures.size();
    if (lines.lineSkip > 0) {
        const auto fit = std::size_t(std::max(0.0f, (maxPanelH - fixedH) / float(lines.lineSkip)));
        if (rows > fit) {
            // One fitting row is given up to the count. With 20 rows and room for 10, 9 are kept,
            // the last line reads "... 11 more" and 10 are drawn.
            rows = fit > 0 ? fit - 1 : 0;
            TextLayout more;
            FontCache::Lay("", TextSize(kLineSize, scale),
                           "... " + std::to_string(lines.textures.size() - rows) + " more", 0, more);
            lines.textures.resize(rows);
            if (!more.textures.empty()) lines.textures.push_back(more.textures.front());
            // Counted again, because the count line joins only if its layout produced a texture.
            rows = lines.textures.size();
        }
    }

    const float contentW = float(std::max({Width(title), Width(lines), Width(hint)}));
    // The outer minimum wins over long content. In a 1280-wide viewport the panel is between 512
    // and 1152 wide.
    const float w = std::min(float(vp.w) * 0.9f, std::max(float(vp.w) * 0.4f, contentW + pad * 2));
    const float h = fixedH + float(rows) * float(lines.lineSkip);
    const float x = std::round(float(vp.x) + (float(vp.w) - w) / 2);
    const float y = std::round(float(vp.y) + (float(vp.h) - h) / 2);
    const float edge = std::max(1.0f, std::round(2 * scale));
    // The border is a larger rectangle behind the panel, of which only the rim stays visible.
    Fill(list, x - edge, y - edge, w + 2 * edge, h + 2 * edge, kPanelEdge);
    Fill(list, x, y, w, h, kPanel);

    const float centreX = x + w / 2;
    float top = Centred(list, title, centreX, y + pad, kTitle) + pad;
    // Rows keep their indentation, so they line up from one left edge.
    const float left = std::round(centreX - float(Width(lines)) / 2);
    for (const auto& t : lines.textures) {
        Line(list, t, left, top, Color::White());
        top += float(lines.lineSkip);
    }
    Centred(list, hint, centreX, y + h - pad - float(hint.lineSkip), {0.7f, 0.7f, 0.75f, 1});
}

void ServiceOverlays::DrawAdvert(DrawList& list, const ScreenFit& screen, float scale) {
    const RectInt& vp = screen.viewport();
    Fill(list, float(vp.x), float(vp.y), float(vp.w), float(vp.h), kCard);
    const float band = std::round(float(vp.h) * 0.3f);
    const float bandY = std::round(float(vp.y) + (float(vp.h) - band) / 2);
    Fill(list, float(vp.x), bandY, float(vp.w), band, kCardBand);

    TextLayout text;
    FontCache::Lay("", TextSize(kTitleSize, scale), AdvertText(), int(float(vp.w) * 0.8f), text);
    // In a 720-high viewport at y 0 the band is 216 high from 252; three lines with a skip of 40
    // take 120, so the text starts at 252 + 48 = 300.
    const float textH = float(text.lineSkip) * float(text.textures.size());
    Centred(list, text, float(vp.x) + float(vp.w) / 2, std::round(bandY + (band - textH) / 2), kCard);
}

}  // namespace engine
