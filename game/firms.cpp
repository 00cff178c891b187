/*
 * Keeps a fixed number of firm slots, each owning at most one Firm. init stores the data tables,
 * the map and the calendar that create hands to every new firm, so init must run before create.
 * monthlyTurnAll runs each present firm's month in slot order and merges their flags into one set
 * for the game.
 */
#include "game/firms.h"

#include <array>

#include "data/result_codes.h"
#include "game/data_tables.h"

namespace vellmora {

Firms::Firms() = default;
Firms::~Firms() = default;

void Firms::init(int slotCount, const DataTables& tables, TownMap* map, Calendar* calendar) {
    slots_.clear();
    // A negative count makes no slots, so every later create is refused.
    slots_.resize(static_cast<std::size_t>(slotCount < 0 ? 0 : slotCount));
    map_ = map;
    calendar_ = calendar;
    rates_ = tables.rates();
    prices_ = tables.prices();
    chart_ = tables.chart();
    chartResult_ = tables.chartResult();
}

int Firms::create(int index, int difficulty, std::string_view name, bool inactive) {
    // A taken slot is refused, so a firm is replaced only by a new init.
    if (index < 0 || index >= slotCount() || slots_[static_cast<std::size_t>(index)] != nullptr) {
        return kRefused;
    }
    FirmSetup setup;
    setup.index = index;
    setup.difficulty = difficulty;
    setup.name = name;
    setup.rates = rates_;
    setup.prices = prices_;
    setup.chart = chart_;
    setup.calendar = calendar_;
    setup.map = map_;
    setup.inactive = inactive;
    auto firm = std::make_unique<Firm>();
    // The firm is built aside and stored only on success; a failed initialisation leaves the slot
    // empty.
    if (firm->initialise(setup) != kOk) {
        return kRefused;
    }
    slots_[static_cast<std::size_t>(index)] = std::move(firm);
    return index;
}

Firm* Firms::firm(int index) {
    if (index < 0 || index >= slotCount()) {
        return nullptr;
    }
    return slots_[static_cast<std::size_t>(index)].get();
}

const Firm* Firms::firm(int index) const {
    if (index < 0 || index >= slotCount()) {
        return nullptr;
    }
    return slots_[static_cast<std::size_t>(index)].get();
}

// allGone starts true, and only a present computer firm that has not withdrawn clears it. For
// example, slots 1 and 2 withdrawn and slot 3 empty gives Victory, and so does a table holding
// only the player.
TurnFlagSet Firms::monthlyTurnAll() {
    TurnFlagSet flags = TurnFlags::None;
    bool allGone = true;
    for (auto& firm : slots_) {
        if (firm == nullptr) {
            continue;
        }
        const TurnFlagSet result = firm->monthlyTurn();
        // A computer firm's other bits, such as its accidents, are dropped in any month it does
        // not withdraw.
        if (firm->index() == 0) {
            flags |= result;
            continue;
        }
        if ((result & TurnFlags::CompetitorWithdrew) != 0) {
            flags |= result;
        }
        if (!firm->withdrawn()) {
            allGone = false;
        }
    }
    if (allGone) {
        flags |= TurnFlags::Victory;
    }
    return flags;
}

}  // namespace vellmora
