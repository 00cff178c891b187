/*
 * Turns the two chip sheets into ARGB32 images whose transparent-key pixels are cleared, and lays
 * the title picture over black. load() fills the three fields in order. Each loader writes one
 * line to standard error and returns a null image when its file fails, so the matching field is
 * left empty. The English title replaces the default one only when the interface is English and
 * that file exists.
 */
#include "app/chip_pictures.h"

#include <QFileInfo>
#include <QPainter>
#include <QString>
#include <cstdio>

#include "data/chip_bitmap.h"
#include "data/program_folder.h"
#include "resources/language.h"

namespace vellmora {

// An empty bitmap, or an image Qt cannot allocate, gives a null QImage, which callers treat as
// nothing to draw.
QImage chipImage(const ChipBitmap& bitmap) {
    if (bitmap.empty()) {
        return {};
    }
    QImage image(bitmap.width, bitmap.height, QImage::Format_ARGB32);
    if (image.isNull()) {
        return {};
    }
    for (int y = 0; y < bitmap.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < bitmap.width; ++x) {
            const QRgb colour = bitmap.colourAt(x, y);
            // The key colour becomes 0, which is alpha 0. Any other colour is forced to alpha 255:
            // 0x336699 becomes 0xFF336699, and 0xFF00FF becomes fully transparent.
            line[x] = colour == ChipPictures::kTransparentKey ? 0u : (0xFF000000u | colour);
        }
    }
    return image;
}

namespace {

QImage loadSheet(const std::string& folder, const char* name) {
    const std::string path = joinPath(folder, name);
    ChipBitmap bitmap;
    const int result = loadChipBitmap(path, bitmap);
    if (result != kChipBitmapOk) {
        std::fprintf(stderr, "vellmora: %s %s (%d); its map pictures are not drawn\n", path.c_str(),
                     chipBitmapResultText(result), result);
        return {};
    }
    return chipImage(bitmap);
}

QImage loadTitle(const std::string& folder) {
    std::string path = joinPath(folder, ChipPictures::kTitleFile);
    // The default title path stays in use for Japanese, and also for English when the English file
    // is absent.
    if (interfaceLanguage() == Language::English) {
        const std::string english = joinPath(folder, ChipPictures::kEnglishTitleFile);
        if (QFileInfo::exists(QString::fromStdString(english))) {
            path = english;
        }
    }
    const QImage picture(QString::fromStdString(path));
    if (picture.isNull()) {
        std::fprintf(stderr, "vellmora: %s cannot be read; the title stays black\n", path.c_str());
        return {};
    }
    // Drawing the loaded picture onto a black RGB32 image flattens any alpha it has, so its
    // transparent parts show black.
    QImage title(picture.size(), QImage::Format_RGB32);
    title.fill(Qt::black);
    QPainter painter(&title);
    painter.drawImage(0, 0, picture);
    return title;
}

}  // namespace

void ChipPictures::load(const std::string& folder) {
    mapChip = loadSheet(folder, kMapChipFile);
    motionChip = loadSheet(folder, kMotionChipFile);
    title = loadTitle(folder);
}

}  // namespace vellmora
