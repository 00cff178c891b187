// The firm table: the player's company in slot 0 and the computer companies in slots 1 to 3.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/result_codes.h"
#include "game/firm.h"
#include "game/turn_flags.h"

namespace vellmora {

class AccountChart;
class Calendar;
class DataTables;
class PriceTable;
class TownMap;
struct RateTable;

class Firms {
public:
    Firms();
    ~Firms();
    Firms(const Firms&) = delete;
    Firms& operator=(const Firms&) = delete;

    // Drops every firm and makes `slotCount` empty slots whose firms use the rate table, the
    // price table and the chart of accounts of `tables` (which must outlive the firms); without
    // all three no firm can be created.
    void init(int slotCount, const DataTables& tables, TownMap* map, Calendar* calendar);

    // Index on success; kRefused for an index out of range, a taken slot or a failed
    // initialisation (the slot then stays empty).
    [[nodiscard]] int create(int index, int difficulty, std::string_view name, bool inactive);

    // The firm, or nullptr for an empty slot or an index out of range.
    Firm* firm(int index);
    const Firm* firm(int index) const;
    int slotCount() const { return static_cast<int>(slots_.size()); }
    // Why firms can or cannot be made: kOk, kMissingFile (no container or blob), or the chart
    // loader's kChartMalformed / kChartIncomplete.
    int chartResult() const { return chartResult_; }

    // Every firm's month. The player's bits always count; a computer firm's bits count only in
    // the month it withdraws. Adds the victory bit when no computer firm is left in the game.
    [[nodiscard]] TurnFlagSet monthlyTurnAll();

private:
    std::vector<std::unique_ptr<Firm>> slots_;
    // Each null when its file gave no usable table.
    const RateTable* rates_ = nullptr;
    const PriceTable* prices_ = nullptr;
    const AccountChart* chart_ = nullptr;
    int chartResult_ = kMissingFile;
    TownMap* map_ = nullptr;
    Calendar* calendar_ = nullptr;
};

}  // namespace vellmora
