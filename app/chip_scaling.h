// Chip sheets and pictures at the map's drawn tile size. Whole multiples of a cell keep the pixel
// art's hard edges (nearest neighbour); other sizes are filtered smoothly, and the transparency
// of the result is cut back to all or nothing so that masked copies stay as they are.
#pragma once

#include <QImage>

namespace vellmora {

// `sheet` (ARGB32 with fully transparent holes, cells of `cellPixels`) with every cell
// `tilePixels` wide and high. The sheet itself (shared, not copied) at the same size.
QImage scaleChipSheet(const QImage& sheet, int cellPixels, int tilePixels);

// An opaque picture scaled by `factor` (1: the picture itself): nearest neighbour for whole
// factors, smooth for others.
QImage scalePicture(const QImage& picture, double factor);

}  // namespace vellmora
