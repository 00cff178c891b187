// The route chunk of a map file: the town's size and every tile's walking cost.
#include <limits>

#include "data/result_codes.h"
#include "game/route_graph.h"

namespace vellmora {

// Width and height are read as int32 at offsets 0 and 4 and must both equal this graph's. The tile
// costs follow from byte 8, one byte per tile, row by row.
int RouteGraph::loadChunk(const MapChunk& chunk) {
    std::int32_t width = 0;
    std::int32_t height = 0;
    if (!chunk.readInt32(0, width) || !chunk.readInt32(4, height) || width != width_ ||
        height != height_) {
        return kRefused;
    }
    const std::size_t tiles = costs_.size();
    if (chunk.data().size() - 8 < tiles) {
        return kRefused;
    }
    // Each byte is read as signed, so any negative byte, not only -1, becomes kNotWalkable.
    std::vector<std::int32_t> costs(tiles);
    for (std::size_t i = 0; i < tiles; ++i) {
        const std::int8_t value = static_cast<std::int8_t>(chunk.data()[8 + i]);
        costs[i] = value < 0 ? kNotWalkable : value;
    }
    costs_ = std::move(costs);
    // Loading drops every distance field and the frozen field costs, so field() returns null until
    // computeDistanceFields is called again.
    fields_.clear();
    fieldCosts_.clear();
    minimumFieldCost_ = 0;
    fieldBytes_ = 0;
    fieldsReady_ = false;
    return kOk;
}

int RouteGraph::writeChunk(MapChunk& out) const {
    // Built in a local chunk, so a refused write leaves `out` untouched. Costs above 127 refuse,
    // while -1 is written as a byte that loadChunk reads back as not walkable.
    MapChunk chunk;
    chunk.appendInt32(width_);
    chunk.appendInt32(height_);
    for (std::int32_t c : costs_) {
        if (c > std::numeric_limits<std::int8_t>::max()) {
            return kRefused;
        }
        chunk.appendInt8(static_cast<std::int8_t>(c));
    }
    out = std::move(chunk);
    return kOk;
}

}  // namespace vellmora
