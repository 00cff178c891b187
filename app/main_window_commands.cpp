// The command dispatcher and the commands that the window runs itself.
#include <QApplication>
#include <QCursor>
#include <QFileInfo>
#include <algorithm>
#include <cstdlib>
#include <optional>

#include "app/command_ids.h"
#include "app/command_table.h"
#include "app/framework/message_box.h"
#include "app/help_window.h"
#include "app/main_window.h"
#include "app/map_view.h"
#include "app/mode.h"
#include "app/translations.h"
#include "audio/sound_settings.h"
#include "data/base_list.h"
#include "data/program_folder.h"
#include "data/score_book.h"
#include "data/settings.h"
#include "data/text_encoding.h"
#include "dialogs/about_dialog.h"
#include "dialogs/new_game_dialog.h"
#include "dialogs/score_table_dialog.h"
#include "game/game.h"
#include "game/town_map.h"
#include "resources/language.h"
#include "resources/string_table.h"

namespace vellmora {
namespace {

constexpr int kMessageNewGameFailed = 192;
constexpr int kMessageScoreFileUnreadable = 193;
// Used by newGameCommand when the settings hold no "dif" or "ainum" value.
constexpr int kDefaultDifficulty = 2;
constexpr int kDefaultCompetitors = 3;

// A stored number: the value's leading integer (0 when it has none), or the default when absent.
int storedNumber(const Settings& settings, const char* key, int absent) {
    const std::string* value = settings.get("game", key);
    if (value == nullptr) {
        return absent;
    }
    // Base 10, so "12abc" gives 12 and "abc" or an empty value gives 0; only a missing key gives
    // the default.
    return static_cast<int>(std::strtol(value->c_str(), nullptr, 10));
}

// Names are stored in CP932 and converted to UTF-8 here; a missing key yields nullopt rather than
// an empty name.
std::optional<QString> storedName(const Settings& settings, const char* key) {
    const std::string* value = settings.get("game", key);
    if (value == nullptr) {
        return std::nullopt;
    }
    return QString::fromStdString(cp932ToUtf8(*value));
}

// Why a map could not be started, for the player.
QString newGameFailure(const std::string& programFolder, const QString& mapPath,
                       const LoadProblem& problem) {
    // A map that is too large is reported with its width, height and the maximum side, whatever
    // the file's state.
    if (problem.kind == LoadError::MapTooLarge) {
        return loadString(340).arg(problem.width).arg(problem.height).arg(TownMap::kMaxSide);
    }
    // Otherwise the reason is looked for on disk in this order: missing map, map not a readable
    // regular file, missing base list in the data folder, and lastly the general message.
    const QFileInfo map(mapPath);
    if (!map.exists()) {
        return loadString(341);
    }
    if (!map.isFile() || !map.isReadable()) {
        return loadString(342);
    }
    if (!QFileInfo::exists(QString::fromStdString(dataPath(programFolder, kBaseListName)))) {
        return loadString(343);
    }
    return loadString(344);
}

QString baseName(const QString& path) {
    // Only the last suffix is dropped: "maps/old.town.zmf" gives "old.town".
    return QFileInfo(path).completeBaseName();
}

}  // namespace

// Returns the mode that is current after the command: the given one, unless a tool command
// switches to the build or close mode or the mode's own handler returns another.
Mode* MainWindow::dispatchCommand(Mode& mode, int id, int code) {
    // Music and view ids are consumed before the switch, so an id either of them accepts never
    // reaches it.
    if (chooseMusic(id) || viewCommand(id)) {
        return &mode;
    }
    switch (id) {
        case command::kAbout:
            aboutCommand();
            return &mode;
        case command::kHowToPlay:
            (void)showHelpWindow(*this, options_.programFolder);
            return &mode;
        case command::kNewGame:
            // The current mode decides what a new game means while it is active and returns the
            // mode to continue in.
            return mode.newGameCommand(id, code);
        case command::kScoreTable:
            scoreTableCommand();
            return &mode;
        case command::kExit:
            exitCommand();
            return &mode;
        case command::kBuildSmall:
        case command::kBuildMedium:
        case command::kBuildLarge: {
            // The old mode is left before the tool check moves and the build mode is entered; the
            // shop size is 0 for small, 1 for medium and 2 for large.
            mode.onLeave();
            setToolCheck(id);
            Mode& build = modes_->build();
            build.onEnter();
            build.setShopSize(id == command::kBuildSmall    ? 0
                              : id == command::kBuildMedium ? 1
                                                            : 2,
                              0);
            return &build;
        }
        case command::kCloseShop: {
            mode.onLeave();
            setToolCheck(id);
            Mode& close = modes_->close();
            close.onEnter();
            return &close;
        }
        case command::kManagementSystem:
            return mode.managementCommand(id, code);
        case command::kBudget:
            return mode.budgetCommand(id, code);
        case command::kBorrowing:
            return mode.borrowingCommand(id, code);
        case command::kStatements:
            statementsCommand();
            return &mode;
        case command::kCompanyInfo:
            companyInfoCommand();
            return &mode;
        case command::kViewNormal:
        case command::kViewCustomers:
        case command::kViewCatchment:
        case command::kViewPreferencePlayer:
        case command::kViewPreferenceBlue:
        case command::kViewPreferenceGreen:
        case command::kViewPreferenceYellow: {
            // The view is stored, the display refreshed, and the menu's view check moved to it.
            displayMode_ = id;
            refreshDisplay();
            setDisplayMode(id);
            return &mode;
        }
        case command::kSoundEffects:
            toggleSoundEffects();
            return &mode;
        case command::kSaveGame:
            saveGameCommand();
            return &mode;
        case command::kOpenGame:
            // Opening a saved game is ignored while any tool mode is active.
            if (mode.kind() == Mode::kNormal) {
                openGameCommand();
            }
            return &mode;
        case command::kVolume:
            volumeCommand();
            return &mode;
        case command::kAutoRefinance:
            // true flips the stored refinancing choice rather than reapplying it.
            applyRefinancing(true);
            return &mode;
        case command::kEndTurn:
            endTurnCommand();
            return &mode;
        case command::kMonthReport:
            toggleMonthReport();
            return &mode;
        case command::kMessageLog:
            toggleMessageLog();
            return &mode;
        case command::kMessagesInLog:
            applyMessagesInLog(true);
            return &mode;
        case command::kExportHistory:
            exportHistoryCommand();
            return &mode;
        case command::kLanguageJapanese:
        case command::kLanguageEnglish:
            // Only the English id selects English; the Japanese id selects Japanese.
            chooseLanguageCommand(id == command::kLanguageEnglish ? Language::English
                                                                  : Language::Japanese);
            return &mode;
        case command::kNextDisplayMode:
            // Runs again with the id from nextDisplayMode, so the result goes through the view
            // case above.
            return dispatchCommand(mode, nextDisplayMode(), code);
        case command::kLeaveTool:
            // The same as the right button's release in a tool.
            return mode.kind() == Mode::kNormal ? &mode : mode.onRButtonUp(-1, -1, 0);
        // Unknown ids leave the mode unchanged.
        default:
            return &mode;
    }
}

// The dialog is filled with the last firm, player, difficulty and competitor count from the
// settings; startNewGame writes them back only when a game starts.
void MainWindow::newGameCommand() {
    const QString mapFolder = QString::fromStdString(joinPath(options_.programFolder, "map/"));
    NewGameDialog dialog(this);
    dialog.setup(mapFolder, storedName(*settings_, "firm"), storedName(*settings_, "player"),
                 storedNumber(*settings_, "dif", kDefaultDifficulty),
                 storedNumber(*settings_, "ainum", kDefaultCompetitors));
    // With a map loaded, the dialog is asked to preselect its name plus ".zmf".
    if (!game_->mapName().empty()) {
        dialog.setPreferredMap(QFile::decodeName(game_->mapName().c_str()) +
                               QStringLiteral(".zmf"));
    }
    // -1 means the dialog was cancelled and nothing changes.
    if (dialog.doModal(this) == -1) {
        return;
    }
    (void)startNewGame(dialog.choice());
}

// Returns 0 when the new game replaces the running one and -1 when it fails; the wait cursor is
// restored on both paths before any message is shown.
int MainWindow::startNewGame(const NewGameChoice& choice) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The map path goes into the local file name encoding and the names into CP932, the form the
    // game and settings hold.
    const std::string mapPath = QFile::encodeName(choice.mapPath).toStdString();
    const std::string company = utf8ToCp932(choice.companyName.toStdString());
    const std::string president = utf8ToCp932(choice.presidentName.toStdString());

    // The new game is built beside the running one, which stays whole until it has succeeded.
    auto fresh = std::make_unique<Game>(options_.programFolder);
    fresh->setScoreFolder(options_.scoreFolder);
    // The running game's auto-refinance choice carries over to the new one.
    fresh->setAutoRefinance(game_->autoRefinance());
    NewGameSetup setup;
    setup.mapPath = mapPath;
    setup.difficulty = choice.difficulty;
    setup.playerName = president;
    setup.companyName = company;
    setup.competitorCount = choice.competitors;
    // On failure fresh is discarded when the function returns and game_ is untouched.
    if (fresh->newGame(setup) != 0) {
        QApplication::restoreOverrideCursor();
        showMessage(this,
                    formatString(
                        kMessageNewGameFailed, choice.mapPath.toUtf8().constData(),
                        newGameFailure(options_.programFolder, choice.mapPath, fresh->loadProblem())
                            .toUtf8()
                            .constData()),
                    MessageIcon::Exclamation);
        return -1;
    }

    // Settings are written only after success, so a failed attempt keeps the last good choices;
    // the CP932 names are what storedName converts back.
    settings_->set("game", "firm", company);
    settings_->set("game", "player", president);
    settings_->set("game", "dif", std::to_string(choice.difficulty));
    settings_->set("game", "ainum", std::to_string(choice.competitors));
    // The clamp keeps the title within the five strings from 158 to 162: a difficulty of 7 gives
    // 4, so string 162; the setting keeps the unclamped value.
    const int difficulty = std::clamp(choice.difficulty, 0, 4);
    setWindowTitle(formatString(163, loadString(103).toUtf8().constData(),
                                baseName(choice.mapPath).toUtf8().constData(),
                                loadString(158 + difficulty).toUtf8().constData()));

    // The view is stopped and the chip source detached before the old game is destroyed by the
    // move, then both are set up again for the new game.
    mapView_->stop();
    detachChipSource();
    game_ = std::move(fresh);
    attachChipSource();
    mapView_->setMapSize(game_->mapWidth(), game_->mapHeight());
    mapView_->redrawLayers();
    mapView_->setTitle(false);
    mapView_->start(10);

    showCash();
    showDate();
    // The new game starts in the normal mode and normal view with its commands enabled.
    modes_->normal().onEnter();
    setDisplayMode(command::kViewNormal);
    enableGameCommands();
    refreshNews(false);
    refreshPointer();
    QApplication::restoreOverrideCursor();
    // Called after the cursor is restored, so any warning appears with the normal cursor.
    reportUnreadableScoreFile();
    return 0;
}

void MainWindow::reportUnreadableScoreFile() {
    // The game keeps a score file that it cannot read as it is and records no win in it.
    const ScoreListStatus& status = game_->scoreListStatus();
    // Only a refused or unreadable score list is reported.
    if (status.state != ScoreListState::Refused && status.state != ScoreListState::Unreadable) {
        return;
    }
    const std::string& name = game_->mapName();
    // reportedScoreFiles_ holds each map name already warned about, so a map's warning appears
    // once for the life of the window.
    if (reportedScoreFiles_.count(name) != 0) {
        return;
    }
    reportedScoreFiles_.insert(name);
    // The file's path, or the map name when no path is known, followed on its own line by the
    // reason when there is one.
    std::string detail = status.path.empty() ? name : status.path;
    if (!status.reason.empty()) {
        detail += "\n" + status.reason;
    }
    showMessage(this, formatString(kMessageScoreFileUnreadable, detail.c_str()),
                MessageIcon::Exclamation);
}

void MainWindow::scoreTableCommand() {
    // Without a loaded map there is no list to show.
    if (game_->mapName().empty()) {
        return;
    }
    // nullptr: no record is marked as just won.
    showScoreTable(nullptr);
}

void MainWindow::showScoreTable(const ScoreRecord* justWon) {
    const std::string& name = game_->mapName();
    // The list is found by the map's name; dataText converts the name for display.
    ScoreTableDialog dialog(dataText(name), game_->scoreBook().findList(name), justWon, this);
    (void)dialog.doModal(this);
}

void MainWindow::aboutCommand() {
    AboutDialog dialog(
        QString::fromStdString(joinPath(options_.programFolder, "res/icons/vellmora-256.png")),
        this);
    (void)dialog.doModal(this);
}

void MainWindow::exitCommand() {
    // Exit takes the same path as closing the window.
    onClose();
}

void MainWindow::toggleSoundEffects() {
    soundEffectsOn_ = !soundEffectsOn_;
    commands_->setChecked(command::kSoundEffects, soundEffectsOn_);
    settings_->set("sound", "se", soundEffectsOn_ ? "on" : "off");
}

void MainWindow::applySoundEffectsSetting() {
    const std::string* value = settings_->get("sound", "se");
    // Only "on", in any case, counts as on; a missing or other value is off.
    soundEffectsOn_ = value != nullptr && QString::fromStdString(*value).compare(
                                              QLatin1String("on"), Qt::CaseInsensitive) == 0;
    commands_->setChecked(command::kSoundEffects, soundEffectsOn_);
    // The value is written back in normal form: "ON" becomes "on" and "yes" becomes "off".
    settings_->set("sound", "se", soundEffectsOn_ ? "on" : "off");
}

void MainWindow::showChosenLanguage() {
    const std::string* stored = settings_->get(kLanguageSection, kLanguageKey);
    const std::optional<Language> chosen =
        stored != nullptr ? languageFromCode(*stored) : std::nullopt;
    // The stored language when it is recognised, otherwise the language in use.
    const Language shown = chosen.value_or(interfaceLanguage());
    commands_->setChecked(command::kLanguageJapanese, shown == Language::Japanese);
    commands_->setChecked(command::kLanguageEnglish, shown == Language::English);
}

void MainWindow::chooseLanguageCommand(Language language) {
    const std::string* stored = settings_->get(kLanguageSection, kLanguageKey);
    const bool changed =
        stored != nullptr ? *stored != languageCode(language) : language != interfaceLanguage();
    settings_->set(kLanguageSection, kLanguageKey, languageCode(language));
    (void)settings_->save();
    showChosenLanguage();
    // The notice appears only for a real change to a language other than the one in use, so
    // choosing the running language again says nothing.
    if (changed && language != interfaceLanguage()) {
        showMessage(this, loadString(437), MessageIcon::Information);
    }
}

void MainWindow::applyRefinancing(bool invert) {
    const std::string* value = settings_->get("game", "rollover");
    // A missing value counts as off and any value other than "off" as on, unlike the message log
    // setting, which needs "on".
    bool on = value != nullptr && *value != "off";
    if (invert) {
        on = !on;
    }
    game_->setAutoRefinance(on);
    commands_->setChecked(command::kAutoRefinance, on);
    // The choice is written back as "on" or "off" whatever was stored.
    settings_->set("game", "rollover", on ? "on" : "off");
}

void MainWindow::loadMusicList() {
    // A folder without pieces leaves only "OFF(&O)".
    (void)musicList_.scan(joinPath(options_.programFolder, "music/"), command::kFirstMusic,
                          command::kLastMusic);
    // Each piece gets the id kFirstMusic plus its index, in list order.
    for (int piece = 0; piece < musicList_.count(); ++piece) {
        // "&" in a file name is shown, not taken as a mnemonic.
        commands_->addMusicEntry(command::kFirstMusic + piece,
                                 translatedName(QString::fromStdString(musicList_.baseName(piece)))
                                     .replace('&', QStringLiteral("&&")));
    }
}

bool MainWindow::chooseMusic(int id) {
    // Returns false for an id that is neither off nor a piece, so dispatchCommand goes on to other
    // handlers.
    const int piece = musicList_.indexOfCommand(id);
    if (id != command::kMusicOff && piece < 0) {
        return false;
    }
    // The playing piece is stopped before any choice, including off.
    if (audio_.stopMusic) {
        audio_.stopMusic();
    }
    commands_->setChecked(command::kMusicOff, id == command::kMusicOff);
    // Exactly one entry ends up checked: the chosen piece or off.
    for (int entry = 0; entry < musicList_.count(); ++entry) {
        commands_->setChecked(command::kFirstMusic + entry, command::kFirstMusic + entry == id);
    }
    if (id == command::kMusicOff) {
        settings_->set(audio::kSoundSection, audio::kMusicKey, audio::kMusicOff);
        return true;
    }
    // A piece that cannot be played stays chosen and silent, as without a sound device.
    if (audio_.playMusic) {
        audio_.playMusic(musicList_.path(piece));
    }
    // The piece is stored by its base name in CP932, which applyMusicSetting looks up again.
    settings_->set(audio::kSoundSection, audio::kMusicKey, utf8ToCp932(musicList_.baseName(piece)));
    return true;
}

void MainWindow::applyMusicSetting() {
    const std::string* value = settings_->get(audio::kSoundSection, audio::kMusicKey);
    // menuIndexOf's result is passed on as the command id; a missing or unknown name selects off.
    const int stored = value != nullptr ? musicList_.menuIndexOf(cp932ToUtf8(*value)) : -1;
    (void)chooseMusic(stored >= 0 ? stored : command::kMusicOff);
}

}  // namespace vellmora
