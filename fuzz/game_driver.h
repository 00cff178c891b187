// The game fuzz target's driver: a whole game started from a data folder in which one file is
// replaced by the input, then played through a year end. The town is the tiny fixture town
// (fuzz/tiny_town.h), so that the month played costs an input little. The readers' output has to
// survive the simulation, not only the reading. Input: the first byte picks the file
// (GameFile), the rest is its content. Shared with tests/regression_test.cpp.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <span>
#include <string>
#include <system_error>

#include "data/base_list.h"
#include "data/clock.h"
#include "data/result_codes.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/tiny_town.h"
#include "game/calendar.h"
#include "game/data_tables.h"
#include "game/game.h"
#include "game/town_map.h"
#include "game/turn_flags.h"

namespace vellmora::fuzz {

enum class GameFile : std::uint8_t { Rate, Price, Ai, Buildings, Accounts, BaseList, Map, Scores };
inline constexpr int kGameFileKinds = 8;

// The town every game is played on (the fixture town); its score file is "zrf/tiny.zrf".
inline constexpr const char* kGameMap = kTinyTownMap;

// Path of a file inside the data folder.
inline const char* gameFilePath(GameFile kind) {
    switch (kind) {
        case GameFile::Rate:
            return "zdt/quillmarch_rate";
        case GameFile::Price:
            return "zdt/quillmarch_price";
        case GameFile::Ai:
            return "zdt/quillmarch_ai";
        case GameFile::Buildings:
            return "zdt/blddata";
        case GameFile::Accounts:
            return "acc.dat";
        case GameFile::BaseList:
            return "zdt/base.zdt";
        case GameFile::Map:
            return kGameMap;
        case GameFile::Scores:
            return "zrf/tiny.zrf";
    }
    return "";
}

class GameDriver {
public:
    // Month 12 of year 1 is played, with its year-end closing, by the player and one computer
    // company: every table the data files fill takes part, at a cost a fuzzer can run often.
    // (The game file target plays on past year ends with three computer companies.)
    static constexpr int kStartMonths = 11;
    static constexpr int kMonths = 1;
    static constexpr int kCompetitors = 1;

    // Copies the data files of `programFolder` into a private folder; ready() is false when the
    // program folder does not hold them.
    explicit GameDriver(const std::filesystem::path& programFolder) {
        namespace fs = std::filesystem;
        folder_ = scratchRoot() /
                  ("vellmora-game-driver-" + std::to_string(static_cast<long>(::getpid())) + "-" +
                   std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::error_code error;
        fs::remove_all(folder_, error);
        for (int n = 0; n < kGameFileKinds; ++n) {
            const auto kind = static_cast<GameFile>(n);
            if (kind == GameFile::Scores) {
                continue;  // no score file to start with
            }
            const std::string name = gameFilePath(kind);
            if (kind == GameFile::Map) {
                originals_[name] = writeTinyTown(folder_ / name);
                if (originals_[name].empty()) {
                    return;
                }
                continue;
            }
            std::ifstream in(programFolder / name, std::ios::binary);
            if (!in) {
                return;
            }
            originals_[name].assign(std::istreambuf_iterator<char>(in),
                                    std::istreambuf_iterator<char>());
        }
        restore();
        // The original files' tables, parsed once: a game takes every table whose file the
        // input left as it was from these, and parses the replaced file itself.
        const std::string folder = folder_.string() + "/";
        ready_ = tables_.load(folder, dataPath(folder, kBaseListName),
                              dataPath(folder, kAccountDataName)) == kOk;
    }
    ~GameDriver() {
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
    }
    GameDriver(const GameDriver&) = delete;
    GameDriver& operator=(const GameDriver&) = delete;

    bool ready() const { return ready_; }

    // Plays one input; answers newGame's result (kRefused when the driver is not ready).
    int run(std::span<const std::uint8_t> input) {
        if (!ready_ || input.empty()) {
            return kRefused;
        }
        const auto kind = static_cast<GameFile>(input[0] % kGameFileKinds);
        if (kind == GameFile::Map && tilesOfMapFile(input.subspan(1)) > kMaxTiles) {
            return kRefused;  // see kMaxTiles
        }
        // The file the last input replaced stays until an input picks another one: the next
        // input of the same kind overwrites it anyway.
        if (!replaced_.empty() && replaced_ != gameFilePath(kind)) {
            restore(replaced_);
        }
        replaced_ = gameFilePath(kind);
        write(replaced_, input.subspan(1));
        const int result = play();
        dropScores();
        return result;
    }

    // Towns above this size are not played: every month of a game looks at every tile several
    // times, which an instrumented build cannot afford for every input.
    static constexpr std::int64_t kMaxTiles = 400;

    // The width times the height in a map file's root chunk (file offsets 256 + 8 + 256 and
    // + 260), or 0 when the file is too short to hold them.
    static std::int64_t tilesOfMapFile(std::span<const std::uint8_t> file) {
        constexpr std::size_t kWidthAt = 520;
        if (file.size() < kWidthAt + 8) {
            return 0;
        }
        auto le32 = [&](std::size_t at) {
            return static_cast<std::int32_t>(static_cast<std::uint32_t>(file[at]) |
                                             static_cast<std::uint32_t>(file[at + 1]) << 8 |
                                             static_cast<std::uint32_t>(file[at + 2]) << 16 |
                                             static_cast<std::uint32_t>(file[at + 3]) << 24);
        };
        return static_cast<std::int64_t>(le32(kWidthAt)) * le32(kWidthAt + 4);
    }

private:
    int play() {
        // The same random draws for the same input.
        const FixedClock clock(1'700'000'000, LocalDateTime{2026, 12, 5, 21, 30, 0});
        const ScopedClock useClock(clock);
        Game game(folder_.string() + "/");
        game.shareTables(&tables_);
        NewGameSetup setup;
        setup.mapPath = (folder_ / kGameMap).string();
        setup.playerName = "fuzz";
        setup.companyName = "fuzz";
        setup.competitorCount = kCompetitors;
        const int result = game.newGame(setup);
        if (result != kOk) {
            return result;
        }
        // The player takes part as well: a loan and a shop on the first tile that allows one.
        (void)game.borrow();
        bool built = false;
        for (int y = 0; y < game.mapHeight() && !built; ++y) {
            for (int x = 0; x < game.mapWidth() && !built; ++x) {
                built = game.canBuildShop(x, y, 1) && game.buildShop(x, y, 1) == kOk;
            }
        }
        game.setAutoRefinance(true);
        if (Calendar* calendar = game.calendar()) {
            calendar->setMonthsPlayed(kStartMonths);
        }
        for (int month = 0; month < kMonths; ++month) {
            if ((game.endTurn() & (TurnFlags::GameOver | TurnFlags::Victory)) != 0) {
                break;
            }
        }
        if (TownMap* map = game.map()) {
            map->showCustomers();
            map->showCatchment();
            for (int firm = 0; firm < kFirmSlots; ++firm) {
                (void)map->showPreference(firm);
            }
        }
        return result;
    }

    void write(const std::string& name, std::span<const std::uint8_t> bytes) {
        const std::filesystem::path path = folder_ / name;
        std::error_code error;
        std::filesystem::create_directories(path.parent_path(), error);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }

    // Puts every original file back (or only the one an input replaced).
    void restore(const std::string& replaced = {}) {
        for (const auto& [name, bytes] : originals_) {
            if (replaced.empty() || name == replaced) {
                write(name,
                      std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
            }
        }
    }

    // A score file a won game wrote, or the input's own score file, goes before the next game.
    void dropScores() {
        std::error_code error;
        std::filesystem::remove_all(folder_ / "zrf", error);
    }

    std::filesystem::path folder_;
    std::map<std::string, std::string> originals_;
    std::string replaced_;  // the file the last input replaced, empty when none
    DataTables tables_;
    bool ready_ = false;
};

}  // namespace vellmora::fuzz
