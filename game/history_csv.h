// Every company's month-end history as UTF-8 CSV for a spreadsheet: a header row, then one row
// per company and month, months in order and companies in slot order within a month.
#pragma once

#include <string>

namespace vellmora {

class Game;

inline constexpr const char* kHistoryCsvHeader =
    "month,slot,company,cash,sales,result,shops,customers";

// The rows of the running game; the header alone before the first month. A month is written as
// "year-month" ("3-07"), money as plain integers, the company's name quoted when it needs it;
// customers are left empty where the game does not know them (resumed from an older file).
std::string historyCsv(const Game& game);

// Writes historyCsv to `path` through a temp file; kOk or kRefused.
[[nodiscard]] int writeHistoryCsv(const Game& game, const std::string& path);

}  // namespace vellmora
