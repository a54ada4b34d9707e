/*
 * Stores a grid of tileset indices and draws each visible cell as one textured quad. Callers count
 * rows from the bottom while the list starts with the top row; GetTile and SetTile translate
 * through IndexOf. Awake and SetTile bring the list to width * height, and reads tolerate a
 * shorter one. Placement goes through the object's transform, so cells follow the object.
 */
#include "Engine/Render/TileMap.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Object.h"

ENGINE_REGISTER_COMPONENT(engine::TileMap, "TileMap")

namespace engine {

void TileMap::Fields(FieldVisitor& f) {
    Renderer::Fields(f);
    f("width", width_);
    f("height", height_);
    f("tiles", tiles_);
    f("tileset", tileset_);
    f("cellSize", cellSize_);
    f("color", color_);
}

void TileMap::Awake() {
    Renderer::Awake();
    // A document whose tile list does not match its size draws what it has and says so.
    width_ = std::max(0, width_);
    height_ = std::max(0, height_);
    const std::size_t want = static_cast<std::size_t>(width_) * height_;
    // Missing tiles are added at the end of the list, which is the bottom right of the map: a 3x2
    // map with 4 tiles gets empty cells at (1, 0) and (2, 0). Surplus tiles are cut off.
    if (tiles_.size() != want) {
        Log::Error("'" + gameObject().path() + "' TileMap: " + std::to_string(tiles_.size()) + " tiles for a " +
                   std::to_string(width_) + "x" + std::to_string(height_) + " map; missing cells are empty");
        tiles_.resize(want, -1);
    }
}

void TileMap::Resize(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    tiles_.assign(static_cast<std::size_t>(width_) * height_, -1);
}

// In a 3x2 map cell (0, 0) is index (2 - 1 - 0) * 3 + 0 = 3, the start of the second listed row.
// The size test covers a list that is still shorter than the grid.
int TileMap::GetTile(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || IndexOf(x, y) >= tiles_.size()) return -1;
    return tiles_[IndexOf(x, y)];
}

// Cells outside the map are ignored. The tile value is not checked here; Submit skips an index
// without a sprite.
void TileMap::SetTile(int x, int y, int tile) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    if (tiles_.size() != static_cast<std::size_t>(width_) * height_)
        tiles_.resize(static_cast<std::size_t>(width_) * height_, -1);
    tiles_[IndexOf(x, y)] = tile;
}

void TileMap::SetTileset(std::vector<std::shared_ptr<const Sprite>> sprites) {
    tileset_.clear();
    for (auto& s : sprites) tileset_.emplace_back(std::move(s));
    // Lets Submit report again if the new tileset lacks a sprite too.
    reportedBadTile_ = false;
}

Vec2 TileMap::CellCenter(int x, int y) const {
    return Affine2D::Of(transform()).Apply({(x + 0.5f) * cellSize_.x, (y + 0.5f) * cellSize_.y});
}

// With a cell size that is not positive, x and y stay untouched; for a point outside the map they
// are still written, though the result is false.
bool TileMap::WorldToCell(Vec2 world, int& x, int& y) const {
    Vec3 local = transform().InverseTransformPoint({world.x, world.y, 0});
    if (cellSize_.x <= 0 || cellSize_.y <= 0) return false;
    // Floor, not a bare cast: -0.2 must give cell -1, where a cast would give 0 and count a point
    // left of the map as inside.
    x = static_cast<int>(std::floor(local.x / cellSize_.x));
    y = static_cast<int>(std::floor(local.y / cellSize_.y));
    return x >= 0 && y >= 0 && x < width_ && y < height_;
}

Bounds2D TileMap::worldBounds() const {
    if (width_ <= 0 || height_ <= 0 || cellSize_.x <= 0 || cellSize_.y <= 0) return {};
    return BoundsOf(Affine2D::Of(transform()), {0, 0}, {width_ * cellSize_.x, height_ * cellSize_.y});
}

void TileMap::Submit(DrawList& list, const RenderView& view) const {
    if (width_ <= 0 || height_ <= 0 || cellSize_.x <= 0 || cellSize_.y <= 0) return;
    const Affine2D xf = Affine2D::Of(transform());
    const QuadStyle style = StyleFor(color_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            int t = GetTile(x, y);
            if (t < 0) continue;
            const Sprite* s = t < static_cast<int>(tileset_.size()) ? tileset_[t].sprite().get() : nullptr;
            if (!s || !s->texture) {
                // Submit would otherwise log the same gap on every call, so only the first bad
                // tile is reported until SetTileset clears the flag.
                if (!reportedBadTile_) {
                    reportedBadTile_ = true;
                    Log::Error("'" + gameObject().path() + "' TileMap: tile " + std::to_string(t) + " at (" +
                               std::to_string(x) + ", " + std::to_string(y) + ") has no sprite in the tileset");
                }
                continue;
            }
            // Local corners: with 2x2 cells, cell (3, 1) spans (6, 2) to (8, 4).
            const Vec2 min{x * cellSize_.x, y * cellSize_.y};
            const Vec2 max = min + cellSize_;
            // Only the cells the camera sees: a level is far wider than the screen.
            if (!BoundsOf(xf, min, max).Overlaps(view.world)) continue;
            EmitQuad(list, view, xf, min, max, s->texture, s->rect, style, s->opaque);
        }
}

}  // namespace engine
