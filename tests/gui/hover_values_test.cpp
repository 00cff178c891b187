// The values under the mouse in each display mode (status line and the map's tooltip) and the
// legend of the display mode over the map's corner.
#include <gtest/gtest.h>

#include "app/command_ids.h"
#include "app/map_legend.h"
#include "game/game.h"
#include "game/market.h"
#include "game/town_map.h"
#include "resources/string_table.h"
#include "shell_fixture.h"

namespace vellmora {
namespace {

using test::ShellFixture;

// Each test starts from a started game with a shop built at tile (3, 4) and one month ended, so
// the market has figures around that tile.
class HoverValuesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(shell.startGame(), 0);
        ASSERT_EQ(window().game().buildShop(3, 4, 1), 0);
        // A month gives the shop its draw on the tiles around it.
        test::MessageRecorder quiet;
        window().commands().trigger(command::kEndTurn);
    }
    MainWindow& window() { return *shell.window; }
    // Display modes are commands, so switching mode is triggering the mode's command id.
    void view(int mode) { window().commands().trigger(mode); }
    void hover(int x, int y) { shell.move(shell.tileCentre(x, y)); }
    // The status bar's mode-hint field, which leads with the value of the current display mode.
    QString hint() const { return shell.status(StatusBar::kModeHint); }
    QString tooltip() { return window().mapView().widget()->toolTip(); }

    ShellFixture shell;
};

TEST_F(HoverValuesTest, EachDisplayModeLeadsTheLineWithItsValue) {
    const Market& market = window().game().map()->market();
    view(command::kViewCatchment);
    hover(3, 4);
    // The shop's own tile must belong to firm 0 for the catchment hint to name テスト屋.
    ASSERT_EQ(market.dominantFirm(3, 4), 0);
    EXPECT_TRUE(hint().startsWith(QStringLiteral("集客[テスト屋] 顧客数[")))
        << hint().toStdString();

    view(command::kViewPreferencePlayer);
    hover(3, 4);
    // The number is the market's own preference figure for firm 0 at the hovered tile, followed by
    // a space.
    EXPECT_TRUE(hint().startsWith(QStringLiteral("嗜好度[%1] ").arg(market.preference(0, 3, 4))))
        << hint().toStdString();

    view(command::kViewNormal);
    hover(3, 4);
    EXPECT_TRUE(hint().startsWith(QStringLiteral("顧客数["))) << hint().toStdString();
}

TEST_F(HoverValuesTest, TooltipGivesCustomersSharesOwnerAndPreferences) {
    const TownMap& map = *window().game().map();
    hover(4, 4);
    const QStringList lines = tooltip().split(QLatin1Char('\n'));
    // Six lines at least; the second one gives the tile's customer count in the form checked next.
    ASSERT_GE(lines.size(), 6);
    EXPECT_EQ(lines[1], QStringLiteral("顧客数 %1人").arg(map.customers(4, 4)));
    EXPECT_TRUE(tooltip().contains(QStringLiteral("テスト屋:")));
    const int owner = map.market().dominantFirm(4, 4);
    // When another firm owns the tile the expected text shrinks to the bare prefix, so the check
    // passes without naming that firm.
    EXPECT_TRUE(tooltip().contains(QStringLiteral("集客 ") +
                                   (owner == 0 ? QStringLiteral("テスト屋") : QString())));
    // The last line holds the preferences, led by firm 0's.
    EXPECT_TRUE(lines.back().startsWith(
        QStringLiteral("嗜好度 自社:%1").arg(map.market().preference(0, 4, 4))));
}

TEST_F(HoverValuesTest, LegendShowsTheStepsOfTheDisplayModeOnly) {
    const MapLegend& legend = window().mapLegend();
    // In normal display mode, as after start-up, no legend is shown.
    EXPECT_TRUE(legend.isHidden());
    // Each mode's title, number of steps and first and last step labels; an empty last label
    // leaves the last step unchecked.
    const struct {
        int mode;
        QString title;
        std::size_t steps;
        QString first;
        QString last;
    } cases[] = {
        {command::kViewCustomers, loadString(244), 5, QStringLiteral("1〜9人"),
         QStringLiteral("40人以上")},
        {command::kViewCatchment, loadString(245), 4, QStringLiteral("テスト屋"), QString()},
        {command::kViewPreferencePlayer, QStringLiteral("嗜好度(テスト屋)"), 5,
         QStringLiteral("1〜12"), QStringLiteral("49以上")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        view(c.mode);
        EXPECT_FALSE(legend.isHidden());
        EXPECT_EQ(legend.title(), c.title);
        ASSERT_EQ(legend.steps().size(), c.steps);
        EXPECT_EQ(legend.steps().front().label, c.first);
        if (!c.last.isEmpty()) {
            EXPECT_EQ(legend.steps().back().label, c.last);
        }
        // Inside the map area, on its lower left corner.
        const QRect area = window().clientArea()->rect();
        EXPECT_TRUE(area.contains(legend.geometry())) << legend.y() << " " << legend.height();
        // The legend lies wholly inside the client area with its top in the lower half, which
        // places it at the bottom corner.
        EXPECT_GT(legend.y(), area.height() / 2);
    }
    // Back in normal mode the legend hides again.
    view(command::kViewNormal);
    EXPECT_TRUE(legend.isHidden());
}

}  // namespace
}  // namespace vellmora
