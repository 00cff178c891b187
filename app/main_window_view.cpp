// The map's zoom, fullscreen, and the window's size, position and state kept between runs.
#include <QByteArray>
#include <QGuiApplication>
#include <QScreen>
#include <cstdlib>

#include "app/command_ids.h"
#include "app/command_table.h"
#include "app/main_window.h"
#include "app/map_view.h"
#include "app/mode.h"
#include "app/zoom_steps.h"
#include "data/settings.h"
#include "game/game.h"

namespace vellmora {
namespace {

// All of the window's settings are read and written under this one section name.
constexpr const char* kSection = "window";
// One notch of a common mouse wheel; finer wheels and touchpads add up to it.
constexpr int kWheelNotch = 120;

// Only the exact text "on" counts as set, so a missing key and "off" both read as false.
bool storedOn(const Settings& settings, const char* key) {
    const std::string* value = settings.get(kSection, key);
    return value != nullptr && *value == "on";
}

int storedZoom(const Settings& settings) {
    const std::string* value = settings.get(kSection, "zoom");
    if (value == nullptr) {
        return kDefaultZoom;
    }
    // The stored zoom is taken only when the whole string is a number that is also a zoom step:
    // with 150 among the steps, "150" gives 150, while "150%", an empty string or a number outside
    // the steps all give kDefaultZoom.
    char* end = nullptr;
    const long percent = std::strtol(value->c_str(), &end, 10);
    const bool whole = end != value->c_str() && *end == '\0';
    return whole && isZoomStep(static_cast<int>(percent)) ? static_cast<int>(percent)
                                                          : kDefaultZoom;
}

}  // namespace

// Answers false for any id it does not handle, so the caller can pass that id on. Menu and
// keyboard zooms anchor on the middle of the map area, which runs from MapView::kMapTop down to
// mapAreaHeight_.
bool MainWindow::viewCommand(int id) {
    const QPoint middle(clientWidth_ / 2, (MapView::kMapTop + mapAreaHeight_) / 2);
    const int zoom = mapView_->zoom();
    if (id == command::kZoomIn) {
        zoomTo(nextZoomStep(zoom, 1), middle);
    } else if (id == command::kZoomOut) {
        zoomTo(nextZoomStep(zoom, -1), middle);
    } else if (id == command::kZoomActual) {
        zoomTo(kDefaultZoom, middle);
    } else if (id >= command::kFirstZoomStep && id <= command::kLastZoomStep) {
        // The zoom-step commands are numbered consecutively, so the id's offset from
        // kFirstZoomStep indexes kZoomSteps.
        zoomTo(kZoomSteps[static_cast<std::size_t>(id - command::kFirstZoomStep)], middle);
    } else if (id == command::kFullScreen) {
        toggleFullScreen();
        // Returns here because the zoom is unchanged and toggleFullScreen stores its own setting.
        return true;
    } else {
        return false;
    }
    storeZoom();
    return true;
}

// A percent that is not a step is ignored, and the zoom and the menu are left as they were.
void MainWindow::zoomTo(int percent, QPoint anchor) {
    if (!isZoomStep(percent)) {
        return;
    }
    {
        // The lock is scoped so it covers only the zoom change, not the command-table updates
        // below.
        ViewLock lock(*mapView_);
        (void)mapView_->zoomAround(percent, anchor.x(), anchor.y(), game_->mapWidth(),
                                   game_->mapHeight());
    }
    // Exactly one step command ends up checked: the one that equals percent.
    for (std::size_t step = 0; step < kZoomSteps.size(); ++step) {
        commands_->setChecked(command::kFirstZoomStep + static_cast<int>(step),
                              kZoomSteps[step] == percent);
    }
    commands_->setEnabled(command::kZoomIn, percent != kZoomSteps.back());
    commands_->setEnabled(command::kZoomOut, percent != kZoomSteps.front());
}

void MainWindow::storeZoom() {
    // With rememberView off, nothing is written and the earlier stored value stays.
    if (!options_.rememberView) {
        return;
    }
    settings_->set(kSection, "zoom", std::to_string(mapView_->zoom()));
}

void MainWindow::onMouseWheel(int delta, int x, int y, unsigned keyFlags) {
    // The wheel zooms only while Control is held and a game is loaded.
    if (game_ == nullptr || (keyFlags & kControlKey) == 0) {
        return;
    }
    // A turn the other way starts counting afresh.
    if ((zoomWheel_ > 0 && delta < 0) || (zoomWheel_ < 0 && delta > 0)) {
        zoomWheel_ = 0;
    }
    // Deltas add up until a whole notch is reached. Three deltas of 40 make one step, and a single
    // delta of 240 makes two steps. Each step anchors on the pointer.
    zoomWheel_ += delta;
    while (std::abs(zoomWheel_) >= kWheelNotch) {
        const int direction = zoomWheel_ > 0 ? 1 : -1;
        zoomWheel_ -= direction * kWheelNotch;
        zoomTo(nextZoomStep(mapView_->zoom(), direction), QPoint(x, y));
        storeZoom();
    }
    // The pointer position is recorded and refreshed on every Control-wheel event, even when no
    // whole notch was reached.
    lastMouse_ = QPoint(x, y);
    refreshPointer();
}

void MainWindow::toggleFullScreen() {
    // The maximised state stays underneath and comes back with the window.
    setWindowState(windowState() ^ Qt::WindowFullScreen);
    // The state is read back after the change rather than computed from the old state.
    const bool on = (windowState() & Qt::WindowFullScreen) != 0;
    commands_->setChecked(command::kFullScreen, on);
    if (options_.rememberView) {
        settings_->set(kSection, "fullscreen", on ? "on" : "off");
    }
}

void MainWindow::applyViewSettings() {
    const bool remember = options_.rememberView;
    // The zoom is applied first, anchored at the map area's top-left corner.
    zoomTo(remember ? storedZoom(*settings_) : kDefaultZoom, QPoint(0, MapView::kMapTop));

    const std::string* geometry = remember ? settings_->get(kSection, "geometry") : nullptr;
    // placed is false when remembering is off, when no geometry is stored, or when restoreGeometry
    // rejects the decoded bytes.
    const bool placed =
        geometry != nullptr &&
        restoreGeometry(QByteArray::fromBase64(QByteArray::fromStdString(*geometry)));
    const bool fullScreen = remember && storedOn(*settings_, "fullscreen");
    Qt::WindowStates state = Qt::WindowNoState;
    if (!placed) {
        // The first run: as large as the screen, also where no window manager maximises.
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            setGeometry(screen->availableGeometry());
        }
        state |= Qt::WindowMaximized;
    } else if (storedOn(*settings_, "maximized")) {
        state |= Qt::WindowMaximized;
    }
    if (fullScreen) {
        // Fullscreen is added on top of the maximised state, so leaving fullscreen later returns
        // to the maximised window.
        state |= Qt::WindowFullScreen;
    }
    // The state is set before show, so the window appears in its final state.
    setWindowState(state);
    show();
    commands_->setChecked(command::kFullScreen, fullScreen);
}

void MainWindow::storeWindowPlacement() {
    if (!options_.rememberView) {
        return;
    }
    storeZoom();
    // The geometry is stored as base64 so that the binary blob fits in a text setting.
    settings_->set(kSection, "geometry", saveGeometry().toBase64().toStdString());
    settings_->set(kSection, "maximized",
                   (windowState() & Qt::WindowMaximized) != 0 ? "on" : "off");
    settings_->set(kSection, "fullscreen",
                   (windowState() & Qt::WindowFullScreen) != 0 ? "on" : "off");
}

}  // namespace vellmora
