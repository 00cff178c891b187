/*
 * Turns the monthly history of every present firm into CSV text under kHistoryCsvHeader and writes
 * it to a file. There is one row per firm and month, sorted by month and then by slot.
 */
#include "game/history_csv.h"

#include <cstdio>
#include <map>
#include <utility>

#include "data/file_io.h"
#include "data/result_codes.h"
#include "data/text_encoding.h"
#include "game/calendar.h"
#include "game/firm.h"
#include "game/game.h"

namespace vellmora {

namespace {

// Formats the year and month as in 1998-03, the month padded to two digits.
std::string monthText(std::int32_t date) {
    char text[32];
    std::snprintf(text, sizeof text, "%d-%02d", static_cast<int>(Calendar::yearOf(date)),
                  static_cast<int>(Calendar::monthOf(date)));
    return text;
}

// Quotes a field only when it holds a comma, a quote or a line break, doubling each quote inside:
// say "x" becomes "say ""x""" within the outer quotes.
std::string csvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + "\"";
}

}  // namespace

std::string historyCsv(const Game& game) {
    std::string csv = std::string(kHistoryCsvHeader) + "\n";
    // (date, slot) orders the rows: months first, then companies.
    std::map<std::pair<std::int32_t, int>, std::string> rows;
    for (int slot = 0; slot < kFirmSlots; ++slot) {
        const Firm* firm = game.firm(slot);
        if (firm == nullptr || firm->absent()) {
            continue;
        }
        const std::string name = csvField(cp932ToUtf8(firm->name()));
        for (const FirmHistoryEntry& entry : firm->history().entries()) {
            // A negative customer count leaves the last field empty; a repeated date for one firm
            // keeps the last row.
            rows[{entry.date, slot}] =
                monthText(entry.date) + "," + std::to_string(slot) + "," + name + "," +
                std::to_string(entry.cash) + "," + std::to_string(entry.sales) + "," +
                std::to_string(entry.result) + "," + std::to_string(entry.shops) + "," +
                (entry.customers >= 0 ? std::to_string(entry.customers) : std::string()) + "\n";
        }
    }
    for (const auto& [key, row] : rows) {
        csv += row;
    }
    return csv;
}

int writeHistoryCsv(const Game& game, const std::string& path) {
    // Any write failure is folded into kRefused.
    return writeFileAtomically(path, historyCsv(game)) == kOk ? kOk : kRefused;
}

}  // namespace vellmora
