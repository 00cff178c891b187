// Saving the running game to a game file and resuming one.
#include <array>
#include <limits>

#include "data/base_list.h"
#include "data/byte_stream.h"
#include "data/file_io.h"
#include "data/result_codes.h"
#include "data/score_book.h"
#include "game/calendar.h"
#include "game/competitor_ai.h"
#include "game/controller_table.h"
#include "game/data_tables.h"
#include "game/firm.h"
#include "game/firm_controller.h"
#include "game/firms.h"
#include "game/game.h"
#include "game/random.h"
#include "game/town_map.h"

namespace vellmora {

namespace {

// Upper bound for counters read through integerIn, so every value read fits an int32.
constexpr std::int64_t kIntMax = std::numeric_limits<std::int32_t>::max();
// Year 100000 at the latest: every date code and every due date stays far inside 32 bits.
constexpr std::int64_t kMaxMonthsPlayed = 12 * 100000;
constexpr std::size_t kMaxPathBytes = 4096;
constexpr std::size_t kMaxMapNameBytes = 259;
constexpr std::size_t kDataFileCount = DataTables::kFileCount;

// Indexes into the sections vector in kSectionTags order: kData 0, kGame 1, kTown 2, kMarket 3,
// the firms 4 to 7, kControllers 8, kEvents 9 and kCustomers 10.
enum Section : std::size_t {
    kData,
    kGame,
    kTown,
    kMarket,
    kFirm0,
    kControllers = kFirm0 + 4,
    kEvents,
    kCustomers,
};

// The game's own counters, read before anything is built.
struct SavedCounters {
    std::int32_t monthsPlayed = 0;
    std::uint32_t randomState = 0;
    int competitorCount = 3;
    int poisonings = 0;
    int overworkDeaths = 0;
    bool autoRefinance = false;
    bool finished = false;
    std::string mapName;
};

// A path under the data folder is kept relative to it, so a game file still finds its data
// after the program folder has moved.
std::string storedPath(const std::string& dataFolder, const std::string& path) {
    // Strips the folder prefix and any slashes after it. With the folder "/g/data", the path
    // "/g/data//maps/a.txt" becomes "maps/a.txt". A path no longer than the folder, or any path
    // when the folder is empty, comes back unchanged, and saveGame detects this by comparing the
    // two.
    if (!dataFolder.empty() && path.size() > dataFolder.size() &&
        path.compare(0, dataFolder.size(), dataFolder) == 0) {
        std::size_t rest = dataFolder.size();
        while (rest < path.size() && path[rest] == '/') {
            ++rest;
        }
        return path.substr(rest);
    }
    return path;
}

// `relative` is the flag saved next to the path; a relative path is joined to the current data
// folder through dataPath.
std::string resolvedPath(const std::string& dataFolder, bool relative, const std::string& stored) {
    return relative ? dataPath(dataFolder, stored) : stored;
}

// A saved game is always one on a map: its name is never empty.
bool usableMapName(const std::string& name) {
    if (name.empty()) {
        return false;
    }
    for (const char c : name) {
        // Separators and NUL bytes are refused along with an empty name, because adoptGame later
        // passes the name to the score book to open the map's list.
        if (c == '/' || c == '\\' || c == '\0') {
            return false;
        }
    }
    return true;
}

// A view of the string's own bytes, valid only while `text` lives unchanged.
std::span<const std::uint8_t> bytesOf(const std::string& text) {
    return std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

// The stamp of data file `file` at `path`: the one `tables` took if it read that file from the
// same path, else one read now into `read` (through `shared` when there are shared tables).
const DataFileStamp& stampOf(const std::string& path, std::size_t file, const DataTables* tables,
                             const DataTables* shared, DataFileStamp& read) {
    // The result refers either into `tables` or into `read`, so both must outlive its use. The
    // table's stamp is reused only for the same file index and the exact same path string.
    if (tables != nullptr && file < tables->stamps().size() &&
        tables->stamps()[file].path == path) {
        return tables->stamps()[file];
    }
    std::string bytes;
    read = shared != nullptr ? shared->stampFile(path, bytes) : stampDataFile(path);
    return read;
}

std::string damaged(const GameFileSection& section) {
    return "section '" + section.tag + "' is damaged";
}

}  // namespace

int Game::saveGame(const std::string& path) const {
    fileError_.clear();
    // Saving is refused unless a game runs on a named map with a player firm and holds one stamp
    // per data file.
    if (!running_ || mapName_.empty() || playerFirm() == nullptr ||
        dataFiles_.size() != kDataFileCount) {
        fileError_ = "no game is running";
        return kRefused;
    }
    std::vector<std::vector<std::uint8_t>> sections(kSectionTags.size());
    ByteWriter data;
    // The data section holds the file count, then for each file a relative flag, the stored path,
    // present, size and CRC, in the order readSavedGame reads them.
    data.varint(dataFiles_.size());
    for (const DataFileStamp& stamp : dataFiles_) {
        const std::string stored = storedPath(dataFolder_, stamp.path);
        data.boolean(stored != stamp.path);
        data.text(stored);
        data.boolean(stamp.present);
        data.u64(stamp.size);
        data.u32(stamp.crc);
    }
    sections[kData] = std::move(data.bytes());

    ByteWriter game;
    game.integer(calendar_->monthsPlayed());
    game.u32(rng::state());
    game.integer(competitorCount_);
    game.integer(poisonings_);
    game.integer(overworkDeaths_);
    game.boolean(autoRefinance_);
    game.boolean(finished_);
    game.text(mapName_);
    sections[kGame] = std::move(game.bytes());

    ByteWriter town;
    map_->saveState(town);
    sections[kTown] = std::move(town.bytes());
    ByteWriter market;
    map_->market().saveState(market);
    sections[kMarket] = std::move(market.bytes());
    for (int slot = 0; slot < kFirmSlots; ++slot) {
        ByteWriter firm;
        if (const Firm* f = firms_->firm(slot)) {
            f->saveState(firm);
        }
        sections[kFirm0 + static_cast<std::size_t>(slot)] = std::move(firm.bytes());
    }
    ByteWriter controllers;
    // The slot count, then for each slot the controller's name (empty when there is none), a flag
    // for a computer player and, only when that flag is set, its phase and cooldown.
    controllers.varint(static_cast<std::uint64_t>(controllers_->slotCount()));
    for (int slot = 0; slot < controllers_->slotCount(); ++slot) {
        const FirmController* controller = controllers_->controller(slot);
        controllers.text(controller != nullptr ? controller->name() : std::string());
        const CompetitorAi* ai = controller != nullptr ? controller->ai() : nullptr;
        controllers.boolean(ai != nullptr);
        if (ai != nullptr) {
            controllers.integer(ai->phase());
            controllers.integer(ai->systemCooldown());
        }
    }
    sections[kControllers] = std::move(controllers.bytes());
    ByteWriter events;
    events_.saveState(events);
    sections[kEvents] = std::move(events.bytes());
    ByteWriter customers;
    for (int slot = 0; slot < kFirmSlots; ++slot) {
        if (const Firm* f = firms_->firm(slot)) {
            f->history().saveCustomers(customers);
        } else {
            // Every slot writes a block, an empty slot a zero count, so the reader can walk all
            // kFirmSlots slots in turn.
            customers.varint(0);
        }
    }
    sections[kCustomers] = std::move(customers.bytes());

    const std::vector<std::uint8_t> file = encodeGameFile(sections);
    const std::string_view bytes(reinterpret_cast<const char*>(file.data()), file.size());
    // saveGame is const, so a failed write leaves the game as it was; only fileError_ changes.
    if (writeFileAtomically(path, bytes) != kOk) {
        fileError_ = "the file cannot be written";
        return kGameFileWriteFailed;
    }
    return kOk;
}

int Game::loadGame(const std::string& path) {
    fileError_.clear();
    std::string bytes;
    const int read = readWholeFile(path, kGameFileMaxBytes, bytes);
    if (read != kOk) {
        // Only a missing file keeps its own code; any other read failure, such as a file over
        // kGameFileMaxBytes, is reported as damaged.
        fileError_ = read == kMissingFile ? "the file cannot be opened"
                                          : "the file is too large or cannot be read";
        return read == kMissingFile ? kMissingFile : kGameFileDamaged;
    }
    // `bytes` must live until loadGameBytes returns, because the decoded sections point into it.
    return loadGameBytes(bytesOf(bytes));
}

int Game::loadGameBytes(std::span<const std::uint8_t> file) {
    fileError_.clear();
    std::vector<GameFileSection> sections;
    const int framed = decodeGameFile(file, sections, fileError_);
    if (framed != kOk) {
        return framed;
    }
    // Building the game aside reseeds the shared generator: it is put back either way.
    const std::uint32_t randomBefore = rng::state();
    std::uint32_t randomSaved = 0;
    // The file is read into a separate Game that shares the same tables, so a failure anywhere
    // leaves the running game untouched.
    Game loaded(dataFolder_);
    loaded.shareTables(sharedTables_);
    const int result = loaded.readSavedGame(sections, randomSaved);
    if (result != kOk) {
        fileError_ = loaded.fileError_;
        rng::setState(randomBefore);
        return result;
    }
    adoptGame(loaded);
    // The generator takes the saved state only after adoption, so the resumed game continues the
    // sequence it was saved with.
    rng::setState(randomSaved);
    return kOk;
}

// Reads in a fixed order: the data file list and stamps, then the counters, then the built game.
// decodeGameFile has already checked that there are at least kRequiredSectionCount sections, so
// every index up to kControllers exists; kEvents and kCustomers are tested against
// sections.size(). The counters reach this Game only once every section has been read.
int Game::readSavedGame(const std::vector<GameFileSection>& sections, std::uint32_t& randomState) {
    // The data files, each checked against the one the game was started with. The game's tables
    // are read from the saved base list's and account data's paths first; the files they read
    // are checked by the stamps they took, so that no file is read twice.
    ByteReader data(sections[kData].bytes);
    std::size_t fileCount = 0;
    if (!data.count(fileCount, kDataFileCount) || fileCount != kDataFileCount) {
        fileError_ = damaged(sections[kData]);
        return kGameFileDamaged;
    }
    struct SavedFile {
        std::string stored;
        std::string path;
        DataFileStamp stamp;
    };
    std::array<SavedFile, kDataFileCount> saved;
    for (SavedFile& file : saved) {
        bool relative = false;
        if (!data.boolean(relative) || !data.text(file.stored, kMaxPathBytes) ||
            !data.boolean(file.stamp.present) || !data.u64(file.stamp.size) ||
            !data.u32(file.stamp.crc)) {
            fileError_ = damaged(sections[kData]);
            return kGameFileDamaged;
        }
        file.path = resolvedPath(dataFolder_, relative, file.stored);
    }
    if (!data.atEnd()) {
        fileError_ = damaged(sections[kData]);
        return kGameFileDamaged;
    }
    auto tables = std::make_unique<DataTables>();
    // A load failure is not returned yet. The stamps are compared first so that a changed or
    // missing file is named, and the failure is reported only after the counters are read.
    const bool tablesRead = tables->load(dataFolder_, saved[DataTables::kBaseList].path,
                                         saved[DataTables::kAccounts].path, sharedTables_) == kOk;
    for (std::size_t i = 0; i < kDataFileCount; ++i) {
        const SavedFile& file = saved[i];
        DataFileStamp read;
        const DataFileStamp& now =
            stampOf(file.path, i, tablesRead ? tables.get() : nullptr, sharedTables_, read);
        // A file missing now but present when saved is reported apart from a changed one. A file
        // absent both at save time and now passes the next test as long as both stamps agree.
        if (!now.present && file.stamp.present) {
            fileError_ = "data file missing: " + file.stored;
            return kGameFileDataChanged;
        }
        if (now.present != file.stamp.present || now.size != file.stamp.size ||
            now.crc != file.stamp.crc) {
            fileError_ = "data file changed since the save: " + file.stored;
            return kGameFileDataChanged;
        }
    }

    ByteReader game(sections[kGame].bytes);
    SavedCounters counters;
    // Ranges: months played 0 to 1,200,000, competitors 1 to kFirmSlots - 1, poisonings and
    // overwork deaths 0 to the int32 maximum. The map name may be at most 259 bytes and must pass
    // usableMapName, and the section must end right after it.
    if (!game.integerIn(0, kMaxMonthsPlayed, counters.monthsPlayed) ||
        !game.u32(counters.randomState) ||
        !game.integerIn(1, kFirmSlots - 1, counters.competitorCount) ||
        !game.integerIn(0, kIntMax, counters.poisonings) ||
        !game.integerIn(0, kIntMax, counters.overworkDeaths) ||
        !game.boolean(counters.autoRefinance) || !game.boolean(counters.finished) ||
        !game.text(counters.mapName, kMaxMapNameBytes) || !game.atEnd() ||
        !usableMapName(counters.mapName)) {
        fileError_ = damaged(sections[kGame]);
        return kGameFileDamaged;
    }

    // The town and the market are read onto a one-tile start map, which the saved town
    // replaces, before any company is made; each company is then made just before its section
    // is read. A damaged file thus costs only what was built before the damage.
    loadProblem_ = LoadProblem();
    // From here this Game's objects are released, so every later failure leaves it without a
    // running game; loadGameBytes then discards it.
    running_ = false;
    releaseGameObjects();
    if (!tablesRead) {
        fileError_ = "the data files cannot be loaded";
        return kGameFileDataChanged;
    }
    buildOn(std::move(tables), scoreFolder(), 1, 1);
    // A section passes only if its loader returns kOk and consumes every one of its bytes.
    auto readSection = [&sections](Section which, auto load) {
        ByteReader in(sections[which].bytes);
        return load(in) == kOk && in.atEnd();
    };
    // sections.size() marks "no bad section yet"; it can never equal a real index.
    std::size_t bad = sections.size();
    if (!readSection(kTown, [this](ByteReader& in) { return map_->loadState(in); })) {
        bad = kTown;
    } else if (!readSection(kMarket,
                            [this](ByteReader& in) { return map_->market().loadState(in); })) {
        bad = kMarket;
    }
    if (bad != sections.size()) {
        fileError_ = damaged(sections[bad]);
        return kGameFileDamaged;
    }
    // The firms' month-end history is checked against the saved month. Each firm is made
    // inactive, without founding books, as its saved state replaces them whole.
    calendar_->setMonthsPlayed(counters.monthsPlayed);
    // The loop stops at the first bad firm, so later slots are never created.
    for (int slot = 0; slot < kFirmSlots && bad == sections.size(); ++slot) {
        // A failed creation is reported as a data file problem, not as a damaged section.
        if (createSlot(slot, 2, std::string_view(), std::string_view(), true) != kOk) {
            fileError_ = "the data files cannot be loaded";
            return kGameFileDataChanged;
        }
        const auto which = static_cast<Section>(kFirm0 + static_cast<std::size_t>(slot));
        if (!readSection(which, [this, slot](ByteReader& in) {
                return firms_->firm(slot)->loadState(in);
            })) {
            bad = which;
        }
    }
    if (bad == sections.size()) {
        // The game is begun only when every firm was read. The controllers are read after it,
        // because loadControllers checks each saved computer flag against the controllers it
        // finds.
        beginGame(nullptr, counters.competitorCount);
    }
    if (bad == sections.size() &&
        !readSection(kControllers, [this](ByteReader& in) { return loadControllers(in); })) {
        bad = kControllers;
    }
    // A file from before the events were kept resumes with none.
    if (bad == sections.size() && sections.size() > kEvents &&
        !readSection(kEvents, [this](ByteReader& in) {
            // The date code here comes from the months played, which were set before the firms
            // were read.
            return events_.loadState(in, calendar_->dateCode());
        })) {
        bad = kEvents;
    }
    if (bad == sections.size() && sections.size() > kCustomers &&
        !readSection(kCustomers, [this](ByteReader& in) {
            for (int slot = 0; slot < kFirmSlots; ++slot) {
                // Every slot was created above, so each firm exists; each reads its own block in
                // slot order, as saveGame wrote them.
                if (firms_->firm(slot)->loadHistoryCustomers(in) != kOk) {
                    return kRefused;
                }
            }
            return kOk;
        })) {
        bad = kCustomers;
    }
    if (bad != sections.size()) {
        fileError_ = damaged(sections[bad]);
        return kGameFileDamaged;
    }

    // The counters are applied only now. The random state goes back to the caller, which sets it
    // after adoption.
    competitorCount_ = counters.competitorCount;
    poisonings_ = counters.poisonings;
    overworkDeaths_ = counters.overworkDeaths;
    autoRefinance_ = counters.autoRefinance;
    finished_ = counters.finished;
    mapName_ = counters.mapName;
    randomState = counters.randomState;
    return kOk;
}

int Game::loadControllers(ByteReader& in) {
    std::size_t slots = 0;
    if (!in.count(slots, static_cast<std::size_t>(controllers_->slotCount())) ||
        slots != static_cast<std::size_t>(controllers_->slotCount())) {
        return kRefused;
    }
    for (int slot = 0; slot < controllers_->slotCount(); ++slot) {
        FirmController* controller = controllers_->controller(slot);
        std::string name;
        bool computer = false;
        if (controller == nullptr || !in.text(name, kMaxPresidentNameBytes) ||
            !in.boolean(computer) || computer != (controller->ai() != nullptr)) {
            return kRefused;
        }
        if (computer) {
            int phase = 0;
            std::int32_t cooldown = 0;
            if (!in.integerIn(0, kIntMax, phase) || !in.integerIn(0, kIntMax, cooldown) ||
                controller->ai()->restoreState(phase, cooldown) != kOk) {
                return kRefused;
            }
        }
        // The name is set only after the slot's AI state was accepted. Slots before a failing one
        // keep their new names, but the loaded game is then discarded as a whole.
        controller->setName(name);
    }
    return kOk;
}

void Game::adoptGame(Game& loaded) {
    releaseGameObjects();
    lastRecord_ = nullptr;
    ownsLastRecord_ = true;
    controllers_ = std::move(loaded.controllers_);
    firms_ = std::move(loaded.firms_);
    map_ = std::move(loaded.map_);
    calendar_ = std::move(loaded.calendar_);
    tables_ = std::move(loaded.tables_);
    events_ = std::move(loaded.events_);
    dataFiles_ = std::move(loaded.dataFiles_);
    mapName_ = std::move(loaded.mapName_);
    competitorCount_ = loaded.competitorCount_;
    poisonings_ = loaded.poisonings_;
    overworkDeaths_ = loaded.overworkDeaths_;
    autoRefinance_ = loaded.autoRefinance_;
    finished_ = loaded.finished_;
    running_ = true;
    loaded.running_ = false;
    // The score book is set up again and the adopted map's list opened. After a successful read
    // the map name is never empty, since usableMapName required it.
    scoreBook_->configure(scoreFolder(), kScoreTableCount, kScorePlaceCount);
    scoreListStatus_ = ScoreListStatus();
    if (!mapName_.empty()) {
        // A refused or unreadable score file leaves the map without a list.
        (void)scoreBook_->openList(mapName_, scoreListStatus_);
    }
}

}  // namespace vellmora
