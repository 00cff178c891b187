// The finance's part of a game file: price level, multipliers, loans, the journals of every
// year and the monthly reports.
#include <limits>

#include "data/byte_stream.h"
#include "data/result_codes.h"
#include "game/finance.h"
#include "game/ledger.h"
#include "game/loan_book.h"
#include "game/money_convert.h"
#include "game/settlement.h"

namespace vellmora {

namespace {

// Bounds of a 32-bit int kept as 64-bit values, the type integerIn takes, so a date, code or
// counter read with them fits an int.
constexpr std::int64_t kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kIntMax = std::numeric_limits<std::int32_t>::max();
// Smallest encodings: an entry is a date and two counts, a posting a code and an amount.
constexpr std::size_t kEntryBytes = 3;
constexpr std::size_t kPostingBytes = 2;
// A loan is a slot and four figures, at least one byte each.
constexpr std::size_t kLoanBytes = 5;
// A report is its date and one value per column.
constexpr std::size_t kReportBytes = 1 + kColumnCount;
// The journal of one year, and the years of a game, are bounded by the bytes present; these caps
// only keep a count from meaning more than a size_t can hold.
constexpr std::size_t kMaxEntries = std::size_t{1} << 32;

// Writes the count, then for each entry its date, its debits and then its credits, each side as a
// count followed by code and amount pairs; postEntries reads them back in exactly this order.
void writeEntries(ByteWriter& out, const std::vector<JournalEntry>& entries) {
    out.varint(entries.size());
    for (const JournalEntry& entry : entries) {
        out.integer(entry.date);
        for (const auto* side : {&entry.debits, &entry.credits}) {
            out.varint(side->size());
            for (const Posting& posting : *side) {
                out.integer(posting.code);
                out.integer(posting.amount);
            }
        }
    }
}

// Resizes out to the stored count and fills every element, so a vector reused from an earlier
// entry keeps nothing of it; amounts must lie within plus or minus kMoneyLimit.
bool readPostings(ByteReader& in, std::vector<Posting>& out) {
    std::size_t count = 0;
    if (!in.count(count, kMaxEntries, kPostingBytes)) {
        return false;
    }
    out.resize(count);
    for (Posting& posting : out) {
        if (!in.integerIn(kIntMin, kIntMax, posting.code) ||
            !in.integerIn(-kMoneyLimit, kMoneyLimit, posting.amount)) {
            return false;
        }
    }
    return true;
}

// Reads a journal and posts every entry; false when the data or the ledger refuses one.
bool postEntries(ByteReader& in, Ledger& ledger) {
    std::size_t count = 0;
    if (!in.count(count, kMaxEntries, kEntryBytes)) {
        return false;
    }
    // One entry serves every iteration: its date and both sides are overwritten before each post.
    JournalEntry entry;
    for (std::size_t i = 0; i < count; ++i) {
        if (!in.integerIn(kIntMin, kIntMax, entry.date) || !readPostings(in, entry.debits) ||
            !readPostings(in, entry.credits)) {
            return false;
        }
        // A refusal by the ledger also marks the reader failed, so the caller sees the same
        // failure as for bad bytes.
        if (ledger.post(entry) != kOk) {
            return in.fail();
        }
    }
    return true;
}

}  // namespace

// Each archived year is its journal followed by its closing date, and the open journal comes last;
// loadState replays this layout year by year.
void Ledger::saveState(ByteWriter& out) const {
    out.varint(archived_.size());
    for (std::size_t year = 0; year < archived_.size(); ++year) {
        writeEntries(out, archived_[year]);
        out.integer(closings_[year].date);
    }
    writeEntries(out, journal_);
}

// Rebuilds the books by posting every saved entry through post and ending each year with close,
// rather than storing balances; a failure while replaying reopens the books from the chart, so no
// partial year is kept.
int Ledger::loadState(ByteReader& in) {
    // Books with nothing posted or closed since they were opened are as open() leaves them.
    if (!journal_.empty() || !archived_.empty() || !closings_.empty()) {
        open(*chart_);
    }
    std::size_t years = 0;
    // A year is at least an empty journal and a closing date.
    if (!in.count(years, kMaxEntries, 2)) {
        return kRefused;
    }
    for (std::size_t year = 0; year < years; ++year) {
        int date = 0;
        if (!postEntries(in, *this) || !in.integerIn(kIntMin, kIntMax, date)) {
            open(*chart_);
            return kRefused;
        }
        // Ends the year just replayed with the date saved after its entries, before the next
        // year's journal is read.
        close(date);
    }
    if (!postEntries(in, *this)) {
        open(*chart_);
        return kRefused;
    }
    return kOk;
}

void LoanBook::saveState(ByteWriter& out) const {
    // Only held slots are written, each with its slot number, so the count written first has to
    // equal the number of loans the loop writes.
    out.varint(static_cast<std::uint64_t>(loanCount()));
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (const Loan* held = loan(slot)) {
            out.integer(slot);
            out.integer(held->amount);
            out.integer(held->monthlyInterest);
            out.integer(held->borrowed);
            out.integer(held->due);
        }
    }
}

// Loans are gathered in a local array and replace slots_ only once every one has been read, so a
// refused file leaves the book as it was; a slot named twice is refused.
int LoanBook::loadState(ByteReader& in) {
    std::size_t count = 0;
    if (!in.count(count, kSlotCount, kLoanBytes)) {
        return kRefused;
    }
    std::array<std::optional<Loan>, kSlotCount> slots{};
    for (std::size_t i = 0; i < count; ++i) {
        int slot = 0;
        Loan held;
        if (!in.integerIn(0, kSlotCount - 1, slot) ||
            !in.integerIn(-kMoneyLimit, kMoneyLimit, held.amount) ||
            !in.integerIn(-kMoneyLimit, kMoneyLimit, held.monthlyInterest) ||
            !in.integerIn(kIntMin, kIntMax, held.borrowed) ||
            !in.integerIn(kIntMin, kIntMax, held.due)) {
            return kRefused;
        }
        auto& target = slots[static_cast<std::size_t>(slot)];
        if (target) {
            in.fail();
            return kRefused;
        }
        target = held;
    }
    slots_ = slots;
    return kOk;
}

void Finance::saveState(ByteWriter& out) const {
    out.integer(priceLevel_);
    for (const double multiplier : multipliers_) {
        out.real(multiplier);
    }
    loans_.saveState(out);
    ledger_.saveState(out);
}

// Reads the level (0 to 4) and one multiplier per column into locals; they are stored only after
// the loan book and then the ledger have loaded.
int Finance::loadState(ByteReader& in) {
    int level = 0;
    std::array<double, kColumnCount> multipliers{};
    if (!in.integerIn(0, 4, level)) {
        return kRefused;
    }
    for (double& multiplier : multipliers) {
        if (!in.real(multiplier)) {
            return kRefused;
        }
    }
    if (loans_.loadState(in) != kOk || ledger_.loadState(in) != kOk) {
        return kRefused;
    }
    priceLevel_ = level;
    multipliers_ = multipliers;
    return kOk;
}

// Writes the closed-this-month flag and the report count, then each report as its date and one
// value per column.
void Settlement::saveState(ByteWriter& out) const {
    out.boolean(reports_.closedThisMonth());
    out.varint(reports_.all().size());
    for (const MonthlyReport& report : reports_.all()) {
        out.integer(report.date);
        for (const Money value : report.values) {
            out.integer(value);
        }
    }
}

// Reports are built in a local list, with values within plus or minus kReportLimit; reports_ and
// its closed flag change only when every report has been read.
int Settlement::loadState(ByteReader& in) {
    bool closed = false;
    std::size_t count = 0;
    if (!in.boolean(closed) || !in.count(count, kMaxEntries, kReportBytes)) {
        return kRefused;
    }
    MonthlyReportList reports;
    for (std::size_t i = 0; i < count; ++i) {
        MonthlyReport report;
        if (!in.integerIn(kIntMin, kIntMax, report.date)) {
            return kRefused;
        }
        for (Money& value : report.values) {
            if (!in.integerIn(-kReportLimit, kReportLimit, value)) {
                return kRefused;
            }
        }
        reports.append(report);
    }
    reports.setClosedThisMonth(closed);
    reports_ = std::move(reports);
    return kOk;
}

}  // namespace vellmora
