/*
 * Lists the player firm's loans and lets the user take a new loan or repay the selected one,
 * alongside the credit rating, current rate and cash. Each row stores a sort key that encodes the
 * loan's slot, so a selection maps back to a slot without a separate table. After every borrow or
 * repay, the list, the status and the button states are rebuilt from the game in that order. The
 * buttons read the selection of the freshly filled list.
 */
#include "dialogs/borrowing_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "app/framework/money_text.h"
#include "dialogs/dialog_texts.h"
#include "game/credit_rating.h"
#include "game/finance.h"
#include "game/firm.h"
#include "game/firm_policy.h"
#include "game/game.h"
#include "game/loan_book.h"
#include "resources/string_table.h"

namespace vellmora {
namespace {

constexpr int kSortKeyRole = Qt::UserRole;

// Column widths of the design in its own units, widened to hold the heading at any font.
int columnWidth(const QFontMetrics& metrics, int designWidth, const QString& heading) {
    // Example: design width 80 at an average character width of 9 gives 120; a heading 100 wide
    // needs 100 + 27 = 127, so 127 is used.
    const int fromDesign = designWidth * metrics.averageCharWidth() / 6;
    return std::max(fromDesign,
                    metrics.horizontalAdvance(heading) + 3 * metrics.averageCharWidth());
}

}  // namespace

BorrowingDialog::BorrowingDialog(Game& game, QWidget* parent) : Dialog(parent), game_(&game) {
    setWindowTitle(loadString(358));
}

bool BorrowingDialog::onInitDialog() {
    using namespace borrowing_ids;
    auto* layout = new QVBoxLayout(this);

    list_ = new QTreeWidget(this);
    setControlId(list_, kList);
    list_->setRootIsDecorated(false);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setUniformRowHeights(true);
    const QStringList headings = {loadString(129), loadString(130), loadString(131)};
    list_->setHeaderLabels(headings);
    const QFontMetrics metrics = list_->fontMetrics();
    const std::array<int, 3> designWidths = {80, 120, 80};
    int total = 0;
    for (int column = 0; column < 3; ++column) {
        const int width =
            columnWidth(metrics, designWidths[static_cast<std::size_t>(column)], headings[column]);
        list_->setColumnWidth(column, width);
        total += width;
        list_->headerItem()->setTextAlignment(column, column == 0
                                                          ? Qt::AlignLeft | Qt::AlignVCenter
                                                          : Qt::AlignRight | Qt::AlignVCenter);
    }
    list_->setMinimumWidth(total + 2 * metrics.averageCharWidth() + 24);
    list_->setMinimumHeight(metrics.height() * 10);
    connect(list_, &QTreeWidget::itemSelectionChanged, this, [this] { updateButtons(); });
    // A double click first makes the clicked row current, so repaySelected acts on that loan
    // rather than on an earlier selection.
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int) {
        list_->setCurrentItem(item);
        repaySelected();
    });
    layout->addWidget(list_);

    auto* lower = new QHBoxLayout;
    auto* figures = new QGridLayout;
    figures->addWidget(captionLabel(loadString(359), this), 0, 0);
    status_ = figureLabel(this);
    setControlId(status_, kStatus);
    // Reserves the width of a long negative amount, so the column holds any figure without
    // resizing.
    status_->setMinimumWidth(metrics.horizontalAdvance(QStringLiteral("-999,999,999,999")));
    figures->addWidget(status_, 0, 1);
    figures->setHorizontalSpacing(metrics.averageCharWidth() * 3);
    lower->addLayout(figures);
    lower->addStretch(1);

    auto* buttons = new QVBoxLayout;
    borrow_ = new QPushButton(loadString(360), this);
    bindCommand(borrow_, kBorrow);
    repay_ = new QPushButton(loadString(361), this);
    bindCommand(repay_, kRepay);
    auto* close = new QPushButton(loadString(362), this);
    bindCommand(close, kIdClose);
    close->setDefault(true);
    // Auto-default is off for all three buttons, so Enter presses only Close, the default button,
    // and not whichever button has focus.
    for (QPushButton* button : {borrow_, repay_, close}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    close->setDefault(true);
    lower->addLayout(buttons);
    layout->addLayout(lower);

    fillList();
    showStatus();
    updateButtons();
    roomyButtons(this);
    return true;
}

bool BorrowingDialog::onCommand(int id, int) {
    switch (id) {
        // The result of borrow is ignored; the refresh shows whatever the game now holds.
        case borrowing_ids::kBorrow:
            (void)game_->borrow();
            fillList();
            showStatus();
            updateButtons();
            return true;
        case borrowing_ids::kRepay:
            repaySelected();
            return true;
        default:
            return closeOn128(id);
    }
}

void BorrowingDialog::repaySelected() {
    const int slot = selectedLoan();
    if (slot < 0) {
        return;
    }
    (void)game_->repay(slot);
    fillList();
    showStatus();
    updateButtons();
}

void BorrowingDialog::fillList() {
    list_->clear();
    const Firm* firm = game_->player();
    // Without a player firm the list stays empty, and so does the selection.
    if (firm == nullptr) {
        return;
    }
    const LoanBook& loans = firm->finance().loans();
    struct Row {
        long long key;
        int slot;
    };
    std::vector<Row> rows;
    for (int slot = 0; slot < loans.slotCount(); ++slot) {
        if (loans.slotUsed(slot)) {
            // The key is month borrowed × slot count + slot. With 10 slots, slot 3 borrowed in
            // month 5 gives 53. Rows therefore sort by month and then by slot, and the remainder
            // gives the slot back.
            rows.push_back(
                {static_cast<long long>(loans.monthBorrowed(slot)) * loans.slotCount() + slot,
                 slot});
        }
    }
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.key < b.key; });
    for (const Row& row : rows) {
        const int due = loans.monthDue(row.slot);
        auto* item = new QTreeWidgetItem(list_);
        // The due value's last two decimal digits and the rest are passed as two separate values
        // to string 128.
        item->setText(0, formatString(128, due / 100, due % 100));
        item->setText(1, moneyText(loans.amount(row.slot)));
        item->setText(2, QString::asprintf("%.2f%%", loans.annualRate(row.slot) * 100.0));
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        // The key is kept on column 0 under kSortKeyRole, where selectedLoan, listedLoans and
        // selectLoan read it back.
        item->setData(0, kSortKeyRole, row.key);
    }
}

void BorrowingDialog::showStatus() {
    const Firm* firm = game_->player();
    if (firm == nullptr) {
        status_->clear();
        return;
    }
    const int difficulty = firm->policy().difficulty();
    // The rating is clamped into 0..kNoCreditRating; at kNoCreditRating a dash is shown instead of
    // the rate.
    const int rating = std::clamp(firm->finance().rating(difficulty), 0, kNoCreditRating);
    const QString rate =
        rating == kNoCreditRating
            ? QStringLiteral("-")
            : QString::asprintf("%.2f%%", firm->finance().currentRate(difficulty) * 100.0);
    // One label holds three lines: the rating name, the rate and the cash.
    status_->setText(ratingName(rating) + "\n" + rate + "\n" + moneyText(firm->cash()));
}

void BorrowingDialog::updateButtons() {
    const Firm* firm = game_->player();
    borrow_->setEnabled(firm != nullptr && firm->canBorrow());
    const int slot = selectedLoan();
    // Repay needs a firm, a selected row and the firm's consent for that slot; with no selection,
    // selectedLoan gives -1.
    repay_->setEnabled(firm != nullptr && slot >= 0 && firm->canRepay(slot));
}

int BorrowingDialog::selectedLoan() const {
    // Returns -1 before the list exists or when nothing is selected; otherwise the slot is the
    // remainder of the first selected row's key.
    const QList<QTreeWidgetItem*> selected =
        list_ != nullptr ? list_->selectedItems() : QList<QTreeWidgetItem*>();
    if (selected.isEmpty()) {
        return -1;
    }
    return static_cast<int>(selected.front()->data(0, kSortKeyRole).toLongLong() %
                            LoanBook::kSlotCount);
}

// Slots in displayed order, that is by month borrowed and then by slot.
std::vector<int> BorrowingDialog::listedLoans() const {
    std::vector<int> listed;
    for (int row = 0; row < list_->topLevelItemCount(); ++row) {
        listed.push_back(static_cast<int>(
            list_->topLevelItem(row)->data(0, kSortKeyRole).toLongLong() % LoanBook::kSlotCount));
    }
    return listed;
}

// Selects the row of the given slot and returns true, or returns false when that slot has no row.
bool BorrowingDialog::selectLoan(int slot) {
    for (int row = 0; row < list_->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = list_->topLevelItem(row);
        if (item->data(0, kSortKeyRole).toLongLong() % LoanBook::kSlotCount == slot) {
            list_->setCurrentItem(item);
            item->setSelected(true);
            return true;
        }
    }
    return false;
}

}  // namespace vellmora
