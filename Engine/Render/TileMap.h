#pragma once
// A grid of tiles from a tileset. Cell (0, 0) is the bottom-left one and its
// corner sits at the object's origin; x runs right, y up. In documents the
// tiles are listed row by row from the top row, as the level reads on screen:
//   "width": 3, "height": 2, "tiles": [ 0, 1, 0,
//                                       2, 2, 2 ],
//   "tileset": [ "Art/tiles.png#ground_top", "Art/tiles.png#wall", "Art/tiles.png#fill" ]
// A tile is an index into the tileset; -1 is an empty cell.
#include <memory>
#include <vector>

#include "Engine/Render/Renderer.h"
#include "Engine/Render/SpriteRef.h"

namespace engine {

class TileMap : public Renderer {
public:
    int width() const { return width_; }
    int height() const { return height_; }
    // Empties the map at the new size.
    void Resize(int width, int height);
    // -1 outside the map or for an empty cell.
    int GetTile(int x, int y) const;
    void SetTile(int x, int y, int tile);

    void SetTileset(std::vector<std::shared_ptr<const Sprite>> sprites);
    std::size_t tilesetSize() const { return tileset_.size(); }

    Vec2 cellSize() const { return cellSize_; }
    void SetCellSize(Vec2 s) { cellSize_ = s; }
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    using Renderer::SetColor;

    // The world centre of a cell, and the cell holding a world point (false outside the map).
    Vec2 CellCenter(int x, int y) const;
    bool WorldToCell(Vec2 world, int& x, int& y) const;

    Bounds2D worldBounds() const override;
    void Submit(DrawList& list, const RenderView& view) const override;
    void Awake() override;
    void Fields(FieldVisitor& f) override;

private:
    std::size_t IndexOf(int x, int y) const { return static_cast<std::size_t>((height_ - 1 - y) * width_ + x); }

    int width_ = 0, height_ = 0;
    std::vector<int> tiles_;  // top row first
    std::vector<SpriteRef> tileset_;
    Vec2 cellSize_{1, 1};
    Color color_ = Color::White();
    mutable bool reportedBadTile_ = false;
};

}  // namespace engine
