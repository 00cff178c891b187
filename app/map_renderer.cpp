/*
 * update turns each drawn chip source into a ChipGrid and compares it cell by cell with the
 * previous grids, forgetting only the blocks the changed chips reach. drawMap either rebuilds the
 * whole frame through drawArea or patches it through drawMoving. Both get block pictures from
 * blockPicture, which draws them lazily with drawBlock and drawGrid. frameCount_ stamps every
 * picture shown, and keepWithinLimit uses those stamps after each frame to drop the least recently
 * shown ones. setTileSize, setMapSize and update must come before drawing, because each one
 * invalidates the blocks.
 */
#include "app/map_renderer.h"

#include <algorithm>

#include "app/chip_pictures.h"
#include "app/chip_scaling.h"
#include "app/pixel_copy.h"
#include "game/chip_source.h"

namespace vellmora {

namespace {

constexpr int kSheetColumns = 16;
// Codes below 256 come from the map sheet and codes 256 to 511 from the motion sheet; readSource
// drops anything else.
constexpr int kMotionBase = 256;
constexpr int kCodeLimit = 512;
constexpr QRgb kBlack = 0xFF000000u;

}  // namespace

MapRenderer::MapRenderer(const ChipPictures& pictures)
    : pictures_(pictures), mapChip_(pictures.mapChip), motionChip_(pictures.motionChip) {}

void MapRenderer::setTileSize(int pixels) {
    // Clamping to at least 1 keeps the divisions by tile_ below defined. An unchanged size skips
    // the costly rescale.
    pixels = std::max(1, pixels);
    if (pixels != tile_) {
        tile_ = pixels;
        scaleSheets();
    }
}

void MapRenderer::scaleSheets() {
    // This rounds to the tile count nearest 192 pixels. Tile 24 gives 8 tiles (192 pixels), tile
    // 100 gives 2 (200 pixels), and tile 5 would give 39 but is capped at 16 (80 pixels).
    blockTiles_ = std::clamp((kBlockPixels + tile_ / 2) / tile_, 1, 4 * kBlockTiles);
    mapChip_ = scaleChipSheet(pictures_.mapChip, kTile, tile_);
    motionChip_ = scaleChipSheet(pictures_.motionChip, kTile, tile_);
    sheetBytes_ = 0;
    // At 48 pixels the scaled sheets are the loaded ones, so they are not counted against the
    // limit.
    if (tile_ != kTile) {
        sheetBytes_ = static_cast<std::size_t>(mapChip_.sizeInBytes()) +
                      static_cast<std::size_t>(motionChip_.sizeInBytes());
    }
    forgetAll();
}

void MapRenderer::setMapSize(int width, int height) {
    width_ = std::clamp(width, 0, kMaxMapTiles);
    height_ = std::clamp(height, 0, kMaxMapTiles);
    // Clearing the grids means the next update always finds a different grid count and forgets
    // every block.
    grids_.clear();
    forgetAll();
}

MapRenderer::ChipGrid MapRenderer::readSource(const ChipSource& source) const {
    ChipGrid grid;
    const std::size_t cells = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) *
                              static_cast<std::size_t>(kLayers);
    grid.chips.assign(cells, ChipSource::kNoChip);
    grid.attributes.assign(cells, 0);
    // A chip this large already reaches past the margin above and left of the map; more
    // extent would only be cut off, and the source cell under each pixel does not depend on it.
    const int reachLimit = std::max(width_, height_) + 1;
    for (int z = 0; z < kLayers; ++z) {
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                const int chip = source.chip(x, y, z);
                if (chip < 0 || chip >= kCodeLimit) {
                    continue;
                }
                const int attribute = source.attribute(x, y, z);
                if (attribute < 0) {
                    continue;  // no extent: nothing to draw
                }
                const std::size_t at = cell(x, y, z);
                grid.chips[at] = chip;
                grid.attributes[at] = std::min(attribute, reachLimit);
                grid.maxAttribute = std::max(grid.maxAttribute, grid.attributes[at]);
            }
        }
    }
    return grid;
}

void MapRenderer::update(const std::vector<ChipSource*>& sources) {
    std::vector<ChipGrid> grids;
    for (const ChipSource* source : sources) {
        // Grids keep the order of the sources, so later sources draw over earlier ones.
        if (source != nullptr && source->kind() == ChipSource::kDrawnKind) {
            grids.push_back(readSource(*source));
        }
    }
    // A different number of grids means the cells cannot be paired, so every block is forgotten.
    if (grids.size() != grids_.size()) {
        forgetAll();
    } else {
        for (std::size_t g = 0; g < grids.size(); ++g) {
            const ChipGrid& before = grids_[g];
            const ChipGrid& after = grids[g];
            for (int z = 0; z < kLayers; ++z) {
                for (int y = 0; y < height_; ++y) {
                    for (int x = 0; x < width_; ++x) {
                        const std::size_t at = cell(x, y, z);
                        if (before.chips[at] == after.chips[at] &&
                            before.attributes[at] == after.attributes[at]) {
                            continue;
                        }
                        // Both the old and the new square are forgotten, because a chip may have
                        // moved, grown or shrunk.
                        if (before.chips[at] >= 0) {
                            forgetChipArea(x, y, before.attributes[at]);
                        }
                        if (after.chips[at] >= 0) {
                            forgetChipArea(x, y, after.attributes[at]);
                        }
                    }
                }
            }
        }
    }
    grids_ = std::move(grids);
    // Any update makes the next drawMap redraw the whole frame.
    framed_ = false;
}

// Map tile x is picture tile x + 1 because of the margin. With tile 48 and a chip of extent 1 at
// (3, 5), the square runs from (144, 240) to (240, 336). With 192-pixel blocks, that touches
// blocks (0, 1) and (1, 1).
void MapRenderer::forgetChipArea(int x, int y, int attribute) {
    // The chip's square in picture pixels, cut to the picture.
    const int left = std::max(0, (x - attribute + 1) * tile_);
    const int top = std::max(0, (y - attribute + 1) * tile_);
    const int right = std::min(pictureWidth(), (x + 2) * tile_);
    const int bottom = std::min(pictureHeight(), (y + 2) * tile_);
    if (left >= right || top >= bottom) {
        return;
    }
    for (int by = top / blockPixels(); by <= (bottom - 1) / blockPixels(); ++by) {
        for (int bx = left / blockPixels(); bx <= (right - 1) / blockPixels(); ++bx) {
            forgetBlock(blocks_[static_cast<std::size_t>(by * blocksAcross() + bx)]);
        }
    }
}

void MapRenderer::forgetBlock(Block& block) {
    for (QImage& picture : block.pictures) {
        if (!picture.isNull()) {
            cachedBytes_ -= static_cast<std::size_t>(picture.sizeInBytes());
            picture = QImage();
        }
    }
    block.state = BlockState::Unknown;
    block.moving = QRegion();
}

void MapRenderer::forgetAll() {
    framed_ = false;
    blocks_.clear();
    cachedBytes_ = 0;
    // A zero-sized map leaves blocks_ empty, which makes pictureRect empty.
    if (width_ > 0 && height_ > 0) {
        blocks_.resize(static_cast<std::size_t>(blocksAcross()) *
                       static_cast<std::size_t>(blocksDown()));
    }
}

int MapRenderer::takeBlocksDrawn() {
    const int drawn = blocksDrawn_;
    blocksDrawn_ = 0;
    return drawn;
}

const QImage& MapRenderer::blockPicture(int bx, int by, int phase) {
    Block& block = blocks_[static_cast<std::size_t>(by * blocksAcross() + bx)];
    // A still block looks the same in every phase, so it keeps a single picture in slot 0.
    const int slot = block.state == BlockState::Still ? 0 : phase;
    if (block.state != BlockState::Unknown && !block.pictures[slot].isNull()) {
        block.lastShown[slot] = frameCount_;
        return block.pictures[slot];
    }
    const int left = bx * blockPixels();
    const int top = by * blockPixels();
    // Blocks in the last column and row are cut at the picture's edge. With pictureWidth 1000 and
    // 192-pixel blocks, the sixth column is only 40 pixels wide.
    QImage picture(std::min(blockPixels(), pictureWidth() - left),
                   std::min(blockPixels(), pictureHeight() - top), QImage::Format_RGB32);
    picture.fill(kBlack);
    QRegion moving = drawBlock(picture, bx, by, phase);
    ++blocksDrawn_;
    const bool animated = !moving.isEmpty();
    const int keptSlot = animated ? phase : 0;
    // A block found still drops any phase pictures left from when it was animated. An animated
    // block keeps the other phases it already has.
    if (!animated) {
        forgetBlock(block);
    }
    block.state = animated ? BlockState::Animated : BlockState::Still;
    block.moving = std::move(moving);
    cachedBytes_ += static_cast<std::size_t>(picture.sizeInBytes());
    block.pictures[keptSlot] = std::move(picture);
    block.lastShown[keptSlot] = frameCount_;
    return block.pictures[keptSlot];
}

QRegion MapRenderer::drawBlock(QImage& picture, int bx, int by, int phase) const {
    QRegion moving;
    for (const ChipGrid& grid : grids_) {
        // Each grid is drawn in full before the next, so later sources cover earlier ones.
        drawGrid(picture, grid, bx * blockPixels(), by * blockPixels(), phase, moving);
    }
    return moving;
}

void MapRenderer::drawGrid(QImage& picture, const ChipGrid& grid, int left, int top, int phase,
                           QRegion& moving) const {
    // Tiles whose chips can reach the block: from the block's own first tile (the picture's
    // tile 0 is map tile -1) to its last plus the largest extent.
    const int firstX = std::max(0, left / tile_ - 1);
    const int firstY = std::max(0, top / tile_ - 1);
    const int lastX =
        std::min(width_ - 1, (left + picture.width() - 1) / tile_ - 1 + grid.maxAttribute);
    const int lastY =
        std::min(height_ - 1, (top + picture.height() - 1) / tile_ - 1 + grid.maxAttribute);
    const QImage& mapChip = mapChip_;
    const QImage& motionChip = motionChip_;
    // Rows, then columns, then layers: later rows draw over earlier ones, and higher layers draw
    // over lower ones within a tile.
    for (int y = firstY; y <= lastY; ++y) {
        for (int x = firstX; x <= lastX; ++x) {
            for (int z = 0; z < kLayers; ++z) {
                const std::size_t at = cell(x, y, z);
                const int chip = grid.chips[at];
                if (chip < 0) {
                    continue;
                }
                const int a = grid.attributes[at];
                const int side = (a + 1) * tile_;
                // The chip's bottom-right tile covers (x, y); it spreads `a` tiles up and left.
                const int dx = (x - a + 1) * tile_ - left;
                const int dy = (y - a + 1) * tile_ - top;
                if (dx >= picture.width() || dy >= picture.height() || dx + side <= 0 ||
                    dy + side <= 0) {
                    continue;
                }
                if (chip < kMotionBase) {
                    // The source square ends at the chip's own sheet cell and reaches a tiles up
                    // and left. With chip 18, a = 1 and tile 48, it is the 96-pixel square at (48,
                    // 0).
                    copyMasked(picture, dx, dy, mapChip, (chip % kSheetColumns - a) * tile_,
                               (chip / kSheetColumns - a) * tile_, side, side);
                } else {
                    const int m = chip - kMotionBase;
                    if (!motionChip.isNull()) {
                        moving += QRect(left + dx, top + dy, side, side) &
                                  QRect(left, top, picture.width(), picture.height());
                    }
                    // Each phase is one tile row further down in the motion sheet.
                    copyMasked(picture, dx, dy, motionChip, (m % kSheetColumns - a) * tile_,
                               (m / kSheetColumns - a + phase) * tile_, side, side);
                }
            }
        }
    }
}

QRegion MapRenderer::drawMap(QImage& frame, int viewX, int viewY, int phase) {
    // The count moves on even for a null frame, so the stamps from the previous call no longer
    // protect pictures.
    ++frameCount_;
    if (frame.isNull()) {
        return {};
    }
    const QPoint origin = frameOrigin(viewX, viewY);
    QRegion changed;
    if (framed_ && frame.size() == framedSize_ && origin == framedOrigin_) {
        changed = drawMoving(frame, origin, phase);
    } else {
        drawArea(frame, viewX, viewY, frame.rect(), phase);
        changed = frame.rect();
        framed_ = true;
        framedSize_ = frame.size();
        framedOrigin_ = origin;
    }
    framedPhase_ = phase;
    // Eviction runs after drawing, so every picture this frame used is stamped and kept.
    keepWithinLimit();
    return changed;
}

QRegion MapRenderer::drawMoving(QImage& frame, QPoint origin, int phase) {
    const QRect shown = QRect(origin, frame.size()) & pictureRect();
    QRegion changed;
    if (shown.isEmpty()) {
        return changed;
    }
    for (int by = shown.top() / blockPixels(); by <= shown.bottom() / blockPixels(); ++by) {
        for (int bx = shown.left() / blockPixels(); bx <= shown.right() / blockPixels(); ++bx) {
            Block& block = blocks_[static_cast<std::size_t>(by * blocksAcross() + bx)];
            const bool known = block.state != BlockState::Unknown;
            // Skipped here are still blocks and animated ones whose phase has not changed.
            if (known && (block.state == BlockState::Still || phase == framedPhase_)) {
                // The frame shows it already; keep its picture as one on screen.
                const int slot = block.state == BlockState::Still ? 0 : phase;
                if (!block.pictures[slot].isNull()) {
                    block.lastShown[slot] = frameCount_;
                }
                continue;
            }
            const QImage& picture = blockPicture(bx, by, phase);
            // A block drawn anew from nothing is copied whole; a known one only where it moves.
            const QRegion parts =
                known ? block.moving
                      : QRegion(QRect(QPoint(bx, by) * blockPixels(), picture.size()));
            for (const QRect& part : parts) {
                changed += copyBlockPart(frame, origin, bx, by, picture, part);
            }
        }
    }
    return changed;
}

void MapRenderer::drawArea(QImage& frame, int viewX, int viewY, const QRect& area, int phase) {
    const QPoint origin = frameOrigin(viewX, viewY);
    const QRect target = area & frame.rect();
    if (target.isEmpty()) {
        return;
    }
    // Black around the part of the picture that the blocks cover.
    const QRect covered = pictureRect().translated(-origin) & target;
    for (const QRect& part : QRegion(target) - QRegion(covered)) {
        fillRect(frame, part.x(), part.y(), part.width(), part.height(), kBlack);
    }
    if (covered.isEmpty()) {
        return;
    }
    const QRect inPicture = covered.translated(origin);
    // part is the whole visible picture area, and copyBlockPart cuts it down to each block.
    for (int by = inPicture.top() / blockPixels(); by <= inPicture.bottom() / blockPixels(); ++by) {
        for (int bx = inPicture.left() / blockPixels(); bx <= inPicture.right() / blockPixels();
             ++bx) {
            copyBlockPart(frame, origin, bx, by, blockPicture(bx, by, phase), inPicture);
        }
    }
}

QRect MapRenderer::copyBlockPart(QImage& frame, QPoint origin, int bx, int by,
                                 const QImage& picture, const QRect& part) const {
    const QPoint blockOrigin = QPoint(bx, by) * blockPixels();
    const QRect inFrame =
        (QRect(blockOrigin, picture.size()) & part).translated(-origin) & frame.rect();
    if (inFrame.isEmpty()) {
        return {};
    }
    // With origin (48, 48), block (1, 0) of 192 pixels and frame point (10, 0), the copy starts at
    // (58, 48) inside the block.
    const QPoint from = inFrame.topLeft() + origin - blockOrigin;
    copyOpaque(frame, inFrame.x(), inFrame.y(), picture, from.x(), from.y(), inFrame.width(),
               inFrame.height());
    return inFrame;
}

void MapRenderer::keepWithinLimit() {
    // Each pass scans every slot and drops the single least recently shown picture.
    while (cachedBytes_ + sheetBytes_ > cacheLimit_) {
        Block* oldest = nullptr;
        int oldestSlot = 0;
        for (Block& block : blocks_) {
            for (int slot = 0; slot < kPhases; ++slot) {
                // Pictures shown in this frame stay, even beyond the limit.
                if (!block.pictures[slot].isNull() && block.lastShown[slot] != frameCount_ &&
                    (oldest == nullptr || block.lastShown[slot] < oldest->lastShown[oldestSlot])) {
                    oldest = &block;
                    oldestSlot = slot;
                }
            }
        }
        // Only pictures shown this frame remain, so the limit may be exceeded.
        if (oldest == nullptr) {
            return;
        }
        cachedBytes_ -= static_cast<std::size_t>(oldest->pictures[oldestSlot].sizeInBytes());
        oldest->pictures[oldestSlot] = QImage();
        // A still block that loses its only picture must be drawn again. An animated block stays
        // Animated and redraws just the emptied phase when it is next needed.
        if (oldest->state == BlockState::Still) {
            oldest->state = BlockState::Unknown;
        }
    }
}

void MapRenderer::drawMarker(QImage& frame, int viewX, int viewY, int x, int y, int code) const {
    const QImage& sheet = mapChip_;
    if (code < 0 || sheet.isNull()) {
        return;
    }
    const long long sourceY = static_cast<long long>(code / kSheetColumns) * tile_;
    if (sourceY >= sheet.height()) {
        return;
    }
    // Map tile x lies at (x + 1) * tile in the picture and the frame starts at (viewX + 1) * tile,
    // so the marker goes at (x - viewX) * tile in the frame.
    copyMasked(frame, (x - viewX) * tile_, (y - viewY) * tile_, sheet, code % kSheetColumns * tile_,
               static_cast<int>(sourceY), tile_, tile_);
}

}  // namespace vellmora
