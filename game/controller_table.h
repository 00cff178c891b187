// The controllers of the four firm slots, with the computer-player file that their players use.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/ai_params.h"
#include "game/firm_controller.h"

namespace vellmora {

class TownMap;

class ControllerTable {
public:
    ControllerTable();
    ~ControllerTable();
    ControllerTable(const ControllerTable&) = delete;
    ControllerTable& operator=(const ControllerTable&) = delete;

    // Drops every controller, makes `slotCount` empty slots whose computer players play by
    // `ai` (which must outlive them) and takes the names of slots 1 to 3 from its "[name]".
    void init(int slotCount, TownMap* map, const AiTable& ai);

    // Slot, or kRefused for a slot outside the table or already filled. A computer controller
    // takes the table's president name of the slot and gets a CompetitorAi loaded for it.
    [[nodiscard]] int createController(int slot, std::string_view name, bool isComputer);

    // Null for an empty slot or one out of range.
    FirmController* controller(int slot);
    const FirmController* controller(int slot) const;
    int slotCount() const { return static_cast<int>(slots_.size()); }

    // Empty for slot 0 and slots out of range.
    const std::string& companyName(int slot) const;
    const std::string& presidentName(int slot) const;

    // Lets every computer player decide for its firm, in slot order.
    void decideAll();

    const ParamFile& aiFile() const { return ai_->file; }
    TownMap* map() const { return map_; }

private:
    std::vector<std::unique_ptr<FirmController>> slots_;
    std::vector<std::string> companyNames_;
    std::vector<std::string> presidentNames_;
    // The computer-player file; an empty one until init.
    const AiTable* ai_;
    TownMap* map_ = nullptr;
};

}  // namespace vellmora
