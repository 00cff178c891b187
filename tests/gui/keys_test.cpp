// The keyboard commands: each key does what its menu entry does, and no two commands, the
// menus' Alt mnemonics or the map's zoom keys share a key.
#include <gtest/gtest.h>

#include <QAction>
#include <QDockWidget>
#include <QTest>
#include <map>
#include <typeinfo>

#include "app/command_ids.h"
#include "app/mode.h"
#include "dialogs/budget_dialog.h"
#include "dialogs/company_info_dialog.h"
#include "dialogs/statements_dialog.h"
#include "game/calendar.h"
#include "game/game.h"
#include "shell_fixture.h"

namespace vellmora {
namespace {

using test::ShellFixture;

// Starts a game and activates its window so key presses reach the window's shortcuts.
class KeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(shell.startGame(), 0);
        window().activateWindow();
        // Lets the activation take effect before the first key is sent.
        QApplication::processEvents();
    }
    MainWindow& window() { return *shell.window; }
    // Most game commands sit on Ctrl plus a key, hence the default modifier; plain keys such as
    // Escape pass NoModifier.
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        // A dialog that has just closed may leave no window active; the player clicks back.
        QApplication::setActiveWindow(&window());
        // Callers pass Qt::Key values as int, so the cast restores the enum keyClick takes.
        QTest::keyClick(window().clientArea(), static_cast<Qt::Key>(key), modifiers);
    }

    ShellFixture shell;
};

TEST_F(KeysTest, ToolKeysEnterTheirModesAndEscapeLeavesThem) {
    // Ctrl+1 to Ctrl+3 choose the three build tools and Ctrl+4 the close tool; each tool's command
    // is checked while it is in use.
    const struct {
        int key;
        int tool;
        int mode;
    } tools[] = {{Qt::Key_1, command::kBuildSmall, Mode::kBuild},
                 {Qt::Key_2, command::kBuildMedium, Mode::kBuild},
                 {Qt::Key_3, command::kBuildLarge, Mode::kBuild},
                 {Qt::Key_4, command::kCloseShop, Mode::kClose}};
    for (const auto& tool : tools) {
        SCOPED_TRACE(tool.tool);
        press(tool.key);
        EXPECT_EQ(window().currentMode().kind(), tool.mode);
        EXPECT_TRUE(window().commands().isChecked(tool.tool));
        // The end of turn waits until the tool is left.
        EXPECT_FALSE(window().commands().isEnabled(command::kEndTurn));
        press(Qt::Key_Escape, Qt::NoModifier);
        EXPECT_EQ(window().currentMode().kind(), Mode::kNormal);
        EXPECT_FALSE(window().commands().isChecked(tool.tool));
        EXPECT_TRUE(window().commands().isEnabled(command::kEndTurn));
    }
    // Escape with no tool in use leaves the window in normal mode.
    press(Qt::Key_Escape, Qt::NoModifier);  // nothing to leave
    EXPECT_EQ(window().currentMode().kind(), Mode::kNormal);
}

TEST_F(KeysTest, DisplayModeKeyStepsThroughTheModesInMenuOrder) {
    // Starting from normal, each Ctrl+D moves to the next display mode in menu order, and the
    // seventh press wraps back to normal.
    const int order[] = {
        command::kViewCustomers,      command::kViewCatchment,       command::kViewPreferencePlayer,
        command::kViewPreferenceBlue, command::kViewPreferenceGreen, command::kViewPreferenceYellow,
        command::kViewNormal};
    for (int mode : order) {
        press(Qt::Key_D);
        EXPECT_EQ(window().displayMode(), mode);
        EXPECT_TRUE(window().commands().isChecked(mode));
    }
}

TEST_F(KeysTest, EndOfTurnReportAndLogKeys) {
    test::MessageRecorder quiet;
    press(Qt::Key_E);
    // Ctrl+E ends the turn: one month is played and the month report dock appears; Ctrl+R then
    // hides it and Ctrl+L shows and hides the message log.
    EXPECT_EQ(window().game().calendar()->monthsPlayed(), 1);
    EXPECT_FALSE(window().monthReportDock()->isHidden());
    press(Qt::Key_R);
    EXPECT_TRUE(window().monthReportDock()->isHidden());
    press(Qt::Key_L);
    EXPECT_FALSE(window().messageLogDock()->isHidden());
    press(Qt::Key_L);
    EXPECT_TRUE(window().messageLogDock()->isHidden());
}

TEST_F(KeysTest, DialogKeysOpenTheirDialogs) {
    std::vector<std::string> opened;
    // Records the type name of each dialog as it opens and ends it at once with -1, so the test
    // carries on to the next key.
    test::DialogHook hook([&opened](Dialog& dialog) {
        opened.push_back(typeid(dialog).name());
        dialog.endDialog(-1);
    });
    press(Qt::Key_B);
    press(Qt::Key_F);
    press(Qt::Key_I);
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[0], typeid(BudgetDialog).name());
    EXPECT_EQ(opened[1], typeid(StatementsDialog).name());
    EXPECT_EQ(opened[2], typeid(CompanyInfoDialog).name());
}

TEST_F(KeysTest, NoTwoCommandsShareAKeyNoneTakesAMnemonicAndTheZoomKeysZoom) {
    // Ctrl++ and Ctrl+= both zoom in; that is allowed, because owners below is keyed by key text,
    // not by command.
    const std::map<QString, int> viewKeys = {{QStringLiteral("Ctrl++"), command::kZoomIn},
                                             {QStringLiteral("Ctrl+="), command::kZoomIn},
                                             {QStringLiteral("Ctrl+-"), command::kZoomOut},
                                             {QStringLiteral("Ctrl+0"), command::kZoomActual},
                                             {QStringLiteral("F11"), command::kFullScreen}};
    std::map<QString, int> owners;
    int keyed = 0;
    for (const QAction* action : window().findChildren<QAction*>()) {
        for (const QKeySequence& key : action->shortcuts()) {
            ++keyed;
            const QString text = key.toString(QKeySequence::PortableText);
            SCOPED_TRACE(text.toStdString());
            // A key text already met on any action means two shortcuts collide.
            EXPECT_EQ(owners.count(text), 0u);
            owners[text] = action->data().toInt();
            // No shortcut uses Alt, which is left to the menus' mnemonics.
            EXPECT_FALSE(text.contains(QStringLiteral("Alt+")));
            const auto view = viewKeys.find(text);
            if (view != viewKeys.end()) {
                EXPECT_EQ(action->data().toInt(), view->second);
            }
        }
    }
    // At least 13 keys in all, so the checks cannot pass on an empty action list.
    EXPECT_GE(keyed, 13);
}

}  // namespace
}  // namespace vellmora
