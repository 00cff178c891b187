// Every month event of the game, oldest first, for the month-end report and the message log.
#pragma once

#include <cstdint>
#include <vector>

#include "game/month_event.h"

namespace vellmora {

class ByteReader;
class ByteWriter;

class EventLog {
public:
    void clear() { events_.clear(); }
    // Events arrive in date order; an event dated before the last one is dropped.
    void record(const MonthEvent& event);
    const std::vector<MonthEvent>& events() const { return events_; }
    // The events of one month, in the order they were recorded.
    std::vector<MonthEvent> eventsOf(std::int32_t date) const;

    // The events for a game file. loadState answers kRefused (log unchanged) for a count beyond
    // the bytes present, a kind or firm out of range, a date that names no month, dates that
    // fall, or a date after `nextDate` (the month now being played).
    void saveState(ByteWriter& out) const;
    [[nodiscard]] int loadState(ByteReader& in, std::int32_t nextDate);

private:
    std::vector<MonthEvent> events_;
};

}  // namespace vellmora
