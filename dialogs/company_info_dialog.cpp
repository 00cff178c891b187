/*
 * Shows one company's name, ratings, research, shop count and money figures, one company at a
 * time, chosen from a tab bar. onInitDialog lays out pairs of caption and figure labels and passes
 * the layout to finishCompanyDialog. That call wires the tabs so that each tab change calls
 * fillCompany with the slot stored in the tab. fillCompany reads the firm, its policy, its
 * settlement and its controller from the game and writes every figure label, or clears them all
 * when the slot holds no firm.
 */
#include "dialogs/company_info_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include "app/framework/money_text.h"
#include "data/text_encoding.h"
#include "dialogs/dialog_texts.h"
#include "game/controller_table.h"
#include "game/finance.h"
#include "game/firm.h"
#include "game/firm_controller.h"
#include "game/firm_policy.h"
#include "game/game.h"
#include "game/settlement.h"
#include "resources/string_table.h"

namespace vellmora {
namespace {

constexpr int kFirstTitleString = 158;  // 158-162 by difficulty
constexpr int kPresidentString = 164;
constexpr int kComputerTitle = 159;

}  // namespace

CompanyInfoDialog::CompanyInfoDialog(const Game& game, int firstTab, QWidget* parent)
    : CompanyTabsDialog(game, firstTab, parent) {
    setWindowTitle(loadString(176));
}

bool CompanyInfoDialog::onInitDialog() {
    using namespace company_ids;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(makeCompanyTabs(this, kCompanies));

    auto* grid = new QGridLayout;
    const QFontMetrics metrics = fontMetrics();
    grid->setHorizontalSpacing(metrics.averageCharWidth() * 3);
    grid->setVerticalSpacing(metrics.height());
    // Puts the caption in `column` and its figure label in the next column, spanning `span`
    // columns, and gives the figure its control id so that fillCompany can find it again.
    auto addBlock = [this, grid](int row, int column, const QString& caption, int id, bool left,
                                 int span = 1) {
        grid->addWidget(captionLabel(caption, this), row, column);
        QLabel* figure = figureLabel(this, left);
        setControlId(figure, id);
        grid->addWidget(figure, row, column + 1, 1, span);
        return figure;
    };
    // The name block spans columns 1 to 4, across the empty gap column and the right-hand blocks
    // below it.
    QLabel* names = addBlock(0, 0, loadString(375), kNames, true, 4);
    // Room for 24 full-width characters, so a long name does not widen the dialog when the tab
    // changes.
    names->setMinimumWidth(metrics.horizontalAdvance(QString(24, QChar(0x3042))));
    addBlock(1, 0, loadString(376), kRatings, false);
    addBlock(1, 3, loadString(373), kResearch, false)
        ->setMinimumWidth(metrics.horizontalAdvance(QStringLiteral("99999/99999")));
    addBlock(2, 0, loadString(213), kShops, false);
    addBlock(2, 3, loadString(377), kFigures, false)
        ->setMinimumWidth(metrics.horizontalAdvance(QStringLiteral("-999,999,999,999")));
    // Column 2 stays empty in every row and keeps the left and right blocks apart.
    grid->setColumnMinimumWidth(2, metrics.averageCharWidth() * 4);
    layout->addLayout(grid);
    layout->addStretch(1);

    finishCompanyDialog(layout, kClose);
    return true;
}

void CompanyInfoDialog::fillCompany(int index) {
    using namespace company_ids;
    const Firm* firm = game_->firm(index);
    if (firm == nullptr) {
        for (int id : {kNames, kRatings, kResearch, kShops, kFigures}) {
            control<QLabel>(id)->clear();
        }
        return;
    }
    const FirmPolicy& policy = firm->policy();
    // Only slot 0 gets a title by difficulty; for example, difficulty 2 gives string 160. Every
    // other slot uses kComputerTitle.
    const int titleId = index == 0 ? kFirstTitleString + policy.difficulty() : kComputerTitle;
    // With no controller table, or no controller for the slot, the president name is left empty.
    const FirmController* controller =
        game_->controllers() != nullptr ? game_->controllers()->controller(index) : nullptr;
    // formatString takes C strings, so both texts are held as UTF-8 byte arrays that live until
    // the call.
    const QByteArray title = loadString(titleId).toUtf8();
    const QByteArray president =
        controller != nullptr ? dataText(controller->name()).toUtf8() : QByteArray();
    control<QLabel>(kNames)->setText(
        dataText(firm->name()) + "\n" +
        formatString(kPresidentString, title.constData(), president.constData()));
    // The leading newline and the blank line put each number on the line of the caption beside it;
    // the last figure is the overall rating.
    control<QLabel>(kRatings)->setText(QStringLiteral("\n%1\n%2\n%3\n\n%4")
                                           .arg(policy.rating(0))
                                           .arg(policy.rating(1))
                                           .arg(policy.rating(2))
                                           .arg(overallRating(policy)));
    control<QLabel>(kResearch)->setText(researchText(policy));
    control<QLabel>(kShops)->setText(QString::number(firm->shopCount()));
    const Settlement& settlement = firm->settlement();
    // Cash and capital, then a blank line, then the sales and result report values, both read with
    // argument 1.
    control<QLabel>(kFigures)->setText(
        "\n" + moneyText(firm->cash()) + "\n" + moneyText(firm->balance(account::kCapital)) +
        "\n\n" + moneyText(settlement.reportValue(account::kSales, 1)) + "\n" +
        moneyText(settlement.reportValue(account::kResult, 1)));
}

bool CompanyInfoDialog::onCommand(int id, int) {
    return closeOn128(id);
}

}  // namespace vellmora
