/*
 * Owns the objects of one game and runs its life. newGame goes through loadDataOn, which frees the
 * old objects and reads the tables, and buildOn, which makes the calendar, map, firms and
 * controllers. startGame then loads the town, creates each slot's controller and firm, and
 * beginGame marks the game running. endTurn plays a month for all firms, logs its events, counts
 * accidents and records a win in the map's score list. Player commands go to the firm behind
 * controller 0, and every failure of a new game is kept in loadProblem_.
 */
#include "game/game.h"

#include <algorithm>

#include "data/base_list.h"
#include "data/clock.h"
#include "data/file_io.h"
#include "data/map_chunk.h"
#include "data/program_folder.h"
#include "data/result_codes.h"
#include "data/score_book.h"
#include "data/score_record.h"
#include "game/calendar.h"
#include "game/controller_table.h"
#include "game/data_tables.h"
#include "game/finance.h"
#include "game/firm.h"
#include "game/firm_policy.h"
#include "game/firms.h"
#include "game/loan_book.h"
#include "game/map_file.h"
#include "game/market.h"
#include "game/town_map.h"
#include "game/turn_events.h"

namespace vellmora {

namespace {
// Size of the start map of a game without a town, and of the map restored after a refused town.
constexpr int kStartWidth = 20;
constexpr int kStartHeight = 15;
// Every computer firm plays at this difficulty, whatever the player chose.
constexpr int kComputerDifficulty = 2;

// The file name without folder and extension.
std::string baseNameOf(const std::string& path) {
    std::string name = path;
    const std::size_t slash = name.find_last_of("/\\");
    if (slash != std::string::npos) {
        name.erase(0, slash + 1);
    }
    // dot > 0 keeps a name that starts with a dot whole. For example, "maps/old.town.map" gives
    // "old.town", and ".map" stays ".map".
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0) {
        name.erase(dot);
    }
    return name;
}

}  // namespace

Game::Game() : Game(programFolder()) {}

// The score book lives as long as the Game, so records held by its lists outlive every released
// game.
Game::Game(std::string dataFolder)
    : dataFolder_(std::move(dataFolder)),
      scoreFolder_(dataPath(dataFolder_, kScoreFolderName)),
      scoreBook_(std::make_unique<ScoreBook>()) {}

Game::~Game() {
    releaseGameObjects();
}

void Game::dropLastRecord() {
    ownedRecord_.reset();
    lastRecord_ = nullptr;
}

// The last record is dropped only when the Game owns it; a record held by a score list stays
// reachable through the score book.
void Game::releaseGameObjects() {
    // The controllers and firms refer to the map and the calendar: they go first.
    controllers_.reset();
    firms_.reset();
    map_.reset();
    calendar_.reset();
    tables_.reset();
    if (ownsLastRecord_) {
        dropLastRecord();
    }
}

int Game::loadData(const std::string& baseListPath, const std::string& accountDataPath,
                   const std::string& scoreFolder) {
    return loadDataOn(baseListPath, accountDataPath, scoreFolder, kStartWidth, kStartHeight);
}

int Game::loadDataOn(const std::string& baseListPath, const std::string& accountDataPath,
                     const std::string& scoreFolder, int startWidth, int startHeight) {
    // running_ is cleared and every object released before loading, so a failed load leaves no
    // game, and endTurn then does nothing.
    running_ = false;
    releaseGameObjects();
    auto tables = std::make_unique<DataTables>();
    if (tables->load(dataFolder_, baseListPath, accountDataPath, sharedTables_) != kOk) {
        return kRefused;
    }
    buildOn(std::move(tables), scoreFolder, startWidth, startHeight);
    return kOk;
}

void Game::buildOn(std::unique_ptr<DataTables> tables, const std::string& scoreFolder,
                   int startWidth, int startHeight) {
    tables_ = std::move(tables);
    scoreBook_->configure(scoreFolder, kScoreTableCount, kScorePlaceCount);
    dataFiles_ = tables_->stamps();
    finished_ = false;

    // The calendar and the map come first because the firms and controllers keep pointers to them.
    calendar_ = std::make_unique<Calendar>();
    calendar_->reset();
    map_ = std::make_unique<TownMap>();
    (void)map_->init(startWidth, startHeight, tables_->buildings());
    firms_ = std::make_unique<Firms>();
    firms_->init(kFirmSlots, *tables_, map_.get(), calendar_.get());
    controllers_ = std::make_unique<ControllerTable>();
    controllers_->init(kFirmSlots, map_.get(), tables_->ai());
    mapName_.clear();
    scoreListStatus_ = ScoreListStatus();
}

int Game::loadMapFile(const std::string& path) {
    MapChunk root;
    const int read = readMapFile(path, root);
    if (read != kOk) {
        // Only a missing file counts as MapFile; every other read failure counts as MapFormat.
        loadProblem_.kind = read == kMissingFile ? LoadError::MapFile : LoadError::MapFormat;
        return kRefused;
    }
    // The size limit is tested only when the file declares a positive size. Other bad sizes fail
    // in loadMap and are reported as MapFormat.
    if (TownMap::declaredSize(root, loadProblem_.width, loadProblem_.height) &&
        !TownMap::sizeAllowed(loadProblem_.width, loadProblem_.height) && loadProblem_.width > 0 &&
        loadProblem_.height > 0) {
        loadProblem_.kind = LoadError::MapTooLarge;
        return kRefused;
    }
    if (map_->loadMap(root) != kOk) {
        loadProblem_.kind = LoadError::MapFormat;
        return kRefused;
    }
    return kOk;
}

std::string Game::loadErrorText() const {
    const std::string size =
        std::to_string(loadProblem_.width) + " x " + std::to_string(loadProblem_.height);
    switch (loadProblem_.kind) {
        case LoadError::None:
            return std::string();
        case LoadError::BaseList:
            return "the base data list cannot be read";
        case LoadError::MapFile:
            return "the map file cannot be read";
        case LoadError::MapFormat:
            return "the map file is damaged or of another version";
        case LoadError::MapTooLarge:
            return "the town is " + size + " tiles; the largest town is " +
                   std::to_string(TownMap::kMaxSide) + " x " + std::to_string(TownMap::kMaxSide) +
                   " tiles";
        case LoadError::Firm:
            return "a company cannot be created from the data files";
    }
    return std::string();
}

int Game::newGame(const std::string& baseListPath, const std::string& accountDataPath,
                  const std::string* mapPath, int difficulty, std::string_view playerName,
                  std::string_view companyName, int competitorCount) {
    loadProblem_ = LoadProblem();
    // A game on a map starts on a one-tile map, which the town replaces at once.
    const int startWidth = mapPath != nullptr ? 1 : kStartWidth;
    const int startHeight = mapPath != nullptr ? 1 : kStartHeight;
    // Every failure of the data load, whatever file caused it, is reported as BaseList.
    if (loadDataOn(baseListPath, accountDataPath, scoreFolder(), startWidth, startHeight) != kOk) {
        loadProblem_.kind = LoadError::BaseList;
        return kRefused;
    }
    return startGame(mapPath, difficulty, playerName, companyName, competitorCount);
}

int Game::createSlot(int slot, int difficulty, std::string_view playerName,
                     std::string_view companyName, bool inactive) {
    // Slot 0 gets the player's name, company name and difficulty. Computer slots get an empty
    // player name, the controller's company name and kComputerDifficulty.
    const bool computer = slot != 0;
    if (controllers_->createController(slot, computer ? std::string_view() : playerName,
                                       computer) != slot) {
        return kRefused;
    }
    const std::string company =
        computer ? controllers_->companyName(slot) : std::string(companyName);
    const int firmDifficulty = computer ? kComputerDifficulty : difficulty;
    if (firms_->create(slot, firmDifficulty, company, inactive) != slot) {
        return kRefused;
    }
    // Linking the controller to the firm is what lets playerFirm reach firm 0 through controller
    // 0.
    controllers_->controller(slot)->setFirm(firms_->firm(slot));
    return kOk;
}

void Game::beginGame(const std::string* mapPath, int competitorCount) {
    if (mapPath != nullptr) {
        mapName_ = baseNameOf(*mapPath);
        // A score file that is refused or cannot be read leaves the map without a list.
        (void)scoreBook_->openList(mapName_, scoreListStatus_);
    } else {
        mapName_.clear();
    }
    overworkDeaths_ = 0;
    poisonings_ = 0;
    events_.clear();
    ownsLastRecord_ = true;
    competitorCount_ = competitorCount;
    running_ = true;
}

int Game::startGame(const std::string* mapPath, int difficulty, std::string_view playerName,
                    std::string_view companyName, int competitorCount) {
    // The count is clamped to 1..3, so 0 becomes 1 and 5 becomes 3. All four slots are still
    // created, and those above the count are inactive; with 2 competitors, slot 3 is inactive.
    competitorCount = std::clamp(competitorCount, 1, kFirmSlots - 1);
    if (ownsLastRecord_) {
        dropLastRecord();
    }
    lastRecord_ = nullptr;
    // After a refused town, running_ stays false; the start map is restored so the objects stay
    // usable.
    if (mapPath != nullptr && loadMapFile(*mapPath) != kOk) {
        // The game without a map that a refused town leaves behind is the usual one.
        (void)map_->init(kStartWidth, kStartHeight, tables_->buildings());
        return kRefused;
    }
    for (int slot = 0; slot < kFirmSlots; ++slot) {
        if (createSlot(slot, difficulty, playerName, companyName, slot > competitorCount) != kOk) {
            // Slots created before the failing one stay in place, and the game is not marked
            // running.
            loadProblem_.kind = LoadError::Firm;
            return kRefused;
        }
    }
    beginGame(mapPath, competitorCount);
    return kOk;
}

int Game::newGame(const NewGameSetup& setup) {
    const std::string baseList = dataPath(dataFolder_, kBaseListName);
    const std::string accountData = dataPath(dataFolder_, kAccountDataName);
    // An empty map path starts a game without a town.
    return newGame(baseList, accountData, setup.mapPath.empty() ? nullptr : &setup.mapPath,
                   setup.difficulty, setup.playerName, setup.companyName, setup.competitorCount);
}

Firm* Game::firm(int index) const {
    return firms_ != nullptr ? firms_->firm(index) : nullptr;
}

Firm* Game::playerFirm() const {
    if (controllers_ == nullptr || controllers_->controller(0) == nullptr) {
        return nullptr;
    }
    return controllers_->controller(0)->firm();
}

const FirmPolicy* Game::playerPolicy() const {
    const Firm* player = playerFirm();
    return player != nullptr ? &player->policy() : nullptr;
}

int Game::mapWidth() const {
    return map_ != nullptr ? map_->width() : 0;
}
int Game::mapHeight() const {
    return map_ != nullptr ? map_->height() : 0;
}

// The year-end flag, the date and the firm snapshot are all taken before anything moves. Events
// and a victory are therefore dated with the month being played, and recordTurnEvents compares
// against the state before the controllers decide. finished_ is only set here; endTurn itself
// keeps playing after it.
TurnFlagSet Game::endTurn() {
    Firm* player = playerFirm();
    if (!running_ || player == nullptr) {
        return TurnFlags::None;  // a new game that failed half way leaves nothing to play
    }
    TurnFlagSet flags = calendar_->month() == 12 ? TurnFlags::YearEnd : TurnFlags::None;
    const std::int32_t date = calendar_->dateCode();
    const TurnSnapshot before = snapshotFirms(*firms_);
    controllers_->decideAll();
    map_->market().monthlyUpdate();
    flags |= firms_->monthlyTurnAll();
    recordTurnEvents(before, *firms_, date, activeCompetitors(), events_);
    calendar_->advance();
    // These counts rest on the merged flags, which carry the player's accidents every month and a
    // computer firm's only in the month it withdraws.
    if ((flags & TurnFlags::FoodPoisoning) != 0) {
        ++poisonings_;
    }
    if ((flags & TurnFlags::OverworkDeath) != 0) {
        ++overworkDeaths_;
    }
    if ((flags & TurnFlags::Victory) != 0) {
        MonthEvent victory;
        victory.date = date;
        victory.kind = MonthEventKind::Victory;
        events_.record(victory);
        recordVictory();
    }
    if ((flags & (TurnFlags::GameOver | TurnFlags::Victory)) != 0) {
        finished_ = true;
    }
    if (autoRefinance_) {
        // Loans are listed before the rollover, so recordRefinancing can compare the old loans
        // with the new ones.
        const std::vector<LoanMark> loans = loansOf(*player);
        (void)player->rollover();
        recordRefinancing(loans, *player, date, events_);
    }
    return flags;
}

std::vector<MonthEvent> Game::monthEvents() const {
    const std::int32_t date = lastPlayedDate();
    return date != 0 ? events_.eventsOf(date) : std::vector<MonthEvent>();
}

std::int32_t Game::lastPlayedDate() const {
    if (calendar_ == nullptr || calendar_->monthsPlayed() == 0) {
        return 0;
    }
    const std::int32_t played = calendar_->monthsPlayed() - 1;
    // For example, monthsPlayed 14 gives played 13, which is year 2, month 2.
    return Calendar::dateCodeOf(played / 12 + 1, played % 12 + 1);
}

void Game::recordVictory() {
    const Firm* player = playerFirm();
    ScoreResults results;
    results.competitors = competitorCount_;
    results.researchLevel = player->policy().researchLevel();
    results.poisonings = poisonings_;
    results.overworkDeaths = overworkDeaths_;
    results.difficulty = player->policy().difficulty();
    // The calendar has already advanced when this runs, so the record carries the month after the
    // one that was won.
    auto record = std::make_unique<ScoreRecord>(currentClock().localNow(), calendar_->year(),
                                                calendar_->month(), results);
    if (ownsLastRecord_) {
        dropLastRecord();
    }
    // The raw pointer is kept before insert, which may take the record; on success the list owns
    // it. With no list or a refused insert, the Game keeps the record.
    ScoreRecord* raw = record.get();
    ScoreList* list = scoreBook_->findList(mapName_);
    if (list != nullptr && list->insert(record, results.difficulty) == kOk) {
        ownsLastRecord_ = false;
    } else {
        ownedRecord_ = std::move(record);
        ownsLastRecord_ = true;
    }
    lastRecord_ = raw;
    if (list != nullptr) {
        // The writer makes a missing score folder and replaces the file atomically.
        (void)scoreBook_->saveList(mapName_);
    }
}

int Game::buildShop(int x, int y, int size) {
    Firm* player = playerFirm();
    return player != nullptr && player->build(x, y, size) >= 0 ? kOk : kRefused;
}

bool Game::canBuildShop(int x, int y, int size) const {
    const Firm* player = playerFirm();
    return player != nullptr && player->canBuild(x, y, size);
}

int Game::closeShop(int shop) {
    Firm* player = playerFirm();
    // The false argument is the player's close; checkFunds passes true when it closes a computer
    // firm's shops.
    return player != nullptr ? player->close(shop, false) : kRefused;
}

bool Game::canCloseShop(int shop) const {
    const Firm* player = playerFirm();
    return player != nullptr && player->canClose(shop, false);
}

int Game::shopAt(int x, int y, int firmIndex) const {
    return map_ != nullptr ? map_->market().shopAt(firmIndex, x, y) : -1;
}

int Game::changeSystem(int system) {
    Firm* player = playerFirm();
    return player != nullptr ? player->changeSystem(system) : kRefused;
}

bool Game::canChangeSystem(int system) const {
    const Firm* player = playerFirm();
    return player != nullptr && player->canChangeSystem(system);
}

int Game::setBudget(int item, int level) {
    Firm* player = playerFirm();
    return player != nullptr ? player->setBudgetLevel(item, level) : kRefused;
}

int Game::borrow() {
    Firm* player = playerFirm();
    if (player == nullptr) {
        return kRefused;
    }
    const int slot = player->borrow();
    if (slot >= 0) {
        // The event carries the month the loan is taken in, before that month is played, and the
        // amount read back from the new loan slot.
        if (const Loan* loan = player->finance().loans().loan(slot)) {
            MonthEvent taken;
            taken.date = calendar_->dateCode();
            taken.kind = MonthEventKind::LoanTaken;
            taken.amount = loan->amount;
            events_.record(taken);
        }
    }
    return slot;
}

int Game::repay(int loan) {
    Firm* player = playerFirm();
    return player != nullptr ? player->repay(loan) : kRefused;
}

const BuildingDef* Game::buildingAt(int x, int y) const {
    return map_ != nullptr ? map_->buildingAt(x, y) : nullptr;
}

int Game::activeCompetitors() const {
    int active = 0;
    // Counts present computer firms that have not withdrawn; an empty slot counts as gone.
    for (int slot = 1; slot < kFirmSlots; ++slot) {
        const Firm* competitor = firm(slot);
        if (competitor != nullptr && !competitor->withdrawn()) {
            ++active;
        }
    }
    return active;
}

}  // namespace vellmora
