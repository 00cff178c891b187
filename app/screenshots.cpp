/*
 * Drives the main window through a list of named steps, taking a picture at each one, and ends
 * with the window's own close. Command-line parsing builds the options. A seed installs a fixed
 * clock so the game's random choices repeat between runs. While `run` is active, hooks answer
 * every message box by printing it and catch every shown dialog. Each dialog is saved as a picture
 * and then closed at once, except the new-game dialog, which is driven to start a game. `save`
 * numbers repeated names so no picture overwrites another.
 */
#include "app/screenshots.h"
#include "dialogs/statements_dialog.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QPixmap>
#include <QPushButton>
#include <cstdio>

#include "app/command_ids.h"
#include "app/command_table.h"
#include "app/framework/dialog.h"
#include "app/framework/message_box.h"
#include "app/game_file_dialog.h"
#include "app/help_window.h"
#include "app/main_window.h"
#include "data/clock.h"
#include "dialogs/new_game_dialog.h"
#include "game/calendar.h"
#include "game/game.h"

namespace vellmora {
namespace {

// Accepts only a whole decimal string: empty text, trailing characters such as "12x" and values
// outside long long (errno set) all fail, and `value` is left untouched then. A minus sign still
// parses, so callers must reject negatives themselves.
bool parseNumber(const std::string& text, std::int64_t& value) {
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    errno = 0;
    const long long parsed = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || end == nullptr || *end != '\0') {
        return false;
    }
    value = parsed;
    return true;
}

// Flushing after each line keeps the printed progress in order with the run and visible while the
// window is still working.
void print(const QString& line) {
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace

// Every argument must be one of the four flags followed by its value, and a later repeat of a flag
// overwrites the earlier one. For example {"--seed", "7", "--months", "3"} without --screenshots
// is an error, while an empty list answers nullopt with `error` untouched, so the program can
// start normally. --months is capped at 100000 so the cast to int cannot overflow, and --seed
// takes any non-negative 64-bit value.
std::optional<ScreenshotOptions> parseScreenshotArguments(const std::vector<std::string>& args,
                                                          QString& error) {
    ScreenshotOptions options;
    bool wanted = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg != "--screenshots" && arg != "--map" && arg != "--seed" && arg != "--months") {
            error = QStringLiteral("unknown argument: %1").arg(QString::fromStdString(arg));
            return std::nullopt;
        }
        if (!hasValue) {
            error = QStringLiteral("%1 needs a value").arg(QString::fromStdString(arg));
            return std::nullopt;
        }
        // The value is taken as it stands, even when it begins with "--".
        const std::string& value = args[++i];
        std::int64_t number = 0;
        if (arg == "--screenshots") {
            wanted = true;
            options.folder = QString::fromLocal8Bit(value.c_str());
        } else if (arg == "--map") {
            options.map = QString::fromLocal8Bit(value.c_str());
        } else if (!parseNumber(value, number) || number < 0 ||
                   (arg == "--months" && number > 100000)) {
            error =
                QStringLiteral("%1 needs a number of 0 or more").arg(QString::fromStdString(arg));
            return std::nullopt;
        } else if (arg == "--seed") {
            options.seed = number;
        } else {
            options.months = static_cast<int>(number);
        }
    }
    // Only a non-empty argument list without --screenshots is an error; no arguments at all means
    // no screenshot run.
    if (!wanted) {
        if (!args.empty()) {
            error = QStringLiteral("--map, --seed and --months go with --screenshots DIR");
        }
        return std::nullopt;
    }
    if (options.folder.isEmpty()) {
        error = QStringLiteral("--screenshots needs a folder");
        return std::nullopt;
    }
    return options;
}

// The clock is installed only when a seed is given, so without one the run keeps the ordinary
// clock. The standard steps are added here, so any `addStep` made by the caller runs after them.
ScreenshotRun::ScreenshotRun(MainWindow& window, ScreenshotOptions options)
    : window_(window), options_(std::move(options)) {
    if (options_.seed.has_value()) {
        // Every reseed of the game's generator reads this clock, so the run repeats.
        clock_ = std::make_unique<FixedClock>(*options_.seed, LocalDateTime{2026, 4, 1, 12, 0, 0});
        installClock(clock_.get());
    }
    addStandardSteps();
}

// Both hooks capture `this`, so they are cleared before the run is destroyed.
ScreenshotRun::~ScreenshotRun() {
    Dialog::setShowHook(nullptr);
    setMessageHook(nullptr);
    if (clock_ != nullptr) {
        installClock(nullptr);
    }
}

// Lets repaints, timers and layout run for at least the given time, in slices of at most 20 ms, so
// a grab shows the settled window.
void ScreenshotRun::settle(int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

// `used_` counts each name: the first "game" is saved as game.png and the second as game-2.png.
// The inspector sees the same stem as the file. A failed save is printed, and it stops the run
// only if the step returns it.
bool ScreenshotRun::save(QWidget& widget, const QString& name) {
    const int count = ++used_[name];
    const QString file = count == 1 ? name : QStringLiteral("%1-%2").arg(name).arg(count);
    const QString path = QDir(options_.folder).filePath(file + QStringLiteral(".png"));
    if (inspector_) {
        inspector_(widget, file);
    }
    const bool saved = widget.grab().save(path, "PNG");
    print(saved ? QStringLiteral("screenshot: %1").arg(path)
                : QStringLiteral("screenshot failed: %1").arg(path));
    return saved;
}

// Called by the show hook while the dialog is opening. The name is chosen in this order: the one
// set by the step, then the dialog's object name, then "dialog".
void ScreenshotRun::onDialogShown(Dialog& dialog) {
    settle(50);
    QString name = !nextDialogName_.isEmpty()      ? nextDialogName_
                   : dialog.objectName().isEmpty() ? QStringLiteral("dialog")
                                                   : dialog.objectName();
    nextDialogName_.clear();
    save(dialog, name);
    // The statements dialog is shot a second time on its page 1 under "-trend".
    if (auto* statements = dynamic_cast<StatementsDialog*>(&dialog)) {
        statements->showPage(1);
        settle(100);
        save(dialog, name + QStringLiteral("-trend"));
    }
    if (auto* newGame = dynamic_cast<NewGameDialog*>(&dialog)) {
        QString file = options_.map;
        // "--map harbor" becomes "harbor.zmf", while "Harbor.ZMF" is kept as given.
        if (!file.isEmpty() && !file.endsWith(QStringLiteral(".zmf"), Qt::CaseInsensitive)) {
            file += QStringLiteral(".zmf");
        }
        mapFound_ = file.isEmpty() ? newGame->selectFirstMap() : newGame->selectMap(file);
        // The found map closes the dialog through its close button and a missing one through
        // cancel. Either button ends the dialog, so `endDialog` is not called for it.
        auto* button = newGame->control<QPushButton>(mapFound_ ? kIdClose : NewGameDialog::kCancel);
        if (button != nullptr) {
            button->click();
        }
        return;
    }
    dialog.endDialog(-1);  // as if cancelled: a shot changes nothing
}

// The new-game command opens the dialog, whose hook sets `mapFound_` before `trigger` returns. A
// non-empty map name confirms that a game actually began.
bool ScreenshotRun::startGame() {
    window_.commands().trigger(command::kNewGame);
    if (!mapFound_) {
        print(QStringLiteral("no map %1 in the map folder").arg(options_.map));
        return false;
    }
    return !window_.game().mapName().empty();
}

// A game that ends early stops the loop but not the run; the date is printed either way.
bool ScreenshotRun::playMonths() {
    for (int month = 0; month < options_.months; ++month) {
        if (!window_.commands().isEnabled(command::kEndTurn)) {
            print(QStringLiteral("the game has ended"));
            break;
        }
        window_.commands().trigger(command::kEndTurn);
    }
    const Calendar* calendar = window_.game().calendar();
    if (calendar != nullptr) {
        print(QStringLiteral("date: %1/%2").arg(calendar->year()).arg(calendar->month()));
    }
    return true;
}

void ScreenshotRun::showTileUnderMouse() {
    // The middle of the map area, as if the mouse rested there.
    const QWidget* client = window_.clientArea();
    window_.onMouseMove(client->width() / 2, client->height() / 2, 0);
}

// The order matters: the game is started before building, and months are played before the month
// report is shot. The build, news and town steps are added from screenshot_screens.cpp between
// these steps. Only the new-game step exits with kBadArguments.
void ScreenshotRun::addStandardSteps() {
    addStep({QStringLiteral("title"), [this] {
                 settle(1200);  // the title picture is drawn once a second
                 return save(window_, QStringLiteral("title"));
             }});
    addStep({QStringLiteral("new game"), [this] { return startGame(); }, kBadArguments});
    addBuildSteps();
    addStep({QStringLiteral("play"), [this] { return playMonths(); }});
    addNewsSteps();
    addStep({QStringLiteral("game"), [this] {
                 showTileUnderMouse();
                 settle(400);
                 return save(window_, QStringLiteral("game"));
             }});
    addTownSteps();
    addStep({QStringLiteral("game file dialogs"), [this] {
                 // The game's own file commands make the folder first; so does the picture.
                 const QString folder = QString::fromStdString(window_.saveFolder());
                 // A save folder that does not exist yet is made first, so the file dialogs open
                 // onto it.
                 QDir().mkpath(folder);
                 for (GameFileAction action : {GameFileAction::Save, GameFileAction::Open}) {
                     auto dialog = makeGameFileDialog(&window_, action, folder);
                     dialog->show();
                     settle(300);
                     save(*dialog, action == GameFileAction::Save ? QStringLiteral("save-game")
                                                                  : QStringLiteral("open-game"));
                     dialog->close();
                 }
                 return true;
             }});
    addStep({QStringLiteral("score table"), [this] {
                 // The dialog this opens is pictured and closed by the show hook during `trigger`.
                 window_.commands().trigger(command::kScoreTable);
                 return true;
             }});
    addStep({QStringLiteral("volume"), [this] {
                 window_.commands().trigger(command::kVolume);
                 return true;
             }});
    addStep({QStringLiteral("about"), [this] {
                 window_.commands().trigger(command::kAbout);
                 return true;
             }});
    addStep({QStringLiteral("help"), [this] {
                 window_.commands().trigger(command::kHowToPlay);
                 // The help window is not a Dialog, so the hook does not see it and it is shot
                 // here; a missing window fails the run with kFailed.
                 auto* help = window_.findChild<HelpWindow*>();
                 if (help == nullptr) {
                     return false;
                 }
                 settle(300);
                 save(*help, QStringLiteral("help"));
                 help->close();
                 return true;
             }});
}

int ScreenshotRun::run() {
    // A folder that cannot be made returns kBadArguments before any hook is installed.
    if (!QDir().mkpath(options_.folder)) {
        print(QStringLiteral("cannot make the folder %1").arg(options_.folder));
        return kBadArguments;
    }
    // Every message box is answered with true and printed on one line, with its newlines turned
    // into spaces.
    setMessageHook([](const QString& caption, const QString& text, MessageIcon) {
        print(QStringLiteral("%1: %2").arg(caption, QString(text).replace('\n', ' ')));
        return true;
    });
    Dialog::setShowHook([this](Dialog& dialog) { onDialogShown(dialog); });
    int code = kOk;
    // The first step that returns false stops the run, and that step's exitCode becomes the
    // result.
    for (const Step& step : steps_) {
        if (!step.run()) {
            print(QStringLiteral("step failed: %1").arg(step.name));
            code = step.exitCode;
            break;
        }
    }
    // The window is closed even after a failed step.
    window_.onClose();
    return code;
}

}  // namespace vellmora
