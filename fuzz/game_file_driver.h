// The game file fuzz target's driver: the input loaded as a game file on the shipped data, as it
// is and sealed (its length and checksum rewritten, so that mutations reach the sections); a
// game that loads is played for a month and saved again. The seeds are short games on the
// tiny fixture town (fuzz/tiny_town.h; see make_seeds.cpp), so that an input costs little.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "data/base_list.h"
#include "data/byte_stream.h"
#include "data/result_codes.h"
#include "fuzz/fuzz_support.h"
#include "game/data_tables.h"
#include "game/game.h"
#include "game/game_file.h"

namespace vellmora::fuzz {

class GameFileDriver {
public:
    // Towns above this size are only framed, not loaded (see kMaxFuzzedTiles).
    static constexpr std::int64_t kMaxTiles = 400;
    // A month: the year end for the seed saved before one.
    static constexpr int kMonths = 1;

    // Copies the data files (without maps and score files) into a private folder, so a win
    // writes its score file there.
    explicit GameFileDriver(const std::filesystem::path& programFolder) {
        namespace fs = std::filesystem;
        folder_ = scratchRoot() /
                  ("vellmora-game-file-driver-" + std::to_string(static_cast<long>(::getpid())));
        std::error_code error;
        fs::remove_all(folder_, error);
        fs::create_directories(folder_, error);
        fs::copy(programFolder / "zdt", folder_ / "zdt", fs::copy_options::recursive, error);
        fs::copy(programFolder / "acc.dat", folder_ / "acc.dat", error);
        // The data files never change here: every game takes the tables parsed once.
        (void)tables_.load(folder(), dataPath(folder(), kBaseListName),
                           dataPath(folder(), kAccountDataName));
    }
    ~GameFileDriver() {
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
    }
    GameFileDriver(const GameFileDriver&) = delete;
    GameFileDriver& operator=(const GameFileDriver&) = delete;

    std::string folder() const { return folder_.string() + "/"; }

    // An input that is sealed already is loaded once.
    void run(std::span<const std::uint8_t> input) {
        std::vector<std::uint8_t> sealed(input.begin(), input.end());
        sealGameFile(sealed);
        if (!std::equal(sealed.begin(), sealed.end(), input.begin(), input.end())) {
            load(input);
        }
        load(sealed);
    }

    // Width times height in the town section, 0 when the file does not frame (whatever its
    // checksum: the load tests that).
    static std::int64_t tilesOf(std::span<const std::uint8_t> file) {
        std::vector<GameFileSection> sections;
        std::string reason;
        if (decodeGameFileUnchecked(file, sections, reason) != kOk) {
            return 0;
        }
        ByteReader town(sections[2].bytes);
        std::int64_t width = 0;
        std::int64_t height = 0;
        if (!town.integer(width) || !town.integer(height)) {
            return 0;
        }
        return width > 0 && height > 0 && width <= kMaxTiles && height <= kMaxTiles ? width * height
                                                                                    : kMaxTiles + 1;
    }

private:
    // Loaded from memory: writing and reading the file back would only measure the disk. A game
    // that loads is saved into the private folder, which the destructor removes.
    void load(std::span<const std::uint8_t> bytes) {
        if (tilesOf(bytes) > kMaxTiles) {
            return;
        }
        Game game(folder());
        game.shareTables(&tables_);
        if (game.loadGameBytes(bytes) != kOk) {
            return;
        }
        for (int month = 0; month < kMonths && !game.finished(); ++month) {
            (void)game.endTurn();
        }
        (void)game.saveGame((folder_ / "game.sav").string());
    }

    std::filesystem::path folder_;
    DataTables tables_;
};

}  // namespace vellmora::fuzz
