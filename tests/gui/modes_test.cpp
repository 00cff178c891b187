// The three mouse modes driven by mouse events on the client area: drag scrolling, the status
// line, building and closing, and leaving a tool mode.
#include <gtest/gtest.h>

#include "app/command_ids.h"
#include "app/framework/money_text.h"
#include "app/mode.h"
#include "data/building_table.h"
#include "data/text_encoding.h"
#include "game/firm.h"
#include "game/game.h"
#include "resources/string_table.h"
#include "shell_fixture.h"
#include "support/game_fixture_play.h"

namespace vellmora {
namespace {

using test::GameFixtureOptions;
using test::ShellFixture;

// A 30 by 20 town, so that a view starting at tile (3, 3) can still scroll a few tiles in every
// direction.
GameFixtureOptions wideTown() {
    GameFixtureOptions options;
    options.width = 30;
    options.height = 20;
    return options;
}

// Each test starts a game in that town and puts the view's origin at tile (3, 3). A failed start
// is only recorded by EXPECT_EQ, so the test body still runs.
class ModesTest : public ::testing::Test {
protected:
    ModesTest() : shell(wideTown()) {
        EXPECT_EQ(shell.startGame(), 0);
        MapView& view = shell.window->mapView();
        view.setView(3, 3, shell.window->game().mapWidth(), shell.window->game().mapHeight());
    }

    MainWindow& window() { return *shell.window; }
    Game& game() { return shell.window->game(); }
    // The kind of the window's current mode, compared below with Mode::kNormal, Mode::kBuild and
    // Mode::kClose.
    int kind() { return shell.window->currentMode().kind(); }

    ShellFixture shell;
};

// The scroll follows the whole distance from the press point, not the last step. So the third
// move, back to x 300, returns viewX to 3, and its 100 points down take viewY from 3 to 1. The
// view always moves against the mouse.
TEST_F(ModesTest, DraggingScrollsByWholeTiles) {
    const MapView& view = window().mapView();
    ASSERT_EQ(view.viewX(), 3);
    const QPoint start(300, 300);
    shell.press(start);
    shell.move({290, 295}, Qt::LeftButton);  // the same tile: no scroll
    EXPECT_EQ(view.viewX(), 3);
    EXPECT_EQ(view.viewY(), 3);
    // While the left button is held, the client area shows the move cursor; the release below
    // brings back the arrow.
    EXPECT_EQ(window().clientArea()->cursor().shape(), Qt::SizeAllCursor);
    shell.move({200, 300}, Qt::LeftButton);  // 100 pixels left: two tiles right
    EXPECT_EQ(view.viewX(), 5);
    EXPECT_EQ(view.viewY(), 3);
    shell.move({300, 400}, Qt::LeftButton);  // back, and 100 pixels down: two tiles up
    EXPECT_EQ(view.viewX(), 3);
    EXPECT_EQ(view.viewY(), 1);
    shell.release({300, 400});
    EXPECT_EQ(window().clientArea()->cursor().shape(), Qt::ArrowCursor);
    shell.move({100, 100});  // no drag any more
    EXPECT_EQ(view.viewX(), 3);
    EXPECT_EQ(view.viewY(), 1);
}

// Whole tiles means the division rounds down. At 50 % a tile is 24 points (see the build test
// below), so a 100-point drag leaves 4 whole tiles.
TEST_F(ModesTest, DraggingScrollsByWholeTilesOfTheZoom) {
    const MapView& view = window().mapView();
    struct Case {
        int zoomCommand, tiles;
    };
    // A 100-point drag to the left moves the origin 100 / tile tiles to the right. (At 25 % the
    // whole town fits in the window and the origin stays at its clamp.)
    const std::vector<Case> cases = {{command::kFirstZoomStep + 1, 4},
                                     {command::kFirstZoomStep + 2, 2},
                                     {command::kZoomActual, 2},
                                     {command::kFirstZoomStep + 4, 1},
                                     {command::kFirstZoomStep + 5, 1}};
    for (const Case& c : cases) {
        window().commands().trigger(c.zoomCommand);
        // A zoom step may move the origin, and the previous case's drag moved it too. Each case
        // therefore resets it to (3, 3) before measuring from before.
        window().mapView().setView(3, 3, game().mapWidth(), game().mapHeight());
        const int before = view.viewX();
        shell.press({300, 300});
        shell.move({200, 300}, Qt::LeftButton);
        shell.release({200, 300});
        // The zoom in the failure message tells which case went wrong.
        EXPECT_EQ(view.viewX() - before, c.tiles) << view.zoom() << "%";
    }
}

// At 50 % a tile is 24 points and the origin is (-1, -1), so tile x begins at (x + 1) * 24. Tile 7
// spans points 192 to 215 and tile 8 begins at 216. Rows work the same way below MapView::kMapTop.
TEST_F(ModesTest, BuildsAtHalfSizeOnTheTileUnderTheCursor) {
    window().commands().trigger(command::kFirstZoomStep + 1);
    MapView& view = window().mapView();
    ASSERT_EQ(view.zoom(), 50);
    view.setView(-1, -1, game().mapWidth(), game().mapHeight());
    // These asserts check that setView kept the origin at (-1, -1), because the point arithmetic
    // below rests on it.
    ASSERT_EQ(view.viewX(), -1);
    ASSERT_EQ(view.viewY(), -1);
    window().commands().trigger(command::kBuildSmall);
    // The last point of tile (7, 9) and the first of (8, 10), 24 points a tile.
    const QPoint lastOf79((7 + 1) * 24 + 23, MapView::kMapTop + (9 + 1) * 24 + 23);
    const QPoint firstOf810(lastOf79 + QPoint(1, 1));
    // Both tiles must be buildable, so a missing shop can only mean that the click reached the
    // wrong tile.
    ASSERT_TRUE(game().canBuildShop(7, 9, 0));
    ASSERT_TRUE(game().canBuildShop(8, 10, 0));
    shell.move(lastOf79);
    EXPECT_EQ(shell.status(StatusBar::kTile), QStringLiteral("(7,9)"));
    EXPECT_EQ(view.markerX(), 7);
    EXPECT_EQ(view.markerY(), 9);
    // A click on the last point of (7, 9) must build there and not on (8, 10); a one-point
    // rounding error would show up here.
    shell.click(lastOf79);
    EXPECT_GE(game().shopAt(7, 9, 0), 0);
    EXPECT_LT(game().shopAt(8, 10, 0), 0);
    shell.move(firstOf810);
    EXPECT_EQ(shell.status(StatusBar::kTile), QStringLiteral("(8,10)"));
    shell.click(firstOf810);
    EXPECT_GE(game().shopAt(8, 10, 0), 0);
}

TEST_F(ModesTest, TheStatusLineDescribesTheTileUnderTheMouse) {
    shell.move(shell.tileCentre(4, 5));
    EXPECT_EQ(shell.status(StatusBar::kTile), QStringLiteral("(4,5)"));
    const BuildingDef* building = game().buildingAt(4, 5);
    ASSERT_NE(building, nullptr);
    // The building's name is stored in CP932 and is converted before it is put into string 145.
    EXPECT_EQ(shell.status(StatusBar::kModeInfo),
              formatString(145, cp932ToUtf8(building->name).c_str()));
    const QString line = shell.status(StatusBar::kModeHint);
    // Tile (4, 5) has 10 customers, and the hint names the shares of both the player and the
    // computer company.
    EXPECT_TRUE(line.startsWith(QStringLiteral("顧客数[10] 支配[")));
    EXPECT_TRUE(line.contains(QStringLiteral("Blue Co:"))) << line.toStdString();
    EXPECT_TRUE(line.contains(QStringLiteral("テスト屋:"))) << line.toStdString();
    // Off the map: no building, no customers.
    shell.move(shell.tileCentre(-2, 5));
    // Off the map, string 145 is formatted with an empty name.
    EXPECT_EQ(shell.status(StatusBar::kModeInfo), formatString(145, ""));
    EXPECT_TRUE(shell.status(StatusBar::kModeHint).startsWith(QStringLiteral("顧客数[0]")));
}

TEST_F(ModesTest, BuildModeShowsCostAndRentAndBuildsOnAClick) {
    window().commands().trigger(command::kBuildMedium);
    ASSERT_EQ(kind(), Mode::kBuild);
    // buildCost[1] belongs to kBuildMedium and buildCost[0] to kBuildSmall. A change of size
    // rewrites the hint at once, without a mouse move.
    const Money cost = shell.game.options().buildCost[1];
    EXPECT_EQ(shell.status(StatusBar::kModeHint),
              formatString(104, moneyText(cost).toUtf8().constData()));
    window().commands().trigger(command::kBuildSmall);
    EXPECT_EQ(shell.status(StatusBar::kModeHint),
              formatString(104, moneyText(shell.game.options().buildCost[0]).toUtf8().constData()));
    window().commands().trigger(command::kBuildMedium);

    const QPoint site = shell.tileCentre(6, 6);
    shell.move(site);
    // Over a free tile the info field starts with the rent, and the marker shows a build.
    EXPECT_TRUE(shell.status(StatusBar::kModeInfo).startsWith(QStringLiteral("家賃[")));
    EXPECT_EQ(window().mapView().markerCode(), MapView::kMarkerBuild);
    EXPECT_EQ(window().mapView().markerX(), 6);

    // The cash is read before the click so that the test can check both the deduction of exactly
    // cost and the cash field.
    const Money before = game().player()->cash();
    shell.click(site);
    EXPECT_EQ(kind(), Mode::kBuild);  // several shops one after the other
    EXPECT_GE(game().shopAt(6, 6, 0), 0);
    EXPECT_EQ(game().player()->cash(), before - cost);
    EXPECT_EQ(shell.status(StatusBar::kCash),
              QStringLiteral("資金[%1]").arg(moneyText(before - cost)));
    EXPECT_TRUE(shell.effects.empty());  // sound effects are off

    shell.move(site);  // the tile now holds a shop
    // The same tile now gives refusal string 147 and the refused marker.
    EXPECT_EQ(shell.status(StatusBar::kModeInfo), loadString(147));
    EXPECT_EQ(window().mapView().markerCode(), MapView::kMarkerRefused);
}

TEST_F(ModesTest, RightReleaseLeavesAToolModeAndReenablesTheCommands) {
    window().commands().trigger(command::kCloseShop);
    ASSERT_EQ(kind(), Mode::kClose);
    EXPECT_EQ(shell.status(StatusBar::kModeHint), loadString(148));
    // While a tool mode is active, ending the turn is disabled.
    EXPECT_FALSE(window().commands().isEnabled(command::kEndTurn));
    shell.move(shell.tileCentre(5, 5));
    EXPECT_EQ(shell.status(StatusBar::kModeInfo), loadString(150));
    shell.click(shell.tileCentre(5, 5), Qt::RightButton);
    EXPECT_EQ(kind(), Mode::kNormal);
    // The normal mode describes the same tile at once: no refusal left from the tool.
    const BuildingDef* building = game().buildingAt(5, 5);
    ASSERT_NE(building, nullptr);
    EXPECT_EQ(shell.status(StatusBar::kModeInfo),
              formatString(145, cp932ToUtf8(building->name).c_str()));
    EXPECT_TRUE(shell.status(StatusBar::kModeHint).startsWith(QStringLiteral("顧客数[")));
    EXPECT_EQ(window().mapView().markerCode(), -1);
    EXPECT_FALSE(window().commands().isChecked(command::kCloseShop));
    // Each of these commands must be enabled again once the tool is left.
    for (int id : {command::kNewGame, command::kManagementSystem, command::kBudget,
                   command::kBorrowing, command::kEndTurn}) {
        EXPECT_TRUE(window().commands().isEnabled(id)) << id;
    }
    // In the normal mode a right release does nothing.
    shell.click(shell.tileCentre(5, 5), Qt::RightButton);
    EXPECT_EQ(kind(), Mode::kNormal);
}

TEST_F(ModesTest, CloseModeOffersOnlyThePlayersShops) {
    // The shop at (8, 8) belongs to firm 1, and the player's own shop is at (10, 8). Sound effects
    // are turned on here, so an empty effects list later means the click did nothing at all.
    ASSERT_GE(game().firm(1)->build(8, 8, 0), 0);
    ASSERT_GE(game().buildShop(10, 8, 0), 0);
    window().commands().trigger(command::kSoundEffects);
    window().commands().trigger(command::kCloseShop);

    shell.move(shell.tileCentre(8, 8));
    EXPECT_EQ(shell.status(StatusBar::kModeInfo), loadString(150));
    EXPECT_EQ(window().mapView().markerCode(), MapView::kMarkerRefused);
    shell.click(shell.tileCentre(8, 8));
    EXPECT_GE(game().shopAt(8, 8, 1), 0);
    EXPECT_TRUE(shell.effects.empty());  // a tile without the player's shop: nothing at all

    shell.move(shell.tileCentre(10, 8));
    // Over the player's shop, string 149 offers closing at closeCost. The click removes the shop
    // and plays only the remove effect.
    EXPECT_EQ(shell.status(StatusBar::kModeInfo),
              formatString(149, moneyText(shell.game.options().closeCost).toUtf8().constData()));
    EXPECT_EQ(window().mapView().markerCode(), MapView::kMarkerClose);
    shell.click(shell.tileCentre(10, 8));
    EXPECT_EQ(game().shopAt(10, 8, 0), -1);
    EXPECT_EQ(shell.effects, std::vector<int>{MainWindow::kEffectRemove});
}

TEST_F(ModesTest, TheStatusLineFollowsChangesWithoutAMouseMove) {
    // A build: the tile is taken at once.
    window().commands().trigger(command::kBuildSmall);
    const QPoint site = shell.tileCentre(6, 6);
    shell.move(site);
    ASSERT_EQ(window().mapView().markerCode(), MapView::kMarkerBuild);
    shell.click(site);
    ASSERT_GE(game().shopAt(6, 6, 0), 0);
    // No mouse move comes between the click and these checks: the build itself refreshed the info
    // field and the marker.
    EXPECT_EQ(shell.status(StatusBar::kModeInfo), loadString(147));
    EXPECT_EQ(window().mapView().markerCode(), MapView::kMarkerRefused);

    // Leaving the mode: the normal mode names the player's shop on that tile.
    shell.click(site, Qt::RightButton);
    ASSERT_EQ(kind(), Mode::kNormal);
    EXPECT_EQ(shell.status(StatusBar::kModeInfo), QStringLiteral("建物[テスト屋 1号店]"));

    // The end of turn moves the shares under the mouse.
    const QString before = shell.status(StatusBar::kModeHint);
    window().commands().trigger(command::kEndTurn);
    const QString after = shell.status(StatusBar::kModeHint);
    EXPECT_NE(after, before);
    shell.move(site);
    EXPECT_EQ(shell.status(StatusBar::kModeHint), after);
}

TEST(ModesOpenTest, OpeningAGameDescribesTheTileUnderTheMouse) {
    ShellFixture shell;  // on the title: nothing to describe
    shell.move(shell.tileCentre(3, 3));
    // No game is running yet, so both fields stay empty.
    EXPECT_EQ(shell.status(StatusBar::kModeInfo), QString());
    EXPECT_EQ(shell.status(StatusBar::kModeHint), QString());

    const std::string path = shell.user.file("saved.vsav");
    {
        // The saved game is a separate Game in its own scope and is destroyed before the window
        // opens the file. The window learns of the shop at (3, 3) only from the file.
        const std::unique_ptr<Game> saved = test::startGame(shell.game);
        ASSERT_NE(saved, nullptr);
        ASSERT_GE(saved->buildShop(3, 3, 0), 0);
        ASSERT_EQ(saved->saveGame(path), 0);
    }
    // The mouse still rests over tile (3, 3), so opening the game must describe the shop there
    // without a move.
    ASSERT_EQ(shell.window->openSavedGame(path), 0);
    EXPECT_TRUE(shell.status(StatusBar::kModeHint).contains(QStringLiteral("Player Co:")))
        << shell.status(StatusBar::kModeHint).toStdString();
    EXPECT_EQ(shell.status(StatusBar::kModeInfo), QStringLiteral("建物[Player Co 1号店]"));
}

// Press, release, double-click, release is the event order of a double click. The double-click
// event must not act on the mode, so the two build attempts come only from the two releases.
TEST_F(ModesTest, ADoubleClicksSecondPressReachesNoMode) {
    window().commands().trigger(command::kSoundEffects);
    window().commands().trigger(command::kBuildSmall);
    const QPoint site = shell.tileCentre(7, 7);
    shell.press(site);
    shell.release(site);
    shell.mouse(QEvent::MouseButtonDblClick, site, Qt::LeftButton, Qt::LeftButton);
    shell.release(site);
    // Both releases tried to build: the second one on a taken tile.
    EXPECT_EQ(shell.effects, (std::vector<int>{MainWindow::kEffectBuild, MainWindow::kEffectBeep}));

    shell.click(site, Qt::RightButton);
    ASSERT_EQ(kind(), Mode::kNormal);
    // In the normal mode, the double-click event must not start a drag either.
    shell.mouse(QEvent::MouseButtonDblClick, site, Qt::LeftButton, Qt::LeftButton);
    EXPECT_FALSE(shell.window->modes().normal().dragging());
}

}  // namespace
}  // namespace vellmora
