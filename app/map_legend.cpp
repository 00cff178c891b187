/*
 * Builds and paints a small legend widget for the map's display modes. showMode fills title_ and
 * steps_ from the game and the mode. Each step pairs a chip cut from the sheet with a label taken
 * from the string table. fitToContents then sizes the widget and places it at the parent's
 * lower-left corner, and paintEvent draws the same layout line by line. The widget lets mouse
 * events pass through to the map and hides itself whenever there is nothing to show.
 */
#include "app/map_legend.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "app/chip_pictures.h"
#include "app/command_ids.h"
#include "app/event_text.h"
#include "data/building_table.h"
#include "game/firm.h"
#include "game/game.h"
#include "game/overlay_ids.h"
#include "game/town_map.h"
#include "resources/string_table.h"

namespace vellmora {
namespace {

// The chip sheet is read at its unscaled cell size, with 16 cells in each row.
constexpr int kSheetTile = 48;
constexpr int kSheetColumns = 16;
constexpr int kSwatch = 20;
constexpr int kPadding = 6;
constexpr int kGap = 4;

}  // namespace

MapLegend::MapLegend(const QImage& sheet, QWidget* parent) : QWidget(parent), sheet_(sheet) {
    // Clicks and wheel events reach the map beneath the legend; the widget stays hidden until
    // showMode finds steps.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

// The building's chip code picks the cell: row code / 16, column code % 16. For code 37, that is
// row 2, column 5, so the copy is the 48 x 48 square at (240, 96). A null image comes back when
// there is no map, the building is unknown, the sheet is empty, the code is negative or the row
// lies below the sheet.
QImage MapLegend::chipPicture(const Game& game, int buildingId) const {
    const TownMap* map = game.map();
    const BuildingDef* def = map != nullptr ? map->buildings().find(buildingId) : nullptr;
    if (def == nullptr || sheet_.isNull()) {
        return QImage();
    }
    const int code = chipCodeOf(*def);
    const long long top = static_cast<long long>(code / kSheetColumns) * kSheetTile;
    if (code < 0 || top + kSheetTile > sheet_.height()) {
        return QImage();
    }
    return sheet_.copy(code % kSheetColumns * kSheetTile, static_cast<int>(top), kSheetTile,
                       kSheetTile);
}

void MapLegend::showMode(const Game& game, int mode) {
    // Both lists are cleared first, so a hidden legend never keeps steps from an earlier mode.
    steps_.clear();
    title_.clear();
    const int preferenceFirm = command::preferenceFirmOf(mode);
    if (game.mapName().empty() || game.map() == nullptr) {
        hide();
        return;
    }
    if (mode == command::kViewCustomers) {
        title_ = loadString(244);
        for (int band = 0; band < kCustomerBandCount; ++band) {
            // The first band's lower bound is raised from 0 to 1. With 10 per band, band 0 gets
            // bounds 1 and 9 and band 1 gets 10 and 19. The last band has only a lower bound
            // (string 248).
            const int low = std::max(1, band * kCustomersPerBand);
            const QString label = band + 1 < kCustomerBandCount
                                      ? formatString(247, low, (band + 1) * kCustomersPerBand - 1)
                                      : formatString(248, low);
            steps_.push_back(
                {chipPicture(game, kCustomerBandIds[static_cast<std::size_t>(band)]), label});
        }
    } else if (mode == command::kViewCatchment) {
        title_ = loadString(245);
        for (int slot = 0; slot < kOverlayFirmSlots; ++slot) {
            const Firm* firm = game.firm(slot);
            // Only firms that are present and not withdrawn get a row. With none, the legend hides
            // below.
            if (firm != nullptr && !firm->withdrawn()) {
                steps_.push_back({chipPicture(game, kCatchmentIds[static_cast<std::size_t>(slot)]),
                                  companyName(game, slot)});
            }
        }
    } else if (preferenceFirm >= 0) {
        // The UTF-8 bytes are kept in a local so the pointer stays valid for the formatString
        // call.
        const QByteArray name = companyName(game, preferenceFirm).toUtf8();
        title_ = formatString(246, name.constData());
        for (int step = 1; step <= kPreferenceSteps; ++step) {
            // With 20 per step, the rows read 1 to 20, 21 to 40 and so on. The last row is
            // open-ended.
            const int low = (step - 1) * kPreferencePerStep + 1;
            const QString label = step < kPreferenceSteps
                                      ? formatString(249, low, step * kPreferencePerStep)
                                      : formatString(250, low);
            steps_.push_back({chipPicture(game, preferenceOverlayId(preferenceFirm, step)), label});
        }
    }
    // This covers the normal view, unknown modes and a catchment view with no active firm.
    if (steps_.empty()) {
        hide();
        return;
    }
    fitToContents();
    show();
    // raise keeps the legend above the map widget it shares a parent with.
    raise();
    update();
}

// This must match paintEvent's layout. With a font height of 16 and three steps, line = 24 and
// height = 16 + 4 + 72 = 92, so the widget is 104 pixels tall and sits kPadding above the parent's
// bottom. Without a parent, the clamp puts it at the top.
void MapLegend::fitToContents() {
    const QFontMetrics metrics(font());
    int width = metrics.horizontalAdvance(title_);
    for (const LegendStep& step : steps_) {
        width = std::max(width, kSwatch + kGap + metrics.horizontalAdvance(step.label));
    }
    const int line = std::max(kSwatch, metrics.height()) + kGap;
    const int height = metrics.height() + kGap + line * static_cast<int>(steps_.size());
    const QWidget* area = parentWidget();
    const int bottom = area != nullptr ? area->height() : height + 2 * kPadding;
    resize(width + 2 * kPadding, height + 2 * kPadding);
    move(kPadding, std::max(0, bottom - this->height() - kPadding));
}

void MapLegend::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The translucent white lets the map show faintly through the legend.
    painter.fillRect(rect(), QColor(255, 255, 255, 220));
    painter.setPen(QColor(96, 96, 96));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setPen(Qt::black);
    const QFontMetrics metrics(font());
    int y = kPadding;
    painter.drawText(kPadding, y + metrics.ascent(), title_);
    y += metrics.height() + kGap;
    const int line = std::max(kSwatch, metrics.height());
    for (const LegendStep& step : steps_) {
        // The swatch is centred in a row whose height is the larger of the swatch and the text.
        const QRect swatch(kPadding, y + (line - kSwatch) / 2, kSwatch, kSwatch);
        painter.fillRect(swatch, QColor(0x6a, 0x9a, 0x4a));  // the ground the overlay lies on
        if (!step.picture.isNull()) {
            painter.drawImage(swatch, step.picture);
        }
        painter.setPen(QColor(64, 64, 64));
        painter.drawRect(swatch.adjusted(0, 0, -1, -1));
        painter.setPen(Qt::black);
        // The baseline is set so the text sits roughly centred against the swatch.
        painter.drawText(kPadding + kSwatch + kGap, y + (line + metrics.ascent()) / 2 - 1,
                         step.label);
        y += line + kGap;
    }
}

}  // namespace vellmora
