// One thing that happened to a company in a month, as the end of turn recorded it for the
// month-end report and the message log.
#pragma once

#include <cstdint>

#include "game/money.h"

namespace vellmora {

enum class MonthEventKind : int {
    ShopOpened = 0,   // shop, x, y, size
    ShopClosed,       // shop, x, y, size (not recorded for a company withdrawing that month)
    Withdrew,         // count: computer companies still taking part after the month
    FoodPoisoning,    // shop, x, y (shop -1 when none was struck), amount: compensation
    OverworkDeath,    // as FoodPoisoning
    LoanTaken,        // amount: the loan
    LoanRepaid,       // amount: the loans repaid on falling due; count: how many
    LoansRefinanced,  // amount: the loans replaced by new ones at the current rate; count
    RatingChanged,    // from, to: credit ratings 0 ("AAA") to 10 (no credit)
    CashExhausted,    // cash turned negative: a warning
    Bankrupt,
    Victory,
};
inline constexpr int kMonthEventKindCount = 12;

struct MonthEvent {
    std::int32_t date = 0;  // date code of the month played
    std::int32_t firm = 0;  // slot 0 to 3
    MonthEventKind kind = MonthEventKind::ShopOpened;
    std::int32_t shop = -1;
    std::int32_t x = -1;
    std::int32_t y = -1;
    std::int32_t size = 0;
    Money amount = 0;
    std::int32_t count = 0;
    std::int32_t from = 0;
    std::int32_t to = 0;

    bool operator==(const MonthEvent&) const = default;
};

}  // namespace vellmora
