/*
 * Ties the game window's start-up, input and shutdown together. The constructor fills in any unset
 * paths and selects the normal mode. onCreate then loads the settings and language, builds the
 * menus, toolbar, status bar, map view, docks and legend, starts a first game and registers it
 * with the map view as a picture source. Each input handler forwards to the current Mode, adopts
 * the mode it returns, and does nothing once onClose has released the game. The helpers keep the
 * menus' checks and enabled states, the status texts and the map overlay in step with the game.
 */
#include "app/main_window.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QIcon>
#include <QLocale>
#include <QStatusBar>
#include <algorithm>
#include <iterator>

#include "app/command_ids.h"
#include "app/command_table.h"
#include "app/framework/money_text.h"
#include "app/game_chip_source.h"
#include "app/map_legend.h"
#include "app/map_view.h"
#include "app/mode.h"
#include "app/status_bar.h"
#include "app/toolbar.h"
#include "app/translations.h"
#include "app/user_folders.h"
#include "audio/music_player.h"
#include "audio/sound_bank.h"
#include "data/base_list.h"
#include "data/program_folder.h"
#include "data/settings.h"
#include "game/calendar.h"
#include "game/firm.h"
#include "game/game.h"
#include "game/town_map.h"
#include "resources/string_table.h"

namespace vellmora {
namespace {

// Map width and height passed to setView at start-up; the arrow keys pass the game's own map size
// instead.
constexpr int kStartMapWidth = 20;
constexpr int kStartMapHeight = 15;

// Commands that need a game on a map; disableGameCommands and enableGameCommands switch them all
// together.
constexpr int kGameCommands[] = {
    command::kBuildSmall,       command::kBuildMedium, command::kBuildLarge, command::kCloseShop,
    command::kManagementSystem, command::kBudget,      command::kBorrowing,  command::kEndTurn};
// Menu order of the display modes. nextDisplayMode cycles through this list, and setDisplayMode
// clears all of their checks before checking one.
constexpr int kDisplayModes[] = {command::kViewNormal,          command::kViewCustomers,
                                 command::kViewCatchment,       command::kViewPreferencePlayer,
                                 command::kViewPreferenceBlue,  command::kViewPreferenceGreen,
                                 command::kViewPreferenceYellow};
// Tool commands, of which setToolCheck leaves at most one checked.
constexpr int kToolCommands[] = {command::kBuildSmall, command::kBuildMedium, command::kBuildLarge,
                                 command::kCloseShop};

ShellOptions completeOptions(ShellOptions options) {
    // Each empty path is filled in on its own, and paths the caller gave are kept. userFolders is
    // consulted only when at least one of the three user paths is empty.
    if (options.programFolder.empty()) {
        options.programFolder = vellmora::programFolder();
    }
    if (options.settingsFile.empty() || options.scoreFolder.empty() || options.saveFolder.empty()) {
        const UserFolders folders = userFolders(options.programFolder);
        if (options.saveFolder.empty()) {
            options.saveFolder = folders.saveFolder;
        }
        if (options.settingsFile.empty()) {
            options.settingsFile = folders.settingsFile;
        }
        if (options.scoreFolder.empty()) {
            options.scoreFolder = folders.scoreFolder;
        }
    }
    return options;
}

// The program's icon in every size the program folder holds; empty when there is none.
QIcon programIcon(const std::string& folder) {
    QIcon icon;
    // Only these fixed sizes are looked for; a missing file just leaves that size out.
    for (int size : {16, 32, 48, 64, 128, 256}) {
        const QString file = QString::fromStdString(
            joinPath(folder, "res/icons/vellmora-" + std::to_string(size) + ".png"));
        if (QFileInfo::exists(file)) {
            icon.addFile(file, QSize(size, size));
        }
    }
    return icon;
}

}  // namespace

// modes_ receives this window before any widget exists. Only the normal mode is selected here; the
// modes are prepared later, in onCreate.
MainWindow::MainWindow(ShellOptions options)
    : options_(completeOptions(std::move(options))),
      modes_(std::make_unique<ModeSet>(*this)),
      settings_(std::make_unique<Settings>()),
      displayMode_(command::kViewNormal) {
    currentMode_ = &modes_->normal();
    setWindowTitle(loadString(103));
}

MainWindow::~MainWindow() {
    // mapView_ is null when onCreate never ran. The view's frames are stopped before the chip
    // source that reads the game is removed and the game is destroyed.
    if (mapView_ != nullptr) {
        mapView_->stop();
    }
    detachChipSource();
    game_.reset();
}

int MainWindow::onCreate() {
    (void)settings_->load(options_.settingsFile);
    (void)installInterfaceLanguage(*QCoreApplication::instance(),
                                   chooseLanguage(QString::fromStdString(options_.language),
                                                  *settings_, QLocale::system().name()),
                                   options_.programFolder);
    // Menu actions reach onCommand with a code of 0.
    commands_ = std::make_unique<CommandTable>(this, [this](int id) { onCommand(id, 0); });
    commands_->buildMenus(menuBar());
    loadMusicList();
    setWindowIcon(programIcon(options_.programFolder));

    toolbar_ = std::make_unique<Toolbar>(clientArea(), *commands_, options_.programFolder);
    statusBar_ = std::make_unique<StatusBar>(statusBar());
    mapView_ = std::make_unique<MapView>(options_.programFolder, clientArea());
    // The map widget goes under its siblings in the client area, so the toolbar and the legend
    // stay on top of it.
    mapView_->widget()->lower();
    createNewsDocks();
    legend_ = new MapLegend(mapView_->mapChipSheet(), clientArea());

    game_ = std::make_unique<Game>(options_.programFolder);
    game_->setScoreFolder(options_.scoreFolder);
    (void)game_->newGame(NewGameSetup{});
    attachChipSource();

    // Every mode from kNormal to kClose is prepared before the normal mode is entered.
    for (int kind = Mode::kNormal; kind <= Mode::kClose; ++kind) {
        (*modes_)[kind].prepare();
    }
    setDisplayMode(command::kViewNormal);
    currentMode_->onEnter();
    showDate();
    // Game commands start disabled, while saving and history export follow the game's state.
    disableGameCommands();
    applyViewSettings();
    // The map takes the keys from the start (arrows, and the menus' shortcuts), and after a click.
    clientArea()->setFocusPolicy(Qt::StrongFocus);
    clientArea()->setFocus(Qt::OtherFocusReason);

    // The sources are sorted and the frames started only after the chip source has been added.
    mapView_->sortChipSources();
    mapView_->start(1);
    mapView_->setView(-2, -1, kStartMapWidth, kStartMapHeight);

    installAudio();
    applySoundEffectsSetting();
    applyMusicSetting();
    applyRefinancing(false);
    applyMessagesInLog(false);
    showChosenLanguage();
    offerResume();
    return 1;
}

void MainWindow::onClose() {
    if (game_ == nullptr) {
        return;  // already closed
    }
    // The order matters here. The autosave needs the game; the frames stop before the source and
    // the game go; and the placement is stored before the settings are written.
    autosave();
    mapView_->stop();
    storeWindowPlacement();
    (void)settings_->save();
    detachChipSource();
    game_.reset();
    // closeWindow ends the window without calling onClose again, and any later call finds game_
    // null and returns at once.
    closeWindow();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == clientArea() && event->type() == QEvent::Resize) {
        // The status bar's height is added so that onSize receives the same height a window resize
        // would give it, and subtracts it again. A sizeType of 2 means maximised, 0 anything else.
        const int statusHeight = statusBar()->isVisible() ? statusBar()->height() : 0;
        onSize(isMaximized() ? 2 : 0, clientArea()->width(), clientArea()->height() + statusHeight);
    }
    // The event is still passed on to the base class.
    return Window::eventFilter(watched, event);
}

void MainWindow::setMode(Mode* mode) {
    // A mode returns null to stay current, so null never replaces the current mode.
    if (mode != nullptr) {
        currentMode_ = mode;
    }
}

void MainWindow::onCommand(int id, int code) {
    if (game_ == nullptr) {
        return;  // closed
    }
    setMode(currentMode_->onCommand(id, code));
    // A command may change the mode, the town, the cash or the date that the texts describe.
    refreshPointer();
}

void MainWindow::onLButtonDown(bool doubleClick, int x, int y, unsigned keyFlags) {
    if (game_ == nullptr) {
        return;  // closed
    }
    // Each mouse handler records the point, so refreshPointer can replay it later without any
    // mouse movement.
    lastMouse_ = QPoint(x, y);
    setMode(currentMode_->onLButtonDown(doubleClick, x, y, keyFlags));
}

void MainWindow::onLButtonUp(int x, int y, unsigned keyFlags) {
    if (game_ == nullptr) {
        return;  // closed
    }
    lastMouse_ = QPoint(x, y);
    setMode(currentMode_->onLButtonUp(x, y, keyFlags));
    // A build or a close changes the tile; a shop's dialog may have changed its figures.
    refreshPointer();
}

void MainWindow::onRButtonUp(int x, int y, unsigned keyFlags) {
    if (game_ == nullptr) {
        return;  // closed
    }
    lastMouse_ = QPoint(x, y);
    setMode(currentMode_->onRButtonUp(x, y, keyFlags));
    refreshPointer();  // leaving a tool mode: the normal mode's texts for the same tile
}

void MainWindow::onMouseMove(int x, int y, unsigned keyFlags) {
    if (game_ == nullptr) {
        return;  // closed
    }
    lastMouse_ = QPoint(x, y);
    setMode(currentMode_->onMouseMove(x, y, keyFlags));
}

void MainWindow::onTimer(int id) {
    if (game_ == nullptr) {
        return;  // closed
    }
    setMode(currentMode_->onTimer(id));
}

// Arrow keys move the view one tile, with the game's map size passed along to setView; any other
// key only refreshes the status texts.
void MainWindow::onKeyDown(int key, bool, int, unsigned) {
    if (game_ == nullptr) {
        return;
    }
    int dx = 0;
    int dy = 0;
    switch (key) {
        case Qt::Key_Left:
            dx = -1;
            break;
        case Qt::Key_Right:
            dx = 1;
            break;
        case Qt::Key_Up:
            dy = -1;
            break;
        case Qt::Key_Down:
            dy = 1;
            break;
        default:
            break;
    }
    if (dx != 0 || dy != 0) {
        // The lock is held only while the view moves, not during the mouse refresh below.
        ViewLock lock(*mapView_);
        mapView_->setView(mapView_->viewX() + dx, mapView_->viewY() + dy, game_->mapWidth(),
                          game_->mapHeight());
    }
    // The status texts follow the tile that is now under the mouse.
    const QPoint at = clientArea()->mapFromGlobal(QCursor::pos());
    // The point comes from the cursor rather than from lastMouse_, and going through onMouseMove
    // updates lastMouse_ as well. The key flags are 0.
    onMouseMove(at.x(), at.y(), 0);
}

void MainWindow::refreshPointer() {
    if (game_ == nullptr) {
        return;
    }
    if (!lastMouse_.has_value()) {
        return;  // the mouse has not been over the map yet
    }
    setMode(currentMode_->onMouseMove(lastMouse_->x(), lastMouse_->y(), 0));
}

void MainWindow::onSize(int, int width, int height) {
    // Sizes that arrive before onCreate has built the view and the toolbar are dropped.
    if (mapView_ == nullptr || toolbar_ == nullptr) {
        return;
    }
    const int statusHeight = statusBar()->isVisible() ? statusBar()->height() : 0;
    clientWidth_ = width;
    // For example, a client area height of 560 with a 24-pixel status bar leaves a map area of
    // 536.
    mapAreaHeight_ = height - statusHeight;
    mapView_->setViewSize(clientWidth_, mapAreaHeight_);
    toolbar_->setWidth(clientWidth_);
    if (legend_ != nullptr && game_ != nullptr) {
        legend_->showMode(*game_, displayMode_);
    }
}

void MainWindow::showDate() {
    const Calendar* calendar = game_ != nullptr ? game_->calendar() : nullptr;
    // With no game or no calendar, the date reads year 1, month 1.
    const int year = calendar != nullptr ? calendar->year() : 1;
    const int month = calendar != nullptr ? calendar->month() : 1;
    statusBar_->setText(StatusBar::kDate, formatString(128, year, month));
}

void MainWindow::showCash() {
    const Firm* player = game_ != nullptr ? game_->player() : nullptr;
    // Both the amount and the current mode's format become UTF-8 bytes for asprintf, whose format
    // takes the cash text as a C string.
    const QByteArray cash = moneyText(player != nullptr ? player->cash() : 0).toUtf8();
    const QByteArray format = currentMode_->cashFormat().toUtf8();
    statusBar_->setText(StatusBar::kCash, QString::asprintf(format.constData(), cash.constData()));
}

void MainWindow::disableGameCommands() {
    for (int id : kGameCommands) {
        commands_->setEnabled(id, false);
    }
    // These two follow the game's state rather than the switch, so both functions set them the
    // same way.
    commands_->setEnabled(command::kSaveGame, gameInProgress());
    commands_->setEnabled(command::kExportHistory, game_ != nullptr && !game_->mapName().empty());
}

void MainWindow::enableGameCommands() {
    for (int id : kGameCommands) {
        commands_->setEnabled(id, true);
    }
    commands_->setEnabled(command::kSaveGame, gameInProgress());
    commands_->setEnabled(command::kExportHistory, game_ != nullptr && !game_->mapName().empty());
}

void MainWindow::setDisplayMode(int id) {
    for (int mode : kDisplayModes) {
        commands_->setChecked(mode, false);
    }
    commands_->setChecked(id, true);
    displayMode_ = id;
    if (legend_ != nullptr && game_ != nullptr) {
        legend_->showMode(*game_, id);
    }
}

int MainWindow::nextDisplayMode() const {
    // An unknown or last mode wraps around to the first, so kViewPreferenceYellow is followed by
    // kViewNormal.
    const auto current =
        std::find(std::begin(kDisplayModes), std::end(kDisplayModes), displayMode_);
    if (current == std::end(kDisplayModes) || current + 1 == std::end(kDisplayModes)) {
        return kDisplayModes[0];
    }
    return *(current + 1);
}

void MainWindow::setToolCheck(int id) {
    for (int tool : kToolCommands) {
        commands_->setChecked(tool, false);
    }
    // An id of 0 means no tool, leaving every tool unchecked.
    if (id != 0) {
        commands_->setChecked(id, true);
    }
}

void MainWindow::refreshDisplay() {
    TownMap* map = game_ != nullptr ? game_->map() : nullptr;
    // The lock covers both the overlay rebuild and the redraw; with no map, the layers are still
    // redrawn.
    ViewLock lock(*mapView_);
    if (map != nullptr) {
        switch (displayMode_) {
            case command::kViewCustomers:
                map->showCustomers();
                break;
            case command::kViewCatchment:
                map->showCatchment();
                break;
            case command::kViewPreferencePlayer:
            case command::kViewPreferenceBlue:
            case command::kViewPreferenceGreen:
            case command::kViewPreferenceYellow:
                (void)map->showPreference(command::preferenceFirmOf(displayMode_));
                break;
            default:
                map->showNormal();
                break;
        }
    }
    mapView_->redrawLayers();
    if (legend_ != nullptr && game_ != nullptr) {
        legend_->showMode(*game_, displayMode_);  // companies come and go with the months
    }
}

void MainWindow::setClientCursor(const QCursor& cursor) {
    clientArea()->setCursor(cursor);
}

void MainWindow::playEffect(int slot) {
    // Without a hook, the call makes no sound.
    if (audio_.playEffect) {
        audio_.playEffect(slot);
    }
}

// The source asks the game for its current town at every call, so it stays valid across the
// town maps of new games; it is remade only when the Game object itself is replaced.
void MainWindow::attachChipSource() {
    // Both game_ and mapView_ must exist here. The view receives only the raw pointer, so
    // detachChipSource has to remove it before chipSource_ is released.
    chipSource_ = std::make_unique<GameChipSource>(*game_);
    (void)mapView_->addChipSource(chipSource_.get());
}

void MainWindow::detachChipSource() {
    // With no source or no view, this only resets the pointer, so it can run from both onClose and
    // the destructor.
    if (chipSource_ != nullptr && mapView_ != nullptr) {
        (void)mapView_->removeChipSource(chipSource_.get());
    }
    chipSource_.reset();
}

}  // namespace vellmora
