/*
 * Keeps the game's month events in one vector in non-decreasing date order. record appends and
 * drops anything dated before the last event, so several events can share a month. saveState
 * writes the count and then eleven integers per event. loadState reads them into a local vector,
 * checking each field's range, that dates never fall and that each date names a month 1 to 12. It
 * replaces the log only when every event passes.
 */
#include "game/event_log.h"

#include "data/byte_stream.h"
#include "data/result_codes.h"
#include "game/calendar.h"
#include "game/money_convert.h"

namespace vellmora {

namespace {

// Far beyond what centuries of play record; each event takes at least 11 bytes in the file.
constexpr std::size_t kMaxEvents = 4'000'000;
// Each event writes eleven integers; count uses this minimum size to refuse a count that the
// remaining bytes could not hold.
constexpr std::size_t kEventBytes = 11;
// Firm slots run 0 to 3.
constexpr int kMaxFirmSlot = 3;
constexpr int kMaxCoordinate = 1 << 16;
constexpr int kMaxRating = 10;
constexpr std::int64_t kMaxCount = 1 << 20;

}  // namespace

void EventLog::record(const MonthEvent& event) {
    // Only a strictly earlier date is dropped; equal dates are kept, so one month can hold any
    // number of events.
    if (!events_.empty() && event.date < events_.back().date) {
        return;
    }
    events_.push_back(event);
}

// A linear scan that returns copies; an unknown date gives an empty vector.
std::vector<MonthEvent> EventLog::eventsOf(std::int32_t date) const {
    std::vector<MonthEvent> month;
    for (const MonthEvent& event : events_) {
        if (event.date == date) {
            month.push_back(event);
        }
    }
    return month;
}

void EventLog::saveState(ByteWriter& out) const {
    // The field order here must match the order in which loadState reads.
    out.varint(events_.size());
    for (const MonthEvent& event : events_) {
        out.integer(event.date);
        out.integer(event.firm);
        out.integer(static_cast<int>(event.kind));
        out.integer(event.shop);
        out.integer(event.x);
        out.integer(event.y);
        out.integer(event.size);
        out.integer(event.amount);
        out.integer(event.count);
        out.integer(event.from);
        out.integer(event.to);
    }
}

int EventLog::loadState(ByteReader& in, std::int32_t nextDate) {
    std::size_t count = 0;
    // Every refusal returns before events_ is assigned, so the log is left as it was.
    if (!in.count(count, kMaxEvents, kEventBytes)) {
        return kRefused;
    }
    std::vector<MonthEvent> events(count);
    // The first event may be dated from month 1 of year 1; each later one must lie between the
    // previous date and nextDate.
    std::int32_t previous = Calendar::dateCodeOf(1, 1);
    for (MonthEvent& event : events) {
        int kind = 0;
        if (!in.integerIn(previous, nextDate, event.date) ||
            !in.integerIn(0, kMaxFirmSlot, event.firm) ||
            !in.integerIn(0, kMonthEventKindCount - 1, kind) ||
            !in.integerIn(-1, kMaxCoordinate, event.shop) ||
            !in.integerIn(-1, kMaxCoordinate, event.x) ||
            !in.integerIn(-1, kMaxCoordinate, event.y) || !in.integerIn(0, 2, event.size) ||
            !in.integerIn(-kMoneyLimit, kMoneyLimit, event.amount) ||
            !in.integerIn(0, kMaxCount, event.count) || !in.integerIn(0, kMaxRating, event.from) ||
            !in.integerIn(0, kMaxRating, event.to)) {
            return kRefused;
        }
        // The range check allows date codes whose month is not 1 to 12. in.fail() marks the reader
        // as failed, because integerIn itself succeeded.
        const std::int32_t month = Calendar::monthOf(event.date);
        if (month < 1 || month > 12) {
            in.fail();
            return kRefused;
        }
        event.kind = static_cast<MonthEventKind>(kind);
        previous = event.date;
    }
    // The log is replaced only after every event has passed its checks.
    events_ = std::move(events);
    return kOk;
}

}  // namespace vellmora
