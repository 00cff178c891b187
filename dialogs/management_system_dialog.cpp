/*
 * Lets the player look at each management system and choose one to change to. The constructor
 * keeps the policy, the cash and the change cost. onInitDialog builds the labels and one radio
 * button per system, and showSystem refreshes the current state and the picked system's effects,
 * description and penalty each time a radio is picked. onCommand ends the dialog with the chosen
 * system, or with -1 when nothing changes. Only the policy's address is kept, so the policy must
 * outlive the dialog.
 */
#include "dialogs/management_system_dialog.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/framework/money_text.h"
#include "dialogs/dialog_texts.h"
#include "game/firm_policy.h"
#include "game/management_system.h"
#include "resources/string_table.h"

namespace vellmora {

ManagementSystemDialog::ManagementSystemDialog(const FirmPolicy& policy, long long cash,
                                               long long changeCost, QWidget* parent)
    : Dialog(parent),
      policy_(&policy),
      cash_(cash),
      changeCost_(changeCost),
      selected_(policy.currentSystem()) {
    setWindowTitle(loadString(381));
}

QString ManagementSystemDialog::effectsText(const FirmPolicy& policy, int system) {
    // Three signed rating points, a blank line, then six rates for items 1 to 6.
    QString text = QString::asprintf("%+d\n%+d\n%+d", policy.systemRatingPoints(0, system),
                                     policy.systemRatingPoints(1, system),
                                     policy.systemRatingPoints(2, system));
    text += "\n";
    for (int item = 1; item <= 6; ++item) {
        text +=
            QString::asprintf("\n%+d%%", static_cast<int>(policy.systemRate(item, system) * 100.0));
    }
    return text;
}

bool ManagementSystemDialog::onInitDialog() {
    using namespace system_ids;
    auto* layout = new QVBoxLayout(this);

    auto* state = new QGridLayout;
    state->addWidget(new QLabel(loadString(382), this), 0, 0);
    current_ = figureLabel(this, true);
    setControlId(current_, kCurrent);
    state->addWidget(current_, 0, 1);
    target_ = figureLabel(this, true);
    setControlId(target_, kTarget);
    state->addWidget(target_, 0, 2);
    state->addWidget(new QLabel(loadString(383), this), 1, 0);
    monthsLeft_ = figureLabel(this, true);
    setControlId(monthsLeft_, kMonthsLeft);
    state->addWidget(monthsLeft_, 1, 1);
    // The stretch in column 3 keeps the state labels packed to the left.
    state->setColumnStretch(3, 1);
    layout->addLayout(state);

    auto* body = new QHBoxLayout;
    auto* choices = new QGroupBox(this);
    auto* choiceLayout = new QVBoxLayout(choices);
    auto* group = new QButtonGroup(this);
    for (int system = 0; system < kManagementSystems; ++system) {
        auto* radio = new QRadioButton(loadString(systemNameString(system)), choices);
        // Each radio sends its own command id, which onCommand maps back to the system; the
        // group's ids are the system numbers.
        bindCommand(radio, kRadios[static_cast<std::size_t>(system)]);
        group->addButton(radio, system);
        choiceLayout->addWidget(radio);
    }
    choiceLayout->addStretch(1);
    body->addWidget(choices);

    auto* details = new QGridLayout;
    details->addWidget(captionLabel(loadString(384), this), 0, 0);
    effects_ = figureLabel(this);
    setControlId(effects_, kEffects);
    effects_->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("+1000%")));
    details->addWidget(effects_, 0, 1);
    details->addWidget(captionLabel(loadString(385), this), 1, 0);
    penalty_ = figureLabel(this);
    setControlId(penalty_, kOpeningPenalty);
    details->addWidget(penalty_, 1, 1, Qt::AlignBottom | Qt::AlignRight);
    details->setHorizontalSpacing(fontMetrics().averageCharWidth() * 3);
    details->setRowStretch(2, 1);
    body->addLayout(details);
    body->addSpacing(fontMetrics().averageCharWidth() * 3);

    description_ = figureLabel(this, true);
    setControlId(description_, kDescription);
    QStringList descriptions;
    // The descriptions run up to kSystemChanging, so the reserved height also fits the text shown
    // while a change is under way.
    for (int system = 0; system <= kSystemChanging; ++system) {
        descriptions << loadString(systemDescriptionString(system));
    }
    // The description frame is fixed at 18 full-width characters wide and made as tall as the
    // tallest description, so switching systems does not resize the dialog.
    reserveWrappedText(description_, fontMetrics().horizontalAdvance(QString(18, QChar(0x3042))),
                       descriptions);
    body->addWidget(description_, 1);
    layout->addLayout(body);

    auto* lower = new QHBoxLayout;
    lower->addWidget(captionLabel(loadString(386), this));
    auto* costAndCash = figureLabel(this);
    setControlId(costAndCash, kCostAndCash);
    // Cost and cash are written only once here; nothing in the dialog updates them.
    costAndCash->setText(moneyText(changeCost_) + "\n" + moneyText(cash_));
    lower->addWidget(costAndCash);
    lower->addStretch(1);
    change_ = new QPushButton(loadString(387), this);
    bindCommand(change_, kChange);
    auto* cancel = new QPushButton(loadString(374), this);
    bindCommand(cancel, kCancel);
    change_->setDefault(true);
    lower->addWidget(change_, 0, Qt::AlignBottom);
    lower->addWidget(cancel, 0, Qt::AlignBottom);
    layout->addLayout(lower);

    const int current = policy_->currentSystem();
    // Shows the current system first, including a current value that has no radio button.
    showSystem(current);
    // When the current system has no radio, none is checked and Change is disabled. Nothing in the
    // dialog enables it again, and the same holds when the cash is below the change cost.
    if (current >= 0 && current < kManagementSystems) {
        group->button(current)->setChecked(true);
    } else {
        change_->setEnabled(false);
    }
    if (cash_ < changeCost_) {
        change_->setEnabled(false);
    }
    roomyButtons(this);
    return true;
}

void ManagementSystemDialog::showSystem(int system) {
    const int current = policy_->currentSystem();
    // The current, target and months-left labels are refreshed from the policy on every call,
    // whatever system is picked.
    current_->setText(loadString(systemNameString(current)));
    if (current == kSystemChanging) {
        const QByteArray targetName =
            loadString(systemNameString(policy_->targetSystem())).toUtf8();
        // formatString takes a C string, so the target name is held as UTF-8 bytes for the call.
        target_->setText(formatString(kChangeTargetString, targetName.constData()));
        monthsLeft_->setText(QString::number(policy_->monthsLeft()));
    } else {
        target_->clear();
        monthsLeft_->setText(QStringLiteral("-"));
    }
    description_->setText(loadString(systemDescriptionString(system)));
    effects_->setText(effectsText(*policy_, system));
    // Only a value of exactly 1 shows Yes.
    penalty_->setText(policy_->systemDeteriorates(system) == 1 ? QStringLiteral("Yes")
                                                               : QStringLiteral("No"));
    // Remembered for the Change command.
    selected_ = system;
}

bool ManagementSystemDialog::onCommand(int id, int) {
    using namespace system_ids;
    for (int system = 0; system < kManagementSystems; ++system) {
        if (id == kRadios[static_cast<std::size_t>(system)]) {
            showSystem(system);
            return true;
        }
    }
    if (id == kChange) {
        // Picking the current system again counts as no change: the result is -1, the same as
        // Cancel or closing.
        return endDialog(selected_ != policy_->currentSystem() ? selected_ : -1);
    }
    if (id == kCancel) {
        return endDialog(-1);
    }
    // Ids this dialog does not know are left unhandled.
    return false;
}

bool ManagementSystemDialog::onClose() {
    return endDialog(-1);
}

}  // namespace vellmora
