/*
 * Builds the window's menus from string-table texts and keeps one QAction per command id in a map.
 * Every action's triggered signal reaches the single onCommand callback with its id. The enable,
 * check and trigger helpers look the action up by id and do nothing, or return false, for an id
 * without one. buildMenus creates the music submenu, so it must run before addMusicEntry.
 */
#include "app/command_table.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "app/command_ids.h"
#include "app/menu_bar_style.h"
#include "app/zoom_steps.h"
#include "resources/string_table.h"

namespace vellmora {
namespace {

// The toolbar's tooltip text of a command, or 0 for commands that have none.
int tooltipString(int id) {
    // Toolbar commands map to string ids 167 to 184. Any other id gets 0, which add() reads as no
    // tooltip.
    switch (id) {
        case command::kNewGame:
            return 167;
        case command::kBuildSmall:
            return 168;
        case command::kBuildMedium:
            return 169;
        case command::kBuildLarge:
            return 170;
        case command::kCloseShop:
            return 171;
        case command::kManagementSystem:
            return 172;
        case command::kBudget:
            return 173;
        case command::kBorrowing:
            return 174;
        case command::kStatements:
            return 175;
        case command::kCompanyInfo:
            return 176;
        case command::kViewNormal:
            return 177;
        case command::kViewCustomers:
            return 178;
        case command::kViewCatchment:
            return 179;
        case command::kViewPreferencePlayer:
            return 180;
        case command::kViewPreferenceBlue:
            return 181;
        case command::kViewPreferenceGreen:
            return 182;
        case command::kViewPreferenceYellow:
            return 183;
        case command::kEndTurn:
            return 184;
        default:
            return 0;
    }
}

}  // namespace

// The table does not own `owner`. Actions are parented to it and are deleted with it, after which
// the stored pointers must not be used.
CommandTable::CommandTable(QObject* owner, std::function<void(int)> onCommand)
    : owner_(owner), onCommand_(std::move(onCommand)) {}

QAction* CommandTable::add(QMenu* menu, int id, const QString& text, bool checkable) {
    auto* action = new QAction(text, owner_);
    // The id is stored in the action's data so code that walks a menu, such as the music submenu,
    // can recover the command.
    action->setData(id);
    action->setCheckable(checkable);
    // Toolbar commands get the same text as tooltip and icon text, so a button shown as text reads
    // the same words.
    if (const int tip = tooltipString(id); tip != 0) {
        action->setToolTip(loadString(tip));
        action->setIconText(loadString(tip));
    }
    // The handler sets the check state itself: a check-group entry stays checked when chosen
    // again, as the toolbar's check groups do.
    QObject::connect(action, &QAction::triggered, owner_, [this, action, id] {
        if (action->isCheckable()) {
            // Qt flips a checkable action before emitting triggered. Flipping it back restores the
            // state from before the click, e.g. a checked build tool is still checked when
            // onCommand_ runs, and the handler decides the new state.
            action->setChecked(!action->isChecked());
        }
        onCommand_(id);
    });
    // Adding an id twice replaces the map entry. The earlier action stays in its menu but can no
    // longer be reached by id.
    actions_[id] = action;
    // With a null menu the action joins no menu; the caller places it.
    if (menu != nullptr) {
        menu->addAction(action);
    }
    return action;
}

void CommandTable::buildMenus(QMenuBar* bar) {
    using namespace command;
    // QWidget::setStyle does not take ownership, so the style is parented to the bar to be deleted
    // with it.
    auto* style = new MenuBarTextStyle();
    style->setParent(bar);
    bar->setStyle(style);
    QMenu* file = bar->addMenu(loadString(300));
    add(file, kNewGame, loadString(301), false);
    add(file, kOpenGame, loadString(302), false)->setShortcut(QKeySequence::Open);
    add(file, kSaveGame, loadString(303), false)->setShortcut(QKeySequence::Save);
    add(file, kExportHistory, loadString(304), false);
    add(file, kScoreTable, loadString(305), false);
    file->addSeparator();
    add(file, kExit, loadString(306), false);

    QMenu* business = bar->addMenu(loadString(307));
    // The four tools are checkable so the menu shows which one is active.
    add(business, kBuildSmall, loadString(308), true)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_1));
    add(business, kBuildMedium, loadString(309), true)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_2));
    add(business, kBuildLarge, loadString(310), true)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_3));
    add(business, kCloseShop, loadString(311), true)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_4));
    add(business, kLeaveTool, loadString(312), false)->setShortcut(QKeySequence(Qt::Key_Escape));
    business->addSeparator();
    add(business, kManagementSystem, loadString(313), false);
    add(business, kBudget, loadString(314), false)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    add(business, kBorrowing, loadString(315), false);

    QMenu* info = bar->addMenu(loadString(316));
    add(info, kStatements, loadString(317), false)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    add(info, kCompanyInfo, loadString(318), false)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    add(info, kMonthReport, loadString(319), true)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    add(info, kMessageLog, loadString(320), true)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    info->addSeparator();
    add(info, kNextDisplayMode, loadString(321), false)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    add(info, kViewNormal, loadString(322), true);
    add(info, kViewCustomers, loadString(323), true);
    add(info, kViewCatchment, loadString(324), true);
    add(info, kViewPreferencePlayer, loadString(325), true);
    add(info, kViewPreferenceBlue, loadString(326), true);
    add(info, kViewPreferenceGreen, loadString(327), true);
    add(info, kViewPreferenceYellow, loadString(328), true);

    // The view menu sits between the information menu and the options menu.
    buildViewMenu(bar->addMenu(loadString(260)));

    QMenu* options = bar->addMenu(loadString(329));
    add(options, kSoundEffects, loadString(330), true);
    // addMusicEntry adds to this submenu. Before buildMenus runs, the pointer is null and entries
    // would join no menu.
    musicMenu_ = options->addMenu(loadString(438));
    add(musicMenu_, kMusicOff, loadString(439), true);
    add(options, kAutoRefinance, loadString(331), true);
    add(options, kMessagesInLog, loadString(332), true);
    add(options, kVolume, loadString(333), false);
    QMenu* language = options->addMenu(loadString(434));
    add(language, kLanguageJapanese, loadString(435), true);
    add(language, kLanguageEnglish, loadString(436), true);

    // A command on the menu bar itself.
    QAction* endTurn = add(nullptr, kEndTurn, loadString(334), false);
    endTurn->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    // Placed directly on the menu bar, the end-turn command can be clicked without opening a menu.
    bar->addAction(endTurn);

    QMenu* help = bar->addMenu(loadString(335));
    add(help, kHowToPlay, loadString(440), false)->setShortcut(QKeySequence(Qt::Key_F1));
    add(help, kAbout, loadString(336), false);
}

void CommandTable::buildViewMenu(QMenu* menu) {
    using namespace command;
    // Ctrl + plus, also with the plus key's own key pressed without Shift ("=" on US keyboards,
    // ";" on Japanese ones).
    add(menu, kZoomIn, loadString(261), false)
        ->setShortcuts({QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal),
                        QKeySequence(Qt::CTRL | Qt::Key_Semicolon)});
    add(menu, kZoomOut, loadString(262), false)->setShortcuts(QKeySequence::ZoomOut);
    add(menu, kZoomActual, loadString(263), false)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    menu->addSeparator();
    // Step index 0 gets id kFirstZoomStep, 32873, and index 1 gets 32874. The label formats the
    // step's value from kZoomSteps.
    for (std::size_t step = 0; step < kZoomSteps.size(); ++step) {
        add(menu, kFirstZoomStep + static_cast<int>(step), formatString(264, kZoomSteps[step]),
            true);
    }
    menu->addSeparator();
    add(menu, kFullScreen, loadString(265), true)->setShortcut(QKeySequence(Qt::Key_F11));
}

QAction* CommandTable::addMusicEntry(int id, const QString& name) {
    // An existing id is refused with null rather than replaced, so a piece listed twice appears
    // once.
    if (actions_.count(id) != 0) {
        return nullptr;
    }
    return add(musicMenu_, id, name, true);
}

QAction* CommandTable::action(int id) const {
    const auto found = actions_.find(id);
    return found == actions_.end() ? nullptr : found->second;
}

void CommandTable::setEnabled(int id, bool enabled) {
    // An unknown id is ignored.
    if (QAction* a = action(id)) {
        a->setEnabled(enabled);
    }
}

bool CommandTable::isEnabled(int id) const {
    const QAction* a = action(id);
    // False for an id without an action.
    return a != nullptr && a->isEnabled();
}

void CommandTable::setChecked(int id, bool checked) {
    if (QAction* a = action(id)) {
        a->setChecked(checked);
    }
}

bool CommandTable::isChecked(int id) const {
    const QAction* a = action(id);
    return a != nullptr && a->isChecked();
}

void CommandTable::trigger(int id) {
    // A disabled or unknown id does nothing. An enabled one runs the same triggered handler as a
    // click, including the check-state restore.
    if (QAction* a = action(id); a != nullptr && a->isEnabled()) {
        a->trigger();
    }
}

}  // namespace vellmora
