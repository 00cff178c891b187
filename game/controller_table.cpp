/*
 * Owns one FirmController per slot and keeps each slot's company and president names from the
 * computer-player table. init must run first: it sets the slot count, the map and the table; until
 * then ai_ points at an empty static table and there are no slots. createController fills an empty
 * slot once, and gives a computer controller a CompetitorAi that is linked back to this table.
 * decideAll then runs each attached AI in slot order.
 */
#include "game/controller_table.h"

#include "data/result_codes.h"
#include "game/ai_params.h"
#include "game/competitor_ai.h"
#include "game/random.h"

namespace vellmora {

namespace {
// Returned by reference for slots out of range, so it needs static storage rather than a
// temporary.
const std::string kNoName;
// Keeps ai_ non-null before init, so aiFile() and createController read an empty table instead of
// dereferencing null.
const AiTable kNoAi;
}  // namespace

ControllerTable::ControllerTable() : ai_(&kNoAi) {}
ControllerTable::~ControllerTable() = default;

void ControllerTable::init(int slotCount, TownMap* map, const AiTable& ai) {
    slots_.clear();
    // A negative count gives an empty table rather than an invalid resize.
    if (slotCount < 0) {
        slotCount = 0;
    }
    slots_.resize(static_cast<std::size_t>(slotCount));
    map_ = map;
    ai_ = &ai;
    companyNames_.assign(static_cast<std::size_t>(slotCount), std::string());
    presidentNames_.assign(static_cast<std::size_t>(slotCount), std::string());
    const AiNames& names = ai.names;  // names that are missing are empty
    // Starts at slot 1, so slot 0 keeps empty names. It copies only as many slots as the company
    // list holds: with 4 slots and 3 company names, slot 3 stays empty.
    for (int slot = 1; slot < slotCount && slot < static_cast<int>(names.company.size()); ++slot) {
        companyNames_[static_cast<std::size_t>(slot)] =
            names.company[static_cast<std::size_t>(slot)];
        presidentNames_[static_cast<std::size_t>(slot)] =
            names.president[static_cast<std::size_t>(slot)];
    }
}

int ControllerTable::createController(int slot, std::string_view name, bool isComputer) {
    // An occupied slot is refused, so each slot can be filled only once between two calls to init.
    if (slot < 0 || slot >= slotCount() || slots_[static_cast<std::size_t>(slot)] != nullptr) {
        return kRefused;
    }
    auto controller = std::make_unique<FirmController>();
    FirmController* raw = controller.get();
    // The controller is stored before the AI is attached, so the AI that gets this table can
    // already find it in its slot.
    slots_[static_cast<std::size_t>(slot)] = std::move(controller);
    if (!isComputer) {
        raw->setName(name);
        return slot;
    }
    raw->setName(presidentName(slot));
    auto ai = std::make_unique<CompetitorAi>();
    // The AI gets the table itself, so it can read other slots' firms through controller().
    ai->attach(ai_->params, map_, raw, this);
    if (ai_->headerOk) {
        rng::reseedFromClock();  // as CompetitorAi::load does on a file of the right header
    }
    raw->setAi(std::move(ai));
    return slot;
}

FirmController* ControllerTable::controller(int slot) {
    if (slot < 0 || slot >= slotCount()) {
        return nullptr;
    }
    return slots_[static_cast<std::size_t>(slot)].get();
}

const FirmController* ControllerTable::controller(int slot) const {
    if (slot < 0 || slot >= slotCount()) {
        return nullptr;
    }
    return slots_[static_cast<std::size_t>(slot)].get();
}

const std::string& ControllerTable::companyName(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(companyNames_.size())) {
        return kNoName;
    }
    return companyNames_[static_cast<std::size_t>(slot)];
}

const std::string& ControllerTable::presidentName(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(presidentNames_.size())) {
        return kNoName;
    }
    return presidentNames_[static_cast<std::size_t>(slot)];
}

void ControllerTable::decideAll() {
    // decide's result is discarded; empty slots and human controllers, which have no AI, are
    // skipped.
    for (auto& controller : slots_) {
        if (controller != nullptr && controller->ai() != nullptr) {
            (void)controller->ai()->decide();  // -1 only for a withdrawn firm
        }
    }
}

}  // namespace vellmora
