// The game window on a screen of two pixels per point (run with QT_SCALE_FACTOR=2): the map is
// drawn at the screen's pixels, with the same tiles in view as at one pixel per point.
#include <gtest/gtest.h>

#include <QApplication>

#include "app/map_renderer.h"
#include "app/map_widget.h"
#include "game/game.h"
#include "shell_fixture.h"

namespace vellmora {
namespace {

using test::ShellFixture;

TEST(HighDensityTest, DrawsTheMapAtTwiceThePixelsWithTheSameTilesInView) {
    ShellFixture shell;
    ASSERT_EQ(shell.startGame(), 0);
    ASSERT_DOUBLE_EQ(shell.window->devicePixelRatioF(), 2.0) << "run with QT_SCALE_FACTOR=2";
    MapView& view = shell.window->mapView();
    view.stop();  // frames only when the test asks, so that the phase stays
    EXPECT_DOUBLE_EQ(view.devicePixelRatio(), 2.0);
    // Four times the pixels for the same part of the town.
    EXPECT_EQ(view.cacheLimit(), 4 * MapRenderer::kDefaultCacheLimit);
    view.setView(2, 1, shell.window->game().mapWidth(), shell.window->game().mapHeight());

    // Points and tiles as at one pixel per point.
    const QWidget* widget = view.widget();
    EXPECT_EQ(widget->width(), view.viewWidth());
    EXPECT_EQ(view.tilePixels(), MapView::kTile);
    EXPECT_EQ(view.drawnTilePixels(), 2 * MapView::kTile);
    shell.move(shell.tileCentre(5, 4));
    EXPECT_EQ(shell.status(StatusBar::kTile), QStringLiteral("(5,4)"));

    view.drawNow();
    const QImage sharp = view.lastFrame();
    EXPECT_EQ(sharp.size(), 2 * widget->size());
    EXPECT_DOUBLE_EQ(sharp.devicePixelRatio(), 2.0);
    QApplication::processEvents();
    const auto* mapWidget = static_cast<const MapWidget*>(widget);
    EXPECT_EQ(mapWidget->shownFrame().size(), sharp.size());

    view.setDevicePixelRatio(1.0);
    view.drawNow();
    const QImage plain = view.lastFrame();
    ASSERT_EQ(plain.size(), widget->size());
    int compared = 0;
    for (int y = 0; y < plain.height(); y += 5) {
        for (int x = 0; x < plain.width(); x += 5) {
            ASSERT_EQ(sharp.pixel(2 * x, 2 * y), plain.pixel(x, y)) << x << "," << y;
            ASSERT_EQ(sharp.pixel(2 * x + 1, 2 * y + 1), plain.pixel(x, y)) << x << "," << y;
            ++compared;
        }
    }
    EXPECT_GT(compared, 1000);
}

}  // namespace
}  // namespace vellmora
