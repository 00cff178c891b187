/*
 * A widget with a company filter over a list of every message in the game's event log. showLog
 * rebuilds the filter from the firms present and keeps the chosen company when it can. refill
 * rebuilds the list, taking each run of equal dates from the end of the log first. The month and
 * text of each row are also stored as item data for texts and months.
 */
#include "app/message_log.h"

#include <QComboBox>
#include <QListWidget>
#include <QVBoxLayout>

#include "app/event_text.h"
#include "game/firm.h"
#include "game/game.h"
#include "resources/string_table.h"

namespace vellmora {
namespace {

// Each row shows the month and the company over the message; the parts are kept apart too.
constexpr int kMonthRole = Qt::UserRole;
// Kept apart so that texts and months need not split the displayed string.
constexpr int kTextRole = Qt::UserRole + 1;

}  // namespace

MessageLog::MessageLog(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    filter_ = new QComboBox(this);
    // Item data -1 stands for every company.
    filter_->addItem(loadString(219), -1);
    list_ = new QListWidget(this);
    list_->setWordWrap(true);
    list_->setAlternatingRowColors(true);
    layout->addWidget(filter_);
    layout->addWidget(list_, 1);
    // Any change of the filter, by the user or by setCompanyFilter, rebuilds the list.
    connect(filter_, &QComboBox::currentIndexChanged, this, [this](int) { refill(); });
}

void MessageLog::showLog(const Game& game) {
    game_ = &game;
    const int chosen = companyFilter();
    // The choice is read before the combo is cleared. Signals are blocked so that clearing and
    // adding do not refill the list each time; one refill follows at the end. A company no longer
    // listed falls back to row 0, every company.
    const QSignalBlocker quiet(filter_);
    filter_->clear();
    filter_->addItem(loadString(219), -1);
    for (int slot = 0; slot < kFirmSlots; ++slot) {
        const Firm* firm = game.firm(slot);
        // Only firms that exist and are not absent are offered.
        if (firm != nullptr && !firm->absent()) {
            filter_->addItem(companyName(game, slot), slot);
        }
    }
    const int index = filter_->findData(chosen);
    filter_->setCurrentIndex(index >= 0 ? index : 0);
    refill();
}

void MessageLog::setCompanyFilter(int slot) {
    const int index = filter_->findData(slot);
    filter_->setCurrentIndex(index >= 0 ? index : 0);
}

int MessageLog::companyFilter() const {
    // currentIndex is -1 only while the combo is empty.
    return filter_->currentIndex() >= 0 ? filter_->currentData().toInt() : -1;
}

void MessageLog::refill() {
    list_->clear();
    if (game_ == nullptr) {
        return;
    }
    const int only = companyFilter();
    const std::vector<MonthEvent>& events = game_->eventLog().events();
    // Newest month first; within a month the messages keep the order they were told in.
    std::size_t end = events.size();
    // Walks groups of equal dates from the end: dates [A, A, B, B, B] give rows 2, 3 and 4 in log
    // order, then rows 0 and 1.
    while (end > 0) {
        std::size_t begin = end - 1;
        while (begin > 0 && events[begin - 1].date == events[end - 1].date) {
            --begin;
        }
        for (std::size_t i = begin; i < end; ++i) {
            const MonthEvent& event = events[i];
            // With a filter, other firms' rows are skipped; the grouping by date is unchanged.
            if (only >= 0 && event.firm != only) {
                continue;
            }
            const QString month = monthName(event.date);
            const QString text = messageText(*game_, event);
            auto* row =
                new QListWidgetItem(month + loadString(354) + companyName(*game_, event.firm) +
                                        QStringLiteral("\n") + text,
                                    list_);
            row->setData(kMonthRole, month);
            row->setData(kTextRole, text);
        }
        end = begin;
    }
}

QStringList MessageLog::texts() const {
    QStringList result;
    for (int row = 0; row < list_->count(); ++row) {
        result.push_back(list_->item(row)->data(kTextRole).toString());
    }
    return result;
}

QStringList MessageLog::months() const {
    QStringList result;
    for (int row = 0; row < list_->count(); ++row) {
        result.push_back(list_->item(row)->data(kMonthRole).toString());
    }
    return result;
}

}  // namespace vellmora
