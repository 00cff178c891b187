// Chip sheets at the zoom's tile size: hard pixels at whole multiples, smooth in between, and no
// half-transparent or darkened pixels left around the transparent holes.
#include "app/chip_scaling.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace vellmora {
namespace {

constexpr int kCell = 48;
constexpr QRgb kColours[4] = {0xFFC04020u, 0xFF20A040u, 0xFF3050D0u, 0xFFE0E0E0u};

// Channels apart by at most the rounding of undoing premultiplied alpha.
bool nearlyEqual(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) <= 2 && std::abs(qGreen(a) - qGreen(b)) <= 2 &&
           std::abs(qBlue(a) - qBlue(b)) <= 2 && qAlpha(a) == qAlpha(b);
}

// Two by two cells of one colour each, with a transparent 12 x 12 hole in every cell.
QImage sheet() {
    QImage image(2 * kCell, 2 * kCell, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int cx = x % kCell;
            const int cy = y % kCell;
            const bool hole = cx >= 18 && cx < 30 && cy >= 18 && cy < 30;
            image.setPixel(x, y, hole ? 0u : kColours[(y / kCell) * 2 + x / kCell]);
        }
    }
    return image;
}

TEST(ChipScalingTest, KeepsEveryCellsColourAndCutsTransparencyToAllOrNothing) {
    const QImage source = sheet();
    for (int tile : {12, 24, 36, 72, 96, 144}) {
        const QImage scaled = scaleChipSheet(source, kCell, tile);
        ASSERT_EQ(scaled.size(), QSize(2 * tile, 2 * tile)) << tile;
        int holes = 0;
        for (int y = 0; y < scaled.height(); ++y) {
            for (int x = 0; x < scaled.width(); ++x) {
                const QRgb pixel = scaled.pixel(x, y);
                ASSERT_TRUE(qAlpha(pixel) == 0 || qAlpha(pixel) == 255) << tile;
                if (qAlpha(pixel) == 0) {
                    ++holes;
                    continue;
                }
                // Away from the borders between cells a pixel has its own cell's colour, also
                // next to the hole (no darkening from the transparent pixels' black).
                const int cx = x % tile;
                const int cy = y % tile;
                if (cx > 0 && cy > 0 && cx < tile - 1 && cy < tile - 1) {
                    ASSERT_TRUE(nearlyEqual(pixel, kColours[(y / tile) * 2 + x / tile]))
                        << tile << " at " << x << "," << y << ": " << std::hex << pixel;
                }
            }
        }
        // The holes keep about a sixteenth of each cell.
        const int expected = 4 * (tile / 4) * (tile / 4);
        EXPECT_NEAR(holes, expected, expected / 4 + 8) << tile;
    }
}

TEST(ChipScalingTest, RepeatsPixelsAtWholeMultiplesAndSharesTheSheetAtItsOwnSize) {
    const QImage source = sheet();
    EXPECT_EQ(scaleChipSheet(source, kCell, kCell).cacheKey(), source.cacheKey());
    for (int factor : {2, 3}) {
        const QImage scaled = scaleChipSheet(source, kCell, kCell * factor);
        for (int y = 0; y < scaled.height(); y += 5) {
            for (int x = 0; x < scaled.width(); x += 5) {
                ASSERT_EQ(scaled.pixel(x, y), source.pixel(x / factor, y / factor))
                    << factor << " at " << x << "," << y;
            }
        }
    }
    EXPECT_TRUE(scaleChipSheet(QImage(), kCell, 24).isNull());
}

}  // namespace
}  // namespace vellmora
