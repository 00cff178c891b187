/*
 * A fixed table of posting-template rows, all groups in one flat array, plus a deposit rate, loan
 * rates by rating and rating factors, filled from a tagged parameter file. load checks the header,
 * then scans column 0 of each line for a section tag and reads the following lines into that
 * group's rows or into the rates. Any failed read zeroes the whole table and sets lastLoadReset_.
 * rows maps a group to its slice of the array through kFirstRows and kRowCounts. The accessors
 * answer nullptr, -1 or 0.0 for an index out of range.
 */
#include "game/price_table.h"

#include <numeric>
#include <span>
#include <string_view>
#include <utility>

#include "data/param_file.h"
#include "data/result_codes.h"

namespace vellmora {
namespace {

constexpr std::string_view kMagic = "quillmarch_price";

// Rows per group in TemplateGroup order. The static_assert keeps their sum equal to
// kTemplateRowCount.
constexpr std::array<int, kTemplateGroupCount> kRowCounts{3, 3, 5, 6, 2, 2, 1, 5, 2, 2};
static_assert(std::accumulate(kRowCounts.begin(), kRowCounts.end(), 0) == kTemplateRowCount);

std::size_t indexOf(TemplateGroup group) {
    return static_cast<std::size_t>(group);
}

// Where each group's rows start in the table's one array of rows.
constexpr std::array<std::size_t, kTemplateGroupCount> kFirstRows = [] {
    // Running sum of the counts before each group, giving starts of 0, 3, 6, 11, 17, 19, 21, 22,
    // 27 and 29.
    std::array<std::size_t, kTemplateGroupCount> first{};
    for (std::size_t g = 1; g < first.size(); ++g) {
        first[g] = first[g - 1] + static_cast<std::size_t>(kRowCounts[g - 1]);
    }
    return first;
}();

// Reads `count` template rows starting at file row `first` into `rows`. Columns 1 to 17 must be
// present; a missing column 18 (the 9101 value) keeps the value the row held.
bool readRows(const ParamFile& file, int first, std::span<PostingTemplate> rows) {
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const int line = first + static_cast<int>(r);
        for (int column = 0; column < kColumnCount; ++column) {
            // Field 0 of a row line is not read, so column c comes from field c + 1.
            const int field = column + 1;
            if (file.isMissing(line, field)) {
                if (column == kColumnCount - 1) {
                    continue;
                }
                // Rows already read stay written; load then resets the whole table.
                return false;
            }
            rows[r][static_cast<std::size_t>(column)] = file.intAt(line, field);
        }
    }
    return true;
}

// Reads column 1 of `values.size()` lines starting at `first` as decimals.
template <std::size_t N>
bool readReals(const ParamFile& file, int first, std::array<double, N>& values) {
    for (std::size_t i = 0; i < N; ++i) {
        const int line = first + static_cast<int>(i);
        if (file.isMissing(line, 1)) {
            return false;
        }
        values[i] = file.realAt(line, 1);
    }
    return true;
}

}  // namespace

PriceTable::PriceTable() = default;

std::span<const PostingTemplate> PriceTable::rows(TemplateGroup group) const {
    const std::size_t g = indexOf(group);
    return std::span(rows_).subspan(kFirstRows[g], static_cast<std::size_t>(kRowCounts[g]));
}

// Reuses the const span. The const_cast is valid because this call is made on a non-const table.
std::span<PostingTemplate> PriceTable::rows(TemplateGroup group) {
    const std::span<const PostingTemplate> found = std::as_const(*this).rows(group);
    return {const_cast<PostingTemplate*>(found.data()), found.size()};
}

// lastLoadReset_ is left unchanged here; load is what sets it.
void PriceTable::reset() {
    rows_.fill(PostingTemplate{});
    depositRate_ = 0.0;
    loanRates_.fill(0.0);
    ratingFactors_.fill(0.0);
}

// A file that cannot be read leaves the table as it was and clears the flag, unlike a failed
// parse, which resets the table.
int PriceTable::load(const std::string& path) {
    ParamFile file;
    if (file.load(path) != kOk) {
        lastLoadReset_ = false;
        return kRefused;
    }
    return load(file);
}

// Tags are matched ignoring ASCII case. Untagged lines, unknown tags and the data lines themselves
// are passed over, and the scan stops at the first failed read. A tag absent from the file leaves
// its group as it was. A repeated tag is read again, and the later one wins.
int PriceTable::load(const ParamFile& file) {
    lastLoadReset_ = false;
    if (file.checkHeader(kMagic, MagicCompare::IgnoreAsciiCase) != kOk) {
        return kRefused;
    }

    bool ok = true;
    for (int line = 0; line < file.rowCount() && ok; ++line) {
        if (file.isMissing(line, 0)) {
            continue;
        }
        const std::string_view tag = file.cellView(line, 0);
        auto is = [&tag](std::string_view name) {
            return ParamFile::equalsIgnoreAsciiCase(tag, name);
        };
        if (is("[buildshop]")) {
            ok = readRows(file, line + 1, rows(TemplateGroup::BuildShop));
        } else if (is("[removeshop]")) {
            ok = readRows(file, line + 1, rows(TemplateGroup::RemoveShop));
        } else if (is("[salse]")) {
            ok = readRows(file, line + 1, rows(TemplateGroup::Sales));
        } else if (is("[expense]")) {
            ok = readRows(file, line + 1, rows(TemplateGroup::Expense));
        } else if (is("[settlement]")) {
            // The second group's rows start two lines below the first group's.
            ok = readRows(file, line + 1, rows(TemplateGroup::PoisoningCompensation)) &&
                 readRows(file, line + 3, rows(TemplateGroup::OverworkCompensation));
        } else if (is("[changesystem]")) {
            ok = readRows(file, line + 1, rows(TemplateGroup::ChangeSystem));
        } else if (is("[establish]")) {
            ok = readRows(file, line + 1, rows(TemplateGroup::Establish));
        } else if (is("[borrowing]")) {
            ok = readRows(file, line + 1, rows(TemplateGroup::Borrowing));
        } else if (is("[interest]")) {
            // Rows start on the next line, the deposit rate sits two lines down and the loan rates
            // start three lines down. depositRate_ changes only when all three reads succeed,
            // while loanRates_ is written as it is read.
            std::array<double, 1> deposit{};
            ok = readRows(file, line + 1, rows(TemplateGroup::Interest)) &&
                 readReals(file, line + 3, deposit) && readReals(file, line + 4, loanRates_);
            if (ok) {
                depositRate_ = deposit[0];
            }
        } else if (is("[rating]")) {
            ok = readReals(file, line + 1, ratingFactors_);
        }
    }
    if (!ok) {
        reset();
        lastLoadReset_ = true;
        return kRefused;
    }
    return kOk;
}

int PriceTable::rowCount(TemplateGroup group) {
    return kRowCounts[indexOf(group)];
}

const PostingTemplate* PriceTable::row(TemplateGroup group, int row) const {
    const std::span<const PostingTemplate> groupRows = rows(group);
    if (row < 0 || row >= static_cast<int>(groupRows.size())) {
        return nullptr;
    }
    return &groupRows[static_cast<std::size_t>(row)];
}

// Returns -1 for a row out of range or for a code that columnOf places in no column (a negative
// column).
Money PriceTable::value(TemplateGroup group, int row, int code) const {
    const PostingTemplate* values = this->row(group, row);
    const int column = columnOf(code);
    if (values == nullptr || column < 0) {
        return -1;
    }
    return (*values)[static_cast<std::size_t>(column)];
}

double PriceTable::loanRate(int rating) const {
    if (rating < 0 || rating >= kLoanRateCount) {
        return 0.0;
    }
    return loanRates_[static_cast<std::size_t>(rating)];
}

double PriceTable::ratingFactor(int difficulty) const {
    if (difficulty < 0 || difficulty >= kRatingFactorCount) {
        return 0.0;
    }
    return ratingFactors_[static_cast<std::size_t>(difficulty)];
}

Money PriceTable::loanUnit() const {
    return rows(TemplateGroup::Borrowing)[0][0];
}

// Returns the negation of column 0 of the second Borrowing row, so a value stored negative comes
// back positive.
Money PriceTable::repaymentAmount() const {
    return -rows(TemplateGroup::Borrowing)[1][0];
}

// An out-of-range row is ignored without any result; the setters below do the same.
void PriceTable::setRow(TemplateGroup group, int row, const PostingTemplate& values) {
    const std::span<PostingTemplate> groupRows = rows(group);
    if (row >= 0 && row < static_cast<int>(groupRows.size())) {
        groupRows[static_cast<std::size_t>(row)] = values;
    }
}

void PriceTable::setLoanRate(int rating, double rate) {
    if (rating >= 0 && rating < kLoanRateCount) {
        loanRates_[static_cast<std::size_t>(rating)] = rate;
    }
}

void PriceTable::setRatingFactor(int difficulty, double factor) {
    if (difficulty >= 0 && difficulty < kRatingFactorCount) {
        ratingFactors_[static_cast<std::size_t>(difficulty)] = factor;
    }
}

}  // namespace vellmora
