/*
 * Base class for dialogs that show one company at a time. makeCompanyTabs creates the tab bar and
 * keeps it, and finishCompanyDialog needs that bar, so it must be called afterwards. It selects
 * the first tab and routes every tab change to the subclass's fillCompany, using the slot stored
 * in the tab.
 */
#include "dialogs/company_tabs_dialog.h"

#include <QBoxLayout>
#include <QTabBar>
#include <QVariant>
#include <algorithm>

#include "dialogs/dialog_texts.h"
#include "game/game.h"
#include "resources/string_table.h"

namespace vellmora {

CompanyTabsDialog::CompanyTabsDialog(const Game& game, int firstTab, QWidget* parent)
    : Dialog(parent), game_(&game), firstTab_(firstTab) {}

QTabBar* CompanyTabsDialog::makeCompanyTabs(QWidget* parent, int id) {
    companies_ = companyTabBar(*game_, parent);
    setControlId(companies_, id);
    return companies_;
}

void CompanyTabsDialog::finishCompanyDialog(QBoxLayout* layout, int closeId) {
    addButtonRow(layout, loadString(362), closeId);
    // companyTab gives -1 when firstTab_ has no tab, so the first tab is used instead.
    const int first = std::max(0, companyTab(*companies_, firstTab_));
    // The tab is selected before the connect below, so no fill runs here; the explicit call then
    // fills once.
    companies_->setCurrentIndex(first);
    connect(companies_, &QTabBar::currentChanged, this,
            [this](int tab) { fillCompany(companies_->tabData(tab).toInt()); });
    fillCompany(companies_->tabData(first).toInt());
    roomyButtons(this);
}

void CompanyTabsDialog::showCompany(int slot) {
    if (companies_ == nullptr) {
        return;
    }
    const int tab = companyTab(*companies_, slot);
    if (tab < 0) {
        return;  // not a company of this game
    }
    // Setting the tab that is already shown emits nothing, so that case fills directly.
    if (companies_->currentIndex() != tab) {
        companies_->setCurrentIndex(tab);  // shows the company through currentChanged
        return;
    }
    fillCompany(slot);
}

}  // namespace vellmora
