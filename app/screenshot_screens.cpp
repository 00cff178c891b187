// The screenshot run's town screens: the build and close markers, a shop built by a click, the
// seven display modes, the month-end report and the message log, and every management and report
// dialog over the running game.
#include <QApplication>
#include <QDockWidget>
#include <algorithm>

#include "app/command_ids.h"
#include "app/command_table.h"
#include "app/main_window.h"
#include "app/map_view.h"
#include "app/screenshots.h"
#include "app/zoom_steps.h"
#include "game/game.h"

namespace vellmora {

// Searches square rings growing out from the map's middle and writes to x, y the first tile where
// `canBuildShop` for slot 0 equals `buildable`. On a 10x8 map, ring 0 checks only (5,4) and ring 1
// checks x 4..6, y 3..5. Each ring rechecks its inner tiles, which have already failed. Answers
// false, leaving x and y unchanged, when no tile matches.
bool ScreenshotRun::findTile(bool buildable, int& x, int& y) const {
    Game& game = window_.game();
    // Tiles near the middle first, so the view can show them with the town around.
    const int width = game.mapWidth();
    const int height = game.mapHeight();
    for (int ring = 0; ring < std::max(width, height); ++ring) {
        for (int ty = height / 2 - ring; ty <= height / 2 + ring; ++ty) {
            for (int tx = width / 2 - ring; tx <= width / 2 + ring; ++tx) {
                // Once a ring passes the nearer map edge, its tiles on that side lie outside the
                // map and are skipped.
                if (tx < 0 || ty < 0 || tx >= width || ty >= height) {
                    continue;
                }
                if (game.canBuildShop(tx, ty, 0) == buildable) {
                    x = tx;
                    y = ty;
                    return true;
                }
            }
        }
    }
    return false;
}

// Scrolls the tile into view and moves the mouse over its middle.
bool ScreenshotRun::pointAtTile(int x, int y) {
    MapView& view = window_.mapView();
    const int tile = view.tilePixels();
    const int across = std::max(1, view.viewWidth() / tile);
    const int down = std::max(1, (view.viewHeight() - MapView::kMapTop) / tile);
    view.setView(x - across / 2, y - down / 2, window_.game().mapWidth(),
                 window_.game().mapHeight());
    const int clientX = (x - view.viewX()) * tile + tile / 2;
    const int clientY = (y - view.viewY()) * tile + MapView::kMapTop + tile / 2;
    // A move with no key flags counts as a hover, so the current mode updates its marker and
    // status text.
    window_.onMouseMove(clientX, clientY, 0);
    return true;
}

void ScreenshotRun::addBuildSteps() {
    addStep({QStringLiteral("build marker"), [this] {
                 int x = 0;
                 int y = 0;
                 // A town with no free tile still passes this step.
                 if (!findTile(true, x, y)) {
                     return true;  // a town without a free tile: nothing to show
                 }
                 window_.commands().trigger(command::kBuildMedium);
                 int refusedX = 0;
                 int refusedY = 0;
                 // The refused shot is taken only if some tile cannot be built on.
                 if (findTile(false, refusedX, refusedY)) {
                     pointAtTile(refusedX, refusedY);
                     settle(300);
                     save(window_, QStringLiteral("build-refused"));
                 }
                 pointAtTile(x, y);
                 settle(300);
                 save(window_, QStringLiteral("build-allowed"));
                 const MapView& view = window_.mapView();
                 const int tile = view.tilePixels();
                 // The same formula as in `pointAtTile` gives the tile's middle, where the left
                 // release builds the shop.
                 const int clientX = (x - view.viewX()) * tile + tile / 2;
                 const int clientY = (y - view.viewY()) * tile + MapView::kMapTop + tile / 2;
                 window_.onLButtonUp(clientX, clientY, 0);
                 window_.onRButtonUp(clientX, clientY, 0);
                 // The built tile is kept for the close-marker and shop-info steps, which check
                 // with `shopAt` that a shop still stands there.
                 shopX_ = x;
                 shopY_ = y;
                 return true;
             }});
}

bool ScreenshotRun::shootDialog(int command, const QString& name) {
    // A disabled command is skipped with true, so a dialog that cannot open does not stop the run.
    if (!window_.commands().isEnabled(command)) {
        return true;
    }
    // `onDialogShown` reads this name while `trigger` runs. Clearing it afterwards keeps a dialog
    // that never opened from lending its name to the next one.
    nextDialogName_ = name;
    window_.commands().trigger(command);
    nextDialogName_.clear();
    return true;
}

void ScreenshotRun::addNewsSteps() {
    addStep({QStringLiteral("month report and message log"), [this] {
                 QDockWidget* report = window_.monthReportDock();
                 QDockWidget* log = window_.messageLogDock();
                 // The report command is triggered only while the dock is hidden. `raise` brings
                 // the dock to the front.
                 if (report->isHidden()) {
                     window_.commands().trigger(command::kMonthReport);
                 }
                 report->raise();
                 settle(300);
                 save(window_, QStringLiteral("month-report"));
                 window_.commands().trigger(command::kMessageLog);
                 settle(300);
                 save(window_, QStringLiteral("message-log"));
                 // The other screens show the map at its full width.
                 log->hide();
                 report->hide();
                 settle(100);
                 return true;
             }});
}

void ScreenshotRun::addTownSteps() {
    addStep({QStringLiteral("display modes"), [this] {
                 struct View {
                     int command;
                     const char* name;
                 };
                 const View views[] = {{command::kViewCustomers, "view-customers"},
                                       {command::kViewCatchment, "view-catchment"},
                                       {command::kViewPreferencePlayer, "view-preference-player"},
                                       {command::kViewPreferenceBlue, "view-preference-blue"},
                                       {command::kViewPreferenceGreen, "view-preference-green"},
                                       {command::kViewPreferenceYellow, "view-preference-yellow"},
                                       {command::kViewNormal, "view-normal"}};
                 for (const View& view : views) {
                     window_.commands().trigger(view.command);
                     settle(300);
                     save(window_, QString::fromLatin1(view.name));
                 }
                 return true;
             }});
    addStep({QStringLiteral("zoom"), [this] {
                 // Switches to 50 and 200, then back to the starting zoom, which is not shot. A
                 // zoom missing from `kZoomSteps` is skipped. The command is `kFirstZoomStep` plus
                 // the step's index: if 200 were at index 3, it would be `kFirstZoomStep` + 3.
                 const int before = window_.mapView().zoom();
                 for (int zoom : {50, 200, before}) {
                     const auto step = std::find(kZoomSteps.begin(), kZoomSteps.end(), zoom);
                     if (step == kZoomSteps.end()) {
                         continue;
                     }
                     window_.commands().trigger(command::kFirstZoomStep +
                                                static_cast<int>(step - kZoomSteps.begin()));
                     if (zoom != before) {
                         showTileUnderMouse();
                         settle(300);
                         save(window_, QStringLiteral("view-zoom-%1").arg(zoom));
                     }
                 }
                 return true;
             }});
    addStep({QStringLiteral("close marker"), [this] {
                 // Skipped unless the build step recorded a tile, a player shop still stands on it
                 // and the close command is enabled.
                 if (shopX_ < 0 || window_.game().shopAt(shopX_, shopY_, 0) < 0 ||
                     !window_.commands().isEnabled(command::kCloseShop)) {
                     return true;
                 }
                 window_.commands().trigger(command::kCloseShop);
                 pointAtTile(shopX_, shopY_);
                 settle(300);
                 save(window_, QStringLiteral("close-marker"));
                 // The right release comes only after the marker has been shot.
                 window_.onRButtonUp(0, MapView::kMapTop, 0);
                 return true;
             }});
    addStep({QStringLiteral("dialogs"), [this] {
                 shootDialog(command::kBudget, QStringLiteral("budget"));
                 shootDialog(command::kManagementSystem, QStringLiteral("management-system"));
                 shootDialog(command::kBorrowing, QStringLiteral("borrowing"));
                 shootDialog(command::kStatements, QStringLiteral("statements"));
                 shootDialog(command::kCompanyInfo, QStringLiteral("company-info"));
                 // Shop information has no command of its own, so the name is set directly around
                 // `openShopInfo`.
                 const int shop = shopX_ < 0 ? -1 : window_.game().shopAt(shopX_, shopY_, 0);
                 if (shop >= 0) {
                     nextDialogName_ = QStringLiteral("shop-info");
                     window_.openShopInfo(shop);
                     nextDialogName_.clear();
                 }
                 return true;
             }});
}

}  // namespace vellmora
