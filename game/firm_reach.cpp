/*
 * Keeps one firm's per-tile tables over a width by height map and, for each tracked shop, the box
 * around the tiles it serves; markServed widens a box, rebuildServedAreas recomputes every box
 * from servingShop, and servedArea answers a shop's box.
 */
#include "game/firm_reach.h"

namespace vellmora {

FirmReach::FirmReach(int firm, const RouteGraph& graph, int width, int height)
    : firm_(firm), graph_(&graph), width_(width > 0 ? width : 0), height_(height > 0 ? height : 0) {
    clear();
}

// Example: adding (3,5) to an empty box and then (1,7) gives left 1, right 3, top 5, bottom 7.
void FirmReach::Area::add(int x, int y) {
    if (empty()) {
        left = right = x;
        top = bottom = y;
        return;
    }
    left = x < left ? x : left;
    right = x > right ? x : right;
    top = y < top ? y : top;
    bottom = y > bottom ? y : bottom;
}

FirmReach::Area FirmReach::servedArea(int shop) const {
    if (shop >= 0 && shop < kTrackedShops) {
        // The table only reaches as far as the highest shop that served a tile.
        const auto at = static_cast<std::size_t>(shop);
        return at < servedAreas_.size() ? servedAreas_[at] : Area();
    }
    // A number outside the tracked range gets the whole map.
    return Area{0, 0, width_ - 1, height_ - 1};
}

void FirmReach::markServed(int shop, int x, int y) {
    if (shop >= 0 && shop < kTrackedShops) {
        const auto at = static_cast<std::size_t>(shop);
        if (at >= servedAreas_.size()) {
            servedAreas_.resize(at + 1);
        }
        servedAreas_[at].add(x, y);
    }
}

void FirmReach::forgetServed(int shop) {
    const auto at = static_cast<std::size_t>(shop);
    if (shop >= 0 && at < servedAreas_.size()) {
        servedAreas_[at] = Area();
    }
}

void FirmReach::rebuildServedAreas() {
    servedAreas_.clear();
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            // Tiles whose servingShop is -1 fall outside markServed's range and are skipped.
            markServed(servingShop[static_cast<std::size_t>(index(x, y))], x, y);
        }
    }
}

void FirmReach::clear() {
    const auto tiles = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    distance.assign(tiles, -1);
    servingShop.assign(tiles, -1);
    preference.assign(tiles, 0);
    nearbyShops.assign(tiles, -1);
    attraction.assign(tiles, 0);
    draw.assign(tiles, 0);
    servedAreas_.clear();
}

}  // namespace vellmora
