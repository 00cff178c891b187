/*
 * Rescales chip sheets and opaque pictures to the map's drawn size. Whole multiples use nearest
 * neighbour. Other chip sizes are smoothed in premultiplied form and then have their alpha cut to
 * 0 or 255, so every pixel stays either a hole or solid.
 */
#include "app/chip_scaling.h"

#include <cmath>

namespace vellmora {
namespace {

// Alpha threshold after smooth scaling: 128 to 255 becomes opaque, 0 to 127 becomes a hole.
constexpr int kOpaqueFrom = 128;

}  // namespace

QImage scaleChipSheet(const QImage& sheet, int cellPixels, int tilePixels) {
    // Invalid sizes, a null sheet or an unchanged cell size return the input unchanged.
    if (sheet.isNull() || cellPixels <= 0 || tilePixels <= 0 || tilePixels == cellPixels) {
        return sheet;
    }
    // The product is taken in long long so it cannot overflow int. For example, a 512-pixel sheet
    // with 16-pixel cells drawn at 24 gives 512 * 24 / 16 = 768.
    const int width =
        static_cast<int>(static_cast<long long>(sheet.width()) * tilePixels / cellPixels);
    const int height =
        static_cast<int>(static_cast<long long>(sheet.height()) * tilePixels / cellPixels);
    if (width <= 0 || height <= 0) {
        return {};
    }
    // A whole multiple such as 16 to 32 keeps hard edges, and its alpha is already 0 or 255.
    if (tilePixels % cellPixels == 0) {
        return sheet.scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation)
            .convertToFormat(QImage::Format_ARGB32);
    }
    // Filtering in premultiplied form keeps the colour of the transparent holes out of the
    // edges around them.
    QImage scaled = sheet.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                        .scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                        .convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < scaled.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(scaled.scanLine(y));
        for (int x = 0; x < scaled.width(); ++x) {
            // Alpha 200 keeps its colour bits and becomes 255. Alpha 100 becomes 0.
            line[x] = qAlpha(line[x]) >= kOpaqueFrom ? (line[x] | 0xFF000000u) : 0u;
        }
    }
    return scaled;
}

QImage scalePicture(const QImage& picture, double factor) {
    if (picture.isNull() || factor <= 0.0 || factor == 1.0) {
        return picture;
    }
    // Sizes are rounded: 101 pixels at 1.5 gives 151.5, which rounds to 152.
    const int width = static_cast<int>(std::lround(picture.width() * factor));
    const int height = static_cast<int>(std::lround(picture.height() * factor));
    // 2.0 counts as whole and uses nearest neighbour; 1.5 is smoothed.
    const bool whole = factor == std::floor(factor);
    return picture
        .scaled(width, height, Qt::IgnoreAspectRatio,
                whole ? Qt::FastTransformation : Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

}  // namespace vellmora
