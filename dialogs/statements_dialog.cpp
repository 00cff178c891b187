/*
 * Shows a chosen firm's statements on one page and a FirmTrendView on another. The statements page
 * has company tabs above two blocks, balance sheet and profit and loss, and each block holds two
 * sides. A side is a titles label beside an amounts label, listing the ledger accounts of
 * statementSides. fillCompany takes the ledger snapshot at the calendar's current date and writes
 * one line per account code into each side's labels.
 */
#include "dialogs/statements_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <vector>

#include "app/framework/money_text.h"
#include "dialogs/dialog_texts.h"
#include "dialogs/firm_trend_view.h"
#include "game/calendar.h"
#include "game/finance.h"
#include "game/firm.h"
#include "game/game.h"
#include "game/ledger.h"
#include "resources/string_table.h"

namespace vellmora {
namespace {

// titlesId and amountsId are the control ids of the side's label pair. profitAndLoss picks which
// half of the snapshot supplies its amounts.
struct StatementSide {
    int titlesId;
    int amountsId;
    std::vector<int> codes;
    bool profitAndLoss;
};

// Order matters: makeBlock takes sides 0 and 1 for the balance sheet and sides 2 and 3 for profit
// and loss.
const std::vector<StatementSide>& statementSides() {
    using namespace statements_ids;
    // Account codes looked up in the ledger, listed in the order their lines appear.
    static const std::vector<StatementSide> sides = {
        {kAssetTitles, kAssetAmounts, {1101, 1151}, false},
        {kClaimTitles, kClaimAmounts, {2101, 3101, 3102}, false},
        {kIncomeTitles, kIncomeAmounts, {4101, 5201}, true},
        {kCostTitles,
         kCostAmounts,
         {5101, 5102, 5103, 5151, 5301, 5302, 5303, 5501, 5502, 5599, 9101},
         true},
    };
    return sides;
}

}  // namespace

StatementsDialog::StatementsDialog(const Game& game, int firstTab, QWidget* parent)
    : CompanyTabsDialog(game, firstTab, parent) {
    setWindowTitle(loadString(401));
}

bool StatementsDialog::onInitDialog() {
    using namespace statements_ids;
    auto* layout = new QVBoxLayout(this);
    pages_ = new QTabWidget(this);
    layout->addWidget(pages_);

    auto* statements = new QWidget(pages_);
    auto* statementsLayout = new QVBoxLayout(statements);
    statementsLayout->addWidget(makeCompanyTabs(statements, kCompanies));

    // Width of the widest amount expected, used by every amounts label.
    const int amountWidth = fontMetrics().horizontalAdvance(QStringLiteral("-999,999,999,999"));
    // The same columns in both blocks, so that their sides line up; the longest title with a
    // little room, as a label's text may reach a pixel past its advance.
    const int titleWidth =
        fontMetrics().horizontalAdvance(loadString(402)) + fontMetrics().averageCharWidth() / 2;
    // Lays out one block as side 0 in grid columns 0 and 1 and side 1 in columns 3 and 4. Column 2
    // is the gap and column 5 takes the rest.
    auto makeBlock = [this, statements, amountWidth, titleWidth](int id, const QString& title,
                                                                 int firstSide) {
        auto* box = new QGroupBox(title, statements);
        setControlId(box, id);
        auto* grid = new QGridLayout(box);
        grid->setHorizontalSpacing(fontMetrics().averageCharWidth() * 3);
        for (int side = 0; side < 2; ++side) {
            const StatementSide& sideIds =
                statementSides()[static_cast<std::size_t>(firstSide + side)];
            QLabel* titles = figureLabel(box, true);
            titles->setMinimumWidth(titleWidth);
            setControlId(titles, sideIds.titlesId);
            QLabel* amounts = figureLabel(box);
            amounts->setMinimumWidth(amountWidth);
            setControlId(amounts, sideIds.amountsId);
            grid->addWidget(titles, 0, side * 3);
            grid->addWidget(amounts, 0, side * 3 + 1);
        }
        // Each side keeps its amounts beside their titles, however wide the dialog: the room
        // left goes between the sides and after the second one.
        grid->setColumnMinimumWidth(2, fontMetrics().averageCharWidth() * 6);
        grid->setColumnStretch(2, 1);
        grid->setColumnStretch(5, 1);
        return box;
    };
    statementsLayout->addWidget(makeBlock(kBalanceSheet, loadString(403), 0));
    statementsLayout->addWidget(makeBlock(kProfitAndLoss, loadString(404), 2));
    statementsLayout->addStretch(1);
    // Page 0 is the statements and page 1 the trend view; showPage uses these indexes.
    pages_->addTab(statements, loadString(401));
    pages_->addTab(new FirmTrendView(*game_, pages_), loadString(405));

    finishCompanyDialog(layout, kClose);
    return true;
}

// With no firm, ledger or snapshot every label gets empty text, clearing the previous firm's
// figures. Without a calendar the date used is 0.
void StatementsDialog::fillCompany(int index) {
    const Firm* firm = game_->firm(index);
    const Ledger* ledger = firm != nullptr ? &firm->finance().ledger() : nullptr;
    const int date = game_->calendar() != nullptr ? game_->calendar()->dateCode() : 0;
    const std::optional<Closing> snapshot =
        ledger != nullptr ? ledger->snapshot(0, date) : std::nullopt;
    for (const StatementSide& side : statementSides()) {
        QStringList titles;
        QStringList amounts;
        for (int code : side.codes) {
            // Without a snapshot the loop stops at the first code, leaving both lists empty.
            if (!snapshot) {
                break;
            }
            const BalanceSnapshot& from =
                side.profitAndLoss ? snapshot->profitAndLoss : snapshot->balanceSheet;
            // Titles and amounts get one line per code, in the same order, so each amount sits
            // beside its title.
            titles << dataText(ledger->title(code));
            amounts << moneyText(from.amount(code));
        }
        control<QLabel>(side.titlesId)->setText(titles.join('\n'));
        control<QLabel>(side.amountsId)->setText(amounts.join('\n'));
    }
}

// The index must be a page added in onInitDialog: 0 or 1.
void StatementsDialog::showPage(int page) {
    pages_->setCurrentIndex(page);
}

// Any other id returns false.
bool StatementsDialog::onCommand(int id, int) {
    if (id == statements_ids::kClose) {
        return endDialog(0);
    }
    return false;
}

}  // namespace vellmora
