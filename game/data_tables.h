// The tables a game is played with, read from its data files: the account data and the rate,
// price, building and computer-player files that the base data list names. A game reads its own
// tables, or takes a file's table from tables read before when it finds the very same bytes at
// the same path (a fuzz driver plays thousands of games on the same data).
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "data/building_table.h"
#include "data/result_codes.h"
#include "game/ai_params.h"
#include "game/game_file.h"

namespace vellmora {

class AccountChart;
class PriceTable;
struct RateTable;

class DataTables {
public:
    // The data files in the order of stamps() (and of Game::dataFiles()).
    enum File : std::size_t { kBaseList, kAccounts, kRate, kPrice, kBuildings, kAi, kFileCount };

    DataTables();
    ~DataTables();
    DataTables(const DataTables&) = delete;
    DataTables& operator=(const DataTables&) = delete;

    // Reads the base list at `baseListPath`, then every file it names under `dataFolder` and the
    // account data at `accountDataPath`, whatever their state: each accessor says what a file
    // that is missing or damaged leaves. kOk, or kRefused (and nothing read) when the base list
    // cannot be read. A file that `shared` read from the same path with the same bytes is not
    // parsed again: its table is the one of `shared`, which must then outlive this object.
    [[nodiscard]] int load(const std::string& dataFolder, const std::string& baseListPath,
                           const std::string& accountDataPath, const DataTables* shared = nullptr);

    // Every file's path, size and checksum as read; empty before a successful load.
    const std::vector<DataFileStamp>& stamps() const { return stamps_; }
    // Reads the file at `path` and stamps it (present false when it cannot be read), leaving
    // its bytes in `bytes`. A file that these tables read with the same bytes from the same
    // path keeps its stamp without being checksummed again.
    DataFileStamp stampFile(const std::string& path, std::string& bytes) const;

    // Null when the file gave no usable table.
    const RateTable* rates() const { return rates_; }
    const PriceTable* prices() const { return prices_; }
    const AccountChart* chart() const { return chart_; }
    // kOk, kMissingFile (no container or blob), or the chart loader's kChartMalformed /
    // kChartIncomplete.
    int chartResult() const { return chartResult_; }
    // Empty when the file cannot be read.
    const BuildingTable& buildings() const { return *buildings_; }
    // Empty file, zero parameters and empty names when the file cannot be read.
    const AiTable& ai() const { return *ai_; }

private:
    // What each file's own reading gave, kept only for the tables this object read itself.
    struct Owned {
        std::unique_ptr<RateTable> rates;
        std::unique_ptr<PriceTable> prices;
        std::unique_ptr<AccountChart> chart;
        BuildingTable buildings;
        AiTable ai;
    };

    // True when `shared` read the same bytes from the same path as `file` now holds.
    bool sameAs(const DataTables* shared, File file) const;
    // The file these tables read from `path` with exactly `bytes`, or -1.
    int fileWith(const std::string& path, const std::string& bytes) const;
    void readAccounts(const std::string& path);

    std::unique_ptr<Owned> owned_;
    std::string dataFolder_;
    std::vector<DataFileStamp> stamps_;
    std::array<std::string, kFileCount> bytes_;
    const RateTable* rates_ = nullptr;
    const PriceTable* prices_ = nullptr;
    const AccountChart* chart_ = nullptr;
    int chartResult_ = kMissingFile;
    const BuildingTable* buildings_ = nullptr;
    const AiTable* ai_ = nullptr;
};

}  // namespace vellmora
