#include "Engine/Render/HiddenQuads.h"

#include <algorithm>

namespace engine {

void HiddenQuads::Find(const DrawList& list, std::vector<char>& hidden) {
    const std::size_t n = list.commands.size();
    hidden.assign(n, 0);
    // Commands are clipped to the viewport, those over the bars to the whole output.
    const Box viewport{list.viewport.x, list.viewport.y, list.viewport.x + list.viewport.w,
                       list.viewport.y + list.viewport.h};
    const Box output{0, 0, list.outputWidth, list.outputHeight};
    grid_ = viewport;
    if (!output.empty())
        grid_ = {std::min(viewport.x0, 0), std::min(viewport.y0, 0), std::max(viewport.x1, output.x1),
                 std::max(viewport.y1, output.y1)};
    if (grid_.empty()) {
        hidden.assign(n, 1);
        return;
    }
    columns_ = (grid_.x1 - grid_.x0 + kCell - 1) / kCell;
    rows_ = (grid_.y1 - grid_.y0 + kCell - 1) / kCell;
    cells_.resize(static_cast<std::size_t>(columns_) * rows_);
    for (auto& cell : cells_) cell.clear();
    covers_.clear();
    seen_.clear();
    // From the top of the picture down: what is drawn later lies over what came before.
    for (std::size_t i = n; i-- > 0;) {
        const DrawCommand& c = list.commands[i];
        // Turned quads and plain fills are drawn as they are: neither hidden nor hiding.
        if (!c.texture || c.angle != 0 || (c.overBars && output.empty())) continue;
        Box b{static_cast<int>(WholePixel(c.x)), static_cast<int>(WholePixel(c.y)),
              static_cast<int>(WholePixel(c.x + c.w)), static_cast<int>(WholePixel(c.y + c.h))};
        const Box& clip = c.overBars ? output : viewport;
        b = {std::max(b.x0, clip.x0), std::max(b.y0, clip.y0), std::min(b.x1, clip.x1), std::min(b.y1, clip.y1)};
        if (b.empty() || Covered(b)) {
            hidden[i] = 1;
            continue;
        }
        if (ReplacesPixels(c)) AddCover(b);
    }
}

void HiddenQuads::AddCover(const Box& b) {
    const int id = static_cast<int>(covers_.size());
    covers_.push_back(b);
    seen_.push_back(0);
    const int cx0 = (b.x0 - grid_.x0) / kCell, cx1 = (b.x1 - 1 - grid_.x0) / kCell;
    const int cy0 = (b.y0 - grid_.y0) / kCell, cy1 = (b.y1 - 1 - grid_.y0) / kCell;
    for (int y = cy0; y <= cy1; ++y)
        for (int x = cx0; x <= cx1; ++x) cells_[static_cast<std::size_t>(y) * columns_ + x].push_back(id);
}

// True when the covers so far take in every pixel of `b`: `b` less each cover in turn leaves nothing.
bool HiddenQuads::Covered(const Box& b) {
    if (covers_.empty()) return false;
    ++query_;
    left_.assign(1, b);
    const int cx0 = (b.x0 - grid_.x0) / kCell, cx1 = (b.x1 - 1 - grid_.x0) / kCell;
    const int cy0 = (b.y0 - grid_.y0) / kCell, cy1 = (b.y1 - 1 - grid_.y0) / kCell;
    for (int y = cy0; y <= cy1; ++y)
        for (int x = cx0; x <= cx1; ++x)
            for (int id : cells_[static_cast<std::size_t>(y) * columns_ + x]) {
                if (seen_[static_cast<std::size_t>(id)] == query_) continue;
                seen_[static_cast<std::size_t>(id)] = query_;
                const Box& c = covers_[static_cast<std::size_t>(id)];
                next_.clear();
                for (const Box& r : left_) {
                    if (c.x1 <= r.x0 || c.x0 >= r.x1 || c.y1 <= r.y0 || c.y0 >= r.y1) {
                        next_.push_back(r);
                        continue;
                    }
                    // What of r lies outside c: the bands above and below it, then left and right of it.
                    if (r.y0 < c.y0) next_.push_back({r.x0, r.y0, r.x1, c.y0});
                    if (c.y1 < r.y1) next_.push_back({r.x0, c.y1, r.x1, r.y1});
                    const int y0 = std::max(r.y0, c.y0), y1 = std::min(r.y1, c.y1);
                    if (r.x0 < c.x0) next_.push_back({r.x0, y0, c.x0, y1});
                    if (c.x1 < r.x1) next_.push_back({c.x1, y0, r.x1, y1});
                }
                left_.swap(next_);
                if (left_.empty()) return true;
            }
    return false;
}

}  // namespace engine
