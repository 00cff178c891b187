/*
 * Fills a report of the last played month for the player's firm. A heading, a table of this and
 * the previous month's figures, a table of each remaining firm's customers, share and shops, a
 * rating line and a list of the month's events are rebuilt by showMonth from the game. Events tied
 * to a tile keep its coordinates as item data, so that clicking one calls onTile_ with them. The
 * getters return the texts shown.
 */
#include "app/month_report.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/event_text.h"
#include "app/framework/money_text.h"
#include "dialogs/dialog_texts.h"
#include "game/finance.h"
#include "game/firm.h"
#include "game/firm_history.h"
#include "game/game.h"
#include "resources/string_table.h"

namespace vellmora {
namespace {

// Set only for events with a tile, so isValid tells those rows apart.
constexpr int kTileXRole = Qt::UserRole;
constexpr int kTileYRole = Qt::UserRole + 1;

// The text is HTML-escaped, since the labels show rich text; cells are right-aligned unless asked
// otherwise.
QString cell(const QString& text, bool right = true) {
    return QStringLiteral("<td align=\"%1\">%2</td>")
        .arg(right ? QStringLiteral("right") : QStringLiteral("left"), text.toHtmlEscaped());
}

QString headCell(const QString& text) {
    return QStringLiteral("<th align=\"right\">%1</th>").arg(text.toHtmlEscaped());
}

// Only a positive change gets a plus sign; zero and negative amounts are shown as moneyText gives
// them.
QString signedMoney(Money amount) {
    return amount > 0 ? QStringLiteral("+") + moneyText(amount) : moneyText(amount);
}

// One row: this month, last month and the change; last month blank before there was one.
QString figureRow(int label, Money now, const Money* before) {
    // Example: sales of 1200 now and 1000 before give the cells 1200, 1000 and +200.
    QString row = QStringLiteral("<tr>") + cell(loadString(label), false) + cell(moneyText(now));
    row += before != nullptr ? cell(moneyText(*before)) + cell(signedMoney(now - *before))
                             : cell(QString()) + cell(QString());
    return row + QStringLiteral("</tr>");
}

// The first history entry for the date, or null when the firm has none.
const FirmHistoryEntry* entryOf(const Firm& firm, std::int32_t date) {
    for (const FirmHistoryEntry& entry : firm.history().entries()) {
        if (entry.date == date) {
            return &entry;
        }
    }
    return nullptr;
}

QLabel* makeLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    return label;
}

}  // namespace

MonthReport::MonthReport(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    heading_ = makeLabel(this);
    figures_ = makeLabel(this);
    companies_ = makeLabel(this);
    rating_ = makeLabel(this);
    auto* eventsTitle = new QLabel(QStringLiteral("<b>%1</b>").arg(loadString(216)), this);
    events_ = new QListWidget(this);
    events_->setWordWrap(true);
    events_->setToolTip(loadString(239));
    for (QWidget* widget : {static_cast<QWidget*>(heading_), static_cast<QWidget*>(figures_),
                            static_cast<QWidget*>(companies_), static_cast<QWidget*>(rating_),
                            static_cast<QWidget*>(eventsTitle)}) {
        layout->addWidget(widget);
    }
    layout->addWidget(events_, 1);
    connect(events_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { eventClicked(item); });
}

void MonthReport::showMonth(const Game& game) {
    events_->clear();
    const std::int32_t date = game.lastPlayedDate();
    const Firm* player = game.player();
    // A date of 0 or no player firm means no month to report: the heading says so, the other
    // labels are cleared and the event list stays empty.
    if (date == 0 || player == nullptr) {
        heading_->setText(QStringLiteral("<b>%1</b>").arg(loadString(218).toHtmlEscaped()));
        figures_->clear();
        companies_->clear();
        rating_->clear();
        return;
    }
    heading_->setText(
        QStringLiteral("<b>%1</b>").arg(formatString(202, date / 100, date % 100).toHtmlEscaped()));

    const FirmHistoryEntry* now = entryOf(*player, date);
    const FirmHistory& history = player->history();
    const FirmHistoryEntry* before = nullptr;
    // The previous month is the entry just before this one in the history; the first entry has
    // none.
    if (now != nullptr && now != &history.entries().front()) {
        before = now - 1;
    }
    QString table = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"2\"><tr><th></th>") +
                    headCell(loadString(207)) + headCell(loadString(208)) +
                    headCell(loadString(209)) + QStringLiteral("</tr>");
    if (now != nullptr) {
        // Costs are derived, not stored: sales 5000 with a result of 1200 give costs of 3800.
        const Money costs = now->sales - now->result;
        // The 0 is never shown: without a previous entry figureRow gets null and leaves those
        // cells blank.
        const Money costsBefore = before != nullptr ? before->sales - before->result : 0;
        table += figureRow(203, now->sales, before != nullptr ? &before->sales : nullptr);
        table += figureRow(204, costs, before != nullptr ? &costsBefore : nullptr);
        table += figureRow(205, now->result, before != nullptr ? &before->result : nullptr);
        table += figureRow(206, now->cash, before != nullptr ? &before->cash : nullptr);
    }
    figures_->setText(table + QStringLiteral("</table>"));

    // The town total counts only firms that have not withdrawn, as the rows below do, so the
    // shares add up to about 100 %: 300 customers of 1200 show as 25.0%. With no customers every
    // share is 0.0 rather than a division by zero.
    std::int64_t townCustomers = 0;
    for (int slot = 0; slot < kFirmSlots; ++slot) {
        const Firm* firm = game.firm(slot);
        if (firm != nullptr && !firm->withdrawn()) {
            townCustomers += firm->customers();
        }
    }
    QString shares = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"2\"><tr>") +
                     QStringLiteral("<th align=\"left\">%1</th>").arg(loadString(210)) +
                     headCell(loadString(211)) + headCell(loadString(212)) +
                     headCell(loadString(213)) + QStringLiteral("</tr>");
    for (int slot = 0; slot < kFirmSlots; ++slot) {
        const Firm* firm = game.firm(slot);
        if (firm == nullptr || firm->withdrawn()) {
            continue;
        }
        const std::int64_t customers = firm->customers();
        const double share = townCustomers > 0 ? 100.0 * static_cast<double>(customers) /
                                                     static_cast<double>(townCustomers)
                                               : 0.0;
        shares += QStringLiteral("<tr>") + cell(companyName(game, slot), false) +
                  cell(moneyText(customers)) +
                  cell(QString::number(share, 'f', 1) + QStringLiteral("%")) +
                  cell(QString::number(firm->shopCount())) + QStringLiteral("</tr>");
    }
    companies_->setText(shares + QStringLiteral("</table>"));

    // A rating change of firm slot 0 goes into the rating line, so it is left out of the event
    // list.
    const std::vector<MonthEvent> month = game.monthEvents();
    const auto changed = std::find_if(month.begin(), month.end(), [](const MonthEvent& e) {
        return e.kind == MonthEventKind::RatingChanged && e.firm == 0;
    });
    const int current = player->finance().rating(player->difficulty());
    // formatString gets C strings from these byte arrays, which stay alive as named locals until
    // the call returns.
    const QByteArray currentName = ratingName(current).toUtf8();
    if (changed != month.end()) {
        const QByteArray from = ratingName(changed->from).toUtf8();
        const QByteArray to = ratingName(changed->to).toUtf8();
        rating_->setText(formatString(214, from.constData(), to.constData()).toHtmlEscaped());
    } else {
        rating_->setText(formatString(215, currentName.constData()).toHtmlEscaped());
    }

    for (const MonthEvent& event : month) {
        if (event.kind == MonthEventKind::RatingChanged && event.firm == 0) {
            continue;  // shown above
        }
        auto* item = new QListWidgetItem(eventSentence(game, event), events_);
        if (eventHasTile(event)) {
            item->setData(kTileXRole, event.x);
            item->setData(kTileYRole, event.y);
        }
    }
    // A placeholder row with no flags cannot be selected and carries no tile, so clicking it does
    // nothing.
    if (events_->count() == 0) {
        auto* item = new QListWidgetItem(loadString(217), events_);
        item->setFlags(Qt::NoItemFlags);
    }
}

void MonthReport::eventClicked(QListWidgetItem* item) {
    // Rows without a tile, and clicks while no onTile_ callback is set, are ignored.
    if (item == nullptr || !item->data(kTileXRole).isValid() || !onTile_) {
        return;
    }
    onTile_(item->data(kTileXRole).toInt(), item->data(kTileYRole).toInt());
}

QString MonthReport::heading() const {
    return heading_->text();
}
QString MonthReport::figures() const {
    return figures_->text();
}
QString MonthReport::companies() const {
    return companies_->text();
}
QString MonthReport::rating() const {
    return rating_->text();
}

QStringList MonthReport::events() const {
    QStringList texts;
    for (int row = 0; row < events_->count(); ++row) {
        texts.push_back(events_->item(row)->text());
    }
    return texts;
}

}  // namespace vellmora
