// What a month changed for each company, found by comparing the firms before and after the
// end of turn. Only reads the firms: taking and comparing snapshots never draws a random
// number or changes the game.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "game/money.h"

namespace vellmora {

class EventLog;
class Firm;
class Firms;

struct ShopMark {
    int number = -1;
    int x = 0;
    int y = 0;
    int size = 0;
    bool operator==(const ShopMark&) const = default;
};

struct LoanMark {
    int slot = 0;
    Money amount = 0;
    int borrowed = 0;
    int due = 0;
    bool operator==(const LoanMark&) const = default;
};

struct FirmSnapshot {
    bool present = false;
    bool withdrawn = false;
    int rating = 0;
    std::vector<ShopMark> shops;
    std::vector<LoanMark> loans;
};

std::vector<LoanMark> loansOf(const Firm& firm);
FirmSnapshot snapshotFirm(const Firm& firm);

using TurnSnapshot = std::array<FirmSnapshot, 4>;
TurnSnapshot snapshotFirms(const Firms& firms);

// Records the month `date` of every firm in the log: shops opened and closed, withdrawals,
// accidents, loans taken and repaid on falling due, the player's rating and funds.
// `activeAfter` is the number of computer companies still taking part.
void recordTurnEvents(const TurnSnapshot& before, const Firms& firms, std::int32_t date,
                      int activeAfter, EventLog& log);

// Records the loans a refinancing replaced (`before` taken just before it).
void recordRefinancing(const std::vector<LoanMark>& before, const Firm& firm, std::int32_t date,
                       EventLog& log);

}  // namespace vellmora
