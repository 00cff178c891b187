// What happened: the month-end report and the message log in docks beside the map, the setting
// that sends the month's messages to the log, and the companies' history as a CSV file.
#include <QDir>
#include <QDockWidget>
#include <QFileDialog>

#include "app/command_ids.h"
#include "app/command_table.h"
#include "app/framework/message_box.h"
#include "app/main_window.h"
#include "app/map_view.h"
#include "app/message_log.h"
#include "app/mode.h"
#include "app/month_report.h"
#include "data/settings.h"
#include "game/game.h"
#include "game/history_csv.h"
#include "resources/string_table.h"

namespace vellmora {
namespace {

// The narrowest width allowed for each news dock.
constexpr int kDockMinimumWidth = 320;

// Each dock may sit on the left or right, can be closed and moved, starts hidden on the right, and
// is owned by the window.
QDockWidget* makeDock(QMainWindow* window, const QString& title, const QString& name,
                      QWidget* contents) {
    auto* dock = new QDockWidget(title, window);
    dock->setObjectName(name);
    dock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    dock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
    dock->setWidget(contents);
    dock->setMinimumWidth(kDockMinimumWidth);
    window->addDockWidget(Qt::RightDockWidgetArea, dock);
    dock->hide();
    return dock;
}

void openDock(QDockWidget& dock) {
    // Raising brings a dock that shares a tab to the front.
    dock.show();
    dock.raise();
}

}  // namespace

void MainWindow::createNewsDocks() {
    report_ = new MonthReport();
    // Choosing a tile in the report centres the map on it.
    report_->setTileHandler([this](int x, int y) { centreMapOn(x, y); });
    reportDock_ = makeDock(this, loadString(200), QStringLiteral("monthReport"), report_);
    log_ = new MessageLog();
    logDock_ = makeDock(this, loadString(201), QStringLiteral("messageLog"), log_);
    // The report and the log share one tabbed area.
    tabifyDockWidget(reportDock_, logDock_);
    connect(reportDock_, &QDockWidget::visibilityChanged, this, [this](bool) {
        // isHidden is read rather than the signal's argument, since Qt also signals false for a
        // dock only hidden behind another tab; the check stays on for it.
        commands_->setChecked(command::kMonthReport, !reportDock_->isHidden());
    });
    connect(logDock_, &QDockWidget::visibilityChanged, this,
            [this](bool) { commands_->setChecked(command::kMessageLog, !logDock_->isHidden()); });
}

// Both docks are rebuilt from the game; open only brings the report forward.
void MainWindow::refreshNews(bool open) {
    report_->showMonth(*game_);
    log_->showLog(*game_);
    if (open) {
        openDock(*reportDock_);
    }
}

void MainWindow::showMessageLogIfTold(bool told) {
    // Does nothing before the docks exist.
    if (told && logDock_ != nullptr) {
        log_->showLog(*game_);
        openDock(*logDock_);
    }
}

void MainWindow::toggleMonthReport() {
    // Contents are rebuilt only when the dock is about to open.
    if (reportDock_->isHidden()) {
        report_->showMonth(*game_);
    }
    toggleDock(*reportDock_, command::kMonthReport);
}

void MainWindow::toggleMessageLog() {
    if (logDock_->isHidden()) {
        log_->showLog(*game_);
    }
    toggleDock(*logDock_, command::kMessageLog);
}

void MainWindow::toggleDock(QDockWidget& dock, int commandId) {
    if (dock.isHidden()) {
        openDock(dock);
    } else {
        dock.hide();
    }
    commands_->setChecked(commandId, !dock.isHidden());
}

void MainWindow::applyMessagesInLog(bool invert) {
    const std::string* value = settings_->get("game", "messagelog");
    // Only "on" counts; a missing value is off.
    bool on = value != nullptr && *value == "on";
    if (invert) {
        on = !on;
    }
    messagesInLog_ = on;
    commands_->setChecked(command::kMessagesInLog, on);
    settings_->set("game", "messagelog", on ? "on" : "off");
}

void MainWindow::exportHistoryCommand() {
    if (game_->mapName().empty()) {
        return;
    }
    const QString suggested =
        QDir(QString::fromStdString(options_.saveFolder))
            .filePath(QFile::decodeName(game_->mapName().c_str()) + QStringLiteral(".csv"));
    QString path = QFileDialog::getSaveFileName(this, loadString(241), suggested, loadString(242));
    if (path.isEmpty()) {
        return;
    }
    // ".csv" is added unless present in any case, so "town.CSV" is kept.
    if (!path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive)) {
        path += QStringLiteral(".csv");
    }
    (void)exportHistory(path);
}

// Returns -1 after showing the error, 0 on success.
int MainWindow::exportHistory(const QString& path) {
    if (writeHistoryCsv(*game_, QFile::encodeName(path).toStdString()) != 0) {
        showMessage(this, formatString(243, path.toUtf8().constData()), MessageIcon::Exclamation);
        return -1;
    }
    return 0;
}

void MainWindow::centreMapOn(int x, int y) {
    ViewLock lock(*mapView_);
    // The view's corner is set half a view back from the tile: x of 50 with a view 20 wide gives a
    // left edge of 40.
    mapView_->setView(x - mapView_->viewWidth() / 2, y - mapView_->viewHeight() / 2,
                      game_->mapWidth(), game_->mapHeight());
}

}  // namespace vellmora
