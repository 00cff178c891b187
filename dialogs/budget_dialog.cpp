/*
 * Lets the user set each budget item's level on a five-position slider while the firm's projected
 * amounts, chances, research and ratings update live. Each slider move writes the level into the
 * firm's policy as a preview and refreshes the projection. finish, and the destructor as a
 * fallback, put back the levels read at construction, and the chosen levels are read afterwards
 * through level(). projection_ is filled item by item and by the fixed lines, and the result line
 * sums it, so the result must be shown after both.
 */
#include "dialogs/budget_dialog.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "app/framework/message_box.h"
#include "app/framework/money_text.h"
#include "dialogs/borrowing_dialog.h"
#include "dialogs/dialog_texts.h"
#include "game/budget.h"
#include "game/finance.h"
#include "game/firm.h"
#include "game/firm_policy.h"
#include "game/game.h"
#include "resources/string_table.h"

namespace vellmora {
namespace {

// String ids of the items' names.
constexpr std::array<int, kBudgetSliders> kItemNames = {416, 417, 418, 419, 420};
constexpr int kLowestLevel = 0;
constexpr int kHighestLevel = 4;

QFrame* separator(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

}  // namespace

BudgetDialog::BudgetDialog(Game& game, int firmIndex, QWidget* parent)
    : Dialog(parent), game_(&game), firm_(game.firm(firmIndex)) {
    setWindowTitle(loadString(173));
    for (int item = 0; item < kBudgetSliders; ++item) {
        // Without a firm each level starts at 2, the middle of the 0..4 range; onInitDialog then
        // closes the dialog with -1.
        const int level = firm_ != nullptr ? firm_->policy().budgetLevel(item) : 2;
        initial_[static_cast<std::size_t>(item)] = level;
        working_[static_cast<std::size_t>(item)] = level;
    }
}

BudgetDialog::~BudgetDialog() {
    // Covers a dialog torn down without finish; after finish, previewing_ is false and this does
    // nothing.
    endPreview();
}

int BudgetDialog::level(int item) const {
    // Gives -1 for an item outside the range; after the dialog ends, this is the level the user
    // chose.
    return item >= 0 && item < kBudgetSliders ? working_[static_cast<std::size_t>(item)] : -1;
}

bool BudgetDialog::onInitDialog() {
    using namespace budget_ids;
    if (firm_ == nullptr) {
        // Every show function and handler dereferences firm_, so a missing firm ends the dialog
        // with -1 before any widget exists.
        return endDialog(-1);
    }
    const QFontMetrics metrics = fontMetrics();
    const int amountWidth = metrics.horizontalAdvance(QStringLiteral("-999,999,999,999"));

    auto* layout = new QHBoxLayout(this);
    auto* lines = new QGridLayout;
    lines->setHorizontalSpacing(metrics.averageCharWidth() * 2);
    auto* scale = new QLabel(loadString(363), this);
    scale->setAlignment(Qt::AlignCenter);
    lines->addWidget(scale, 0, 1);
    auto* heading = new QLabel(loadString(364), this);
    heading->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    lines->addWidget(heading, 0, 3);
    for (int item = 0; item < kBudgetSliders; ++item) {
        const auto i = static_cast<std::size_t>(item);
        const int row = item + 1;
        lines->addWidget(new QLabel(loadString(kItemNames[i]), this), row, 0);
        auto* slider = new QSlider(Qt::Horizontal, this);
        slider->setRange(kLowestLevel, kHighestLevel);
        slider->setTickInterval(1);
        slider->setTickPosition(QSlider::TicksBelow);
        slider->setPageStep(1);
        slider->setSingleStep(1);
        slider->setMinimumWidth(metrics.averageCharWidth() * 22);
        slider->setValue(initial_[i]);
        bindSlider(slider, kSliders[i]);
        sliders_[i] = slider;
        lines->addWidget(slider, row, 1);
        auto* help = new QPushButton(QStringLiteral("?"), this);
        help->setAutoDefault(false);
        help->setFixedWidth(std::max(help->sizeHint().height(), metrics.averageCharWidth() * 4));
        bindCommand(help, kHelp[i]);
        lines->addWidget(help, row, 2);
        itemAmounts_[i] = figureLabel(this);
        itemAmounts_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        itemAmounts_[i]->setMinimumWidth(amountWidth);
        setControlId(itemAmounts_[i], kItemAmounts[i]);
        lines->addWidget(itemAmounts_[i], row, 3);
    }
    // Grid rows: row 0 holds the headings and rows 1..kBudgetSliders the items, followed by a
    // separator, four fixed lines, a second separator, the result and a stretch row.
    lines->addWidget(separator(this), kBudgetSliders + 1, 0, 1, 4);

    auto fixedLine = [this, lines](int row, const QString& caption, int id) {
        lines->addWidget(new QLabel(caption, this), row, 0);
        QLabel* amount = figureLabel(this);
        amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setControlId(amount, id);
        lines->addWidget(amount, row, 3);
        return amount;
    };
    const int first = kBudgetSliders + 2;
    interestPaid_ = fixedLine(first, loadString(365), kInterestPaid);
    auto* borrowing = new QPushButton(loadString(366), this);
    borrowing->setAutoDefault(false);
    bindCommand(borrowing, kBorrowing);
    // The Borrowing button shares the interest row, spanning the slider and help columns.
    lines->addWidget(borrowing, first, 1, 1, 2, Qt::AlignRight);
    rent_ = fixedLine(first + 1, loadString(367), kRent);
    administration_ = fixedLine(first + 2, loadString(368), kAdministration);
    interestReceived_ = fixedLine(first + 3, loadString(369), kInterestReceived);
    lines->addWidget(separator(this), first + 4, 0, 1, 4);
    result_ = fixedLine(first + 5, loadString(370), kOrdinaryResult);
    QFont bold = result_->font();
    bold.setBold(true);
    result_->setFont(bold);
    lines->setRowStretch(first + 6, 1);
    layout->addLayout(lines);

    auto* side = new QVBoxLayout;
    auto* figures = new QGridLayout;
    figures->setHorizontalSpacing(metrics.averageCharWidth() * 3);
    figures->setVerticalSpacing(metrics.height());
    auto sideBlock = [this, figures](int row, const QString& caption, int id) {
        figures->addWidget(captionLabel(caption, this), row, 0);
        QLabel* figure = figureLabel(this);
        setControlId(figure, id);
        figures->addWidget(figure, row, 1);
        return figure;
    };
    ratings_ = sideBlock(0, loadString(371), kRatings);
    chances_ = sideBlock(1, loadString(372), kChances);
    research_ = sideBlock(2, loadString(373), kResearch);
    research_->setMinimumWidth(metrics.horizontalAdvance(QStringLiteral("99999/99999")));
    side->addLayout(figures);
    side->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    bindCommand(ok, kOkButton);
    ok->setDefault(true);
    auto* cancel = new QPushButton(loadString(374), this);
    cancel->setAutoDefault(false);
    bindCommand(cancel, kCancel);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    side->addLayout(buttons);
    layout->addSpacing(metrics.averageCharWidth() * 2);
    layout->addLayout(side);

    // Items come first, then the fixed lines, because showResult sums projection_, which both of
    // them fill.
    for (int item = 0; item < kBudgetSliders; ++item) {
        showItem(item);
    }
    showFixedLines();
    showResult();
    showChances();
    showResearch();
    showRatings();
    roomyButtons(this);
    return true;
}

bool BudgetDialog::onHScroll(int id, int position) {
    for (int item = 0; item < kBudgetSliders; ++item) {
        const auto i = static_cast<std::size_t>(item);
        if (id != budget_ids::kSliders[i]) {
            continue;
        }
        working_[i] = position;
        // Only a return of 0 marks a preview; other returns still update working_ and the display.
        if (firm_->policy().setBudgetLevel(item, position) == 0) {
            previewing_ = true;
        }
        showItem(item);
        showChances();
        showResult();
        // Only the research item changes the research text, so the other items skip it.
        if (item == kBudgetResearch) {
            showResearch();
        }
        showRatings();
        return true;
    }
    return false;
}

bool BudgetDialog::onCommand(int id, int) {
    using namespace budget_ids;
    for (int item = 0; item < kBudgetSliders; ++item) {
        if (id == kHelp[static_cast<std::size_t>(item)]) {
            // Help string ids follow kFirstHelpString in item order: item 2 shows kFirstHelpString
            // + 2.
            showMessage(this, loadString(kFirstHelpString + item), MessageIcon::Information,
                        QStringLiteral("advice"));
            return true;
        }
    }
    switch (id) {
        case kBorrowing: {
            // The nested modal dialog may borrow or repay, so the fixed lines and result are
            // projected again afterwards; item amounts and ratings are left as they were.
            BorrowingDialog borrowing(*game_, this);
            (void)borrowing.doModal(this);
            showFixedLines();
            showResult();
            return true;
        }
        case kOkButton:
            // 0 is the OK result and -1 the cancel result, which the window's close also uses.
            finish(0);
            return true;
        case kCancel:
            finish(-1);
            return true;
        default:
            return false;
    }
}

bool BudgetDialog::onClose() {
    finish(-1);
    return true;
}

void BudgetDialog::finish(int result) {
    // The preview is undone before the dialog ends, on OK as well as on cancel, so the firm's
    // policy returns to its initial levels; working_ is then re-read from the sliders.
    endPreview();
    for (int item = 0; item < kBudgetSliders; ++item) {
        const auto i = static_cast<std::size_t>(item);
        working_[i] = sliders_[i]->value();
    }
    endDialog(result);
}

void BudgetDialog::endPreview() {
    // previewing_ makes this run once per preview, so a later destructor call does not reset the
    // levels again.
    if (!previewing_ || firm_ == nullptr) {
        return;
    }
    // Every item is reset, not just those that were moved, using the levels read at construction.
    for (int item = 0; item < kBudgetSliders; ++item) {
        (void)firm_->policy().setBudgetLevel(item, initial_[static_cast<std::size_t>(item)]);
    }
    previewing_ = false;
}

void BudgetDialog::showItem(int item) {
    const auto i = static_cast<std::size_t>(item);
    // Projects from the working level rather than the policy, so the amount follows the slider
    // even when setBudgetLevel did not return 0.
    projection_.items[i] =
        projectItem(firm_->policy(), firm_->finance(), firm_->shops(), item, working_[i]);
    itemAmounts_[i]->setText(moneyText(projection_.items[i]));
}

void BudgetDialog::showFixedLines() {
    projectFixedLines(firm_->policy(), firm_->finance(), firm_->shops(), projection_);
    interestPaid_->setText(moneyText(projection_.interestPaid));
    rent_->setText(moneyText(projection_.rent));
    administration_->setText(moneyText(projection_.administration));
    interestReceived_->setText(moneyText(projection_.interestReceived));
}

void BudgetDialog::showResult() {
    // Only as current as the last showItem and showFixedLines calls.
    result_->setText(moneyText(projection_.ordinaryResult()));
}

void BudgetDialog::showRatings() {
    const FirmPolicy& policy = firm_->policy();
    // The three ratings on separate lines, then an empty line and the overall rating.
    ratings_->setText(QStringLiteral("%1\n%2\n%3\n\n%4")
                          .arg(policy.rating(0))
                          .arg(policy.rating(1))
                          .arg(policy.rating(2))
                          .arg(overallRating(policy)));
}

void BudgetDialog::showChances() {
    const FirmPolicy& policy = firm_->policy();
    // The text begins with an empty line, then two percentages to three decimals; for example, a
    // chance of 0.0125 shows as 1.250%.
    chances_->setText(QString::asprintf("\n%.3f%%\n%.3f%%", policy.poisoningChance() * 100.0,
                                        policy.overworkChance() * 100.0));
}

void BudgetDialog::showResearch() {
    research_->setText(researchText(firm_->policy()));
}

}  // namespace vellmora
