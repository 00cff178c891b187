/*
 * Turns the chart-of-accounts blobs into a vector of (code, title) pairs sorted by code, answers
 * lookups by binary search over it, and builds the same blobs back for tools. load reads the
 * header's count and title field length, walks fixed-size records, notes the summary and
 * retained-earnings codes, sorts and rejects repeated codes, checks the required codes, and only
 * then replaces the members. find depends on the sorted order that a successful load leaves
 * behind.
 */
#include "game/account_chart.h"

#include <algorithm>
#include <cstring>

#include "data/result_codes.h"

namespace vellmora {
namespace {

constexpr std::size_t kHeaderBytes = 8;
constexpr std::size_t kRecordFixedBytes = 12;

// Little-endian: byte 0 is the lowest, so bytes 01 02 00 00 give 0x0201 = 513.
std::uint32_t readU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Binary search, valid only on a vector sorted ascending by code, as load makes it. The pointer
// aims into the vector, so it stops being valid once a later successful load replaces accounts_.
const AccountTitle* findIn(const std::vector<std::pair<int, AccountTitle>>& accounts, int code) {
    auto it = std::lower_bound(accounts.begin(), accounts.end(), code,
                               [](const auto& account, int c) { return account.first < c; });
    return it != accounts.end() && it->first == code ? &it->second : nullptr;
}

// Reinterprets the 32 bits as signed, so FF FF FF FF reads as -1; encodeRecords' unsigned cast of
// a negative code comes back to the same value here.
std::int32_t readI32(const std::uint8_t* p) {
    return static_cast<std::int32_t>(readU32(p));
}

// Lowest byte first, the order readU32 expects.
void appendU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

}  // namespace

int accountSign(int type) {
    switch (type) {
        case kAssetType:
        case kExpenseType:
            return 1;
        case kLiabilityType:
        case kEquityType:
        case kRevenueType:
            return -1;
        default:
            return 0;
    }
}

int AccountChart::load(std::span<const std::uint8_t> header, std::span<const std::uint8_t> records,
                       std::span<const int> requiredCodes) {
    if (header.empty() || records.empty()) {
        return kMissingFile;
    }
    if (header.size() < kHeaderBytes) {
        return kChartMalformed;
    }
    // Example: count 3 and title length 64 give records of 76 bytes, so at least 228 bytes of
    // "acc" are needed; bytes past the last record are ignored.
    const std::uint64_t count = readU32(header.data());
    const std::uint64_t titleLength = readU32(header.data() + 4);
    const std::uint64_t recordBytes = kRecordFixedBytes + titleLength;
    // Both factors are below 2^33, so the product cannot overflow 64 bits.
    if (count * recordBytes > records.size()) {
        return kChartMalformed;
    }

    std::vector<std::pair<int, AccountTitle>> accounts;
    accounts.reserve(static_cast<std::size_t>(count));
    int summaryCode = 0;
    int retainedCode = 0;
    bool hasSummary = false;
    bool hasRetained = false;
    const std::uint8_t* cursor = records.data();
    // The size check above keeps every fixed field and title field inside `records`.
    for (std::uint64_t i = 0; i < count; ++i, cursor += recordBytes) {
        AccountTitle title;
        title.code = readI32(cursor);
        title.type = readI32(cursor + 4);
        title.group = readI32(cursor + 8);
        const auto* text = reinterpret_cast<const char*>(cursor + kRecordFixedBytes);
        // strnlen stops at the field end, so a title with no zero byte counts as the whole field:
        // with a field length of 80 and no terminator the length is 80, over 63, and the chart is
        // malformed.
        const std::size_t textLength = strnlen(text, static_cast<std::size_t>(titleLength));
        if (textLength > kMaxAccountTitleBytes) {
            return kChartMalformed;
        }
        title.title.assign(text, textLength);
        title.sign = accountSign(title.type);
        // A later matching record overwrites an earlier one, so the last in blob order wins;
        // records of other types in these groups set neither code.
        if (title.group == kSummaryGroup || title.group == kEquitySummaryGroup) {
            if (title.type == kExpenseType) {
                summaryCode = title.code;
                hasSummary = true;
            } else if (title.type == kEquityType) {
                retainedCode = title.code;
                hasRetained = true;
            }
        }
        const int code = title.code;
        accounts.emplace_back(code, std::move(title));
    }
    std::stable_sort(accounts.begin(), accounts.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // After sorting, equal codes sit next to each other, so one adjacent pass finds any repeat.
    const auto repeated =
        std::adjacent_find(accounts.begin(), accounts.end(),
                           [](const auto& a, const auto& b) { return a.first == b.first; });
    if (repeated != accounts.end()) {
        return kChartMalformed;
    }

    if (!hasSummary || !hasRetained) {
        return kChartIncomplete;
    }
    for (int code : requiredCodes) {
        if (findIn(accounts, code) == nullptr) {
            return kChartIncomplete;
        }
    }

    // Members change only after every check has passed, so a failed load keeps the previous chart.
    accounts_ = std::move(accounts);
    summaryCode_ = summaryCode;
    retainedEarningsCode_ = retainedCode;
    return kOk;
}

const AccountTitle* AccountChart::find(int code) const {
    return findIn(accounts_, code);
}

std::vector<std::uint8_t> AccountChart::encodeHeader(std::uint32_t count,
                                                     std::uint32_t titleLength) {
    std::vector<std::uint8_t> out;
    appendU32(out, count);
    appendU32(out, titleLength);
    return out;
}

std::vector<std::uint8_t> AccountChart::encodeRecords(const std::vector<AccountTitle>& records,
                                                      std::uint32_t titleLength) {
    std::vector<std::uint8_t> out;
    for (const AccountTitle& record : records) {
        appendU32(out, static_cast<std::uint32_t>(record.code));
        appendU32(out, static_cast<std::uint32_t>(record.type));
        appendU32(out, static_cast<std::uint32_t>(record.group));
        // The zero-filled field pads short titles and terminates them; a title of titleLength
        // bytes or more is cut and gets no terminator, which load reads back as the full field.
        std::vector<std::uint8_t> field(titleLength, 0);
        std::memcpy(field.data(), record.title.data(),
                    std::min<std::size_t>(record.title.size(), titleLength));
        out.insert(out.end(), field.begin(), field.end());
    }
    return out;
}

}  // namespace vellmora
