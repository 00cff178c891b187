/*
 * Shows one shop of one firm: its number and tile, a column of ratings, score and customers, and a
 * column of money figures ending in their result. Everything is built in onInitDialog from the
 * shop's newest history values, and the dialog ends at once with -1 when the firm or shop cannot
 * be found. Each column is a single label whose lines are separated by blank lines.
 */
#include "dialogs/shop_info_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>

#include "app/framework/money_text.h"
#include "dialogs/dialog_texts.h"
#include "game/firm.h"
#include "game/game.h"
#include "game/shop.h"
#include "game/shop_list.h"
#include "resources/string_table.h"

namespace vellmora {
namespace {

constexpr int kShopNumberString = 111;
// The history index passed to history() for every figure shown.
constexpr int kNewest = -1;
// Order of the money lines. Sales comes first and every other series is subtracted from it.
constexpr std::array<ShopSeries, 6> kMoneySeries = {
    ShopSeries::Sales,    ShopSeries::Ingredients,   ShopSeries::Labour,
    ShopSeries::Training, ShopSeries::RentEquipment, ShopSeries::GeneralAdministration};

}  // namespace

ShopInfoDialog::ShopInfoDialog(const Game& game, int firmIndex, int shop, QWidget* parent)
    : Dialog(parent), game_(&game), firmIndex_(firmIndex), shop_(shop) {
    setWindowTitle(loadString(398));
}

bool ShopInfoDialog::onInitDialog() {
    using namespace shop_ids;
    const Firm* firm = game_->firm(firmIndex_);
    const Shop* shop = firm != nullptr ? firm->shops().shop(shop_) : nullptr;
    // Ends before any control is built, so no half-filled dialog is shown.
    if (shop == nullptr) {
        return endDialog(-1);
    }
    const QFontMetrics metrics = fontMetrics();
    auto* layout = new QVBoxLayout(this);

    auto* heading = new QHBoxLayout;
    auto* number = figureLabel(this, true);
    setControlId(number, kNumber);
    // Shop numbers are shown counting from 1: stored number 0 shows as shop 1.
    number->setText(formatString(kShopNumberString, shop->number() + 1));
    auto* tile = figureLabel(this, true);
    setControlId(tile, kTile);
    tile->setText(QString::asprintf("(%d,%d)", shop->x(), shop->y()));
    heading->addWidget(number);
    heading->addWidget(tile);
    heading->addStretch(1);
    layout->addLayout(heading);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(metrics.averageCharWidth() * 3);
    grid->addWidget(captionLabel(loadString(399), this), 0, 0);
    auto* ratings = figureLabel(this);
    setControlId(ratings, kRatings);
    ratings->setMinimumWidth(metrics.horizontalAdvance(QStringLiteral("9,999,999")));
    auto value = [shop](ShopSeries series) { return shop->history(series, kNewest); };
    // Four values separated by blank lines, then two blank lines before customers, to line up with
    // the captions. Score is integer-divided by 10000: 1,234,567 shows as 123.
    ratings->setText(QString::asprintf("%lld\n\n%lld\n\n%lld\n\n%lld\n\n\n%lld",
                                       static_cast<long long>(value(ShopSeries::PriceRating)),
                                       static_cast<long long>(value(ShopSeries::TasteRating)),
                                       static_cast<long long>(value(ShopSeries::ServiceRating)),
                                       static_cast<long long>(value(ShopSeries::Score) / 10000),
                                       static_cast<long long>(value(ShopSeries::Customers))));
    grid->addWidget(ratings, 0, 1);
    // Column 2 stays empty as the gap between the two caption and value pairs.
    grid->setColumnMinimumWidth(2, metrics.averageCharWidth() * 4);
    grid->addWidget(captionLabel(loadString(400), this), 0, 3);
    auto* amounts = figureLabel(this);
    setControlId(amounts, kAmounts);
    amounts->setMinimumWidth(metrics.horizontalAdvance(QStringLiteral("-999,999,999,999")));
    // Sales 1000, ingredients 300, labour 200, training 0, rent 100 and administration 50 give six
    // lines plus a result of 350.
    QStringList lines;
    Money result = value(ShopSeries::Sales);
    for (ShopSeries series : kMoneySeries) {
        lines << moneyText(value(series));
        if (series != ShopSeries::Sales) {
            result -= value(series);
        }
    }
    lines << moneyText(result);
    amounts->setText(lines.join(QStringLiteral("\n\n")));
    grid->addWidget(amounts, 0, 4);
    layout->addLayout(grid);

    addButtonRow(layout, QStringLiteral("OK"), kOkButton);
    roomyButtons(this);
    return true;
}

bool ShopInfoDialog::onCommand(int id, int) {
    return closeOn128(id);
}

}  // namespace vellmora
