/*
 * Each shop reads its size terms and accident terms from the firm's ShopTables through a stored
 * pointer, so those tables and the owning ShopList must outlive it. strike starts an accident's
 * timer and adds its suspension, and monthEnd counts both down. ratingModifier, costModifier and
 * rentBase read the timers as they stand at the call. Monthly figures go into eleven fixed rings
 * of 36 values, and profit combines six of them for one month.
 */
#include "game/shop.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "game/money_convert.h"

namespace vellmora {

namespace {

// Accident kinds come in pairs (at this shop, elsewhere in the firm); within a pair the kind at
// this shop wins while its timer runs.
template <typename Pick>
auto accidentTerms(const std::array<int, Shop::kAccidentKinds>& timers, Pick pick) {
    // Example: timers {0, 3, 2, 0}. In pair 0-1, kind 0 is idle and kind 1 runs, so pick(1) is
    // added. In pair 2-3, kind 2 runs, so pick(2) is added. The sum starts at the zero of pick's
    // result type.
    decltype(pick(0)) sum{};
    for (int first : {0, 2}) {
        if (timers[first] > 0) {
            sum += pick(first);
        } else if (timers[first + 1] > 0) {
            sum += pick(first + 1);
        }
    }
    return sum;
}

}  // namespace

void MonthlySeries::push(Money value) {
    // Once the ring is full, the slot after the newest is the oldest, which this overwrites.
    values_[static_cast<std::size_t>((oldest_ + count_) % kCapacity)] = value;
    if (count_ < kCapacity) {
        ++count_;
    } else {
        oldest_ = (oldest_ + 1) % kCapacity;
    }
}

Money MonthlySeries::at(int index) const {
    if (index >= 0 || -index > count_) {
        return 0;
    }
    // Example: with count_ 36 and oldest_ 3, index -1 reads (3 + 36 - 1) % 36 = 2, the slot push
    // wrote last.
    return values_[static_cast<std::size_t>((oldest_ + count_ + index) % kCapacity)];
}

Shop::Shop(const ShopList& owner, const ShopTables& tables, int firm, int number, int x, int y,
           int size, int rent)
    : owner_(&owner),
      tables_(&tables),
      range_(size >= 0 && size < RateTable::kSizes
                 ? tables.sizes[static_cast<std::size_t>(size)].range
                 : 0),
      size_(size),
      firm_(firm),
      number_(number),
      x_(x),
      y_(y),
      rent_(rent) {}

const ShopSizeRates* Shop::sizeRates() const {
    if (size_ < 0 || size_ >= RateTable::kSizes) {
        return nullptr;
    }
    return &tables_->sizes[static_cast<std::size_t>(size_)];
}

int Shop::ratingModifier(int k) const {
    if (k < 0 || k >= RateTable::kRatings) {
        return 0;
    }
    const auto rating = static_cast<std::size_t>(k);
    const ShopSizeRates* rates = sizeRates();
    // Summed wide and held inside int: the points come from the rate file.
    const std::int64_t sum =
        static_cast<std::int64_t>(rates ? rates->ratingPoints[rating] : 0) +
        accidentTerms(timers_, [&](int kind) {
            return static_cast<std::int64_t>(
                tables_->accidents[static_cast<std::size_t>(kind)].ratingPoints[rating]);
        });
    return static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

double Shop::costModifier(int item) const {
    if (item < 0 || item >= RateTable::kItems) {
        return 0.0;
    }
    const auto column = static_cast<std::size_t>(item);
    const ShopSizeRates* rates = sizeRates();
    // The size term and each running accident term are plain doubles added together, with no
    // clamp.
    return (rates ? rates->costModifier[column] : 0.0) + accidentTerms(timers_, [&](int kind) {
               return tables_->accidents[static_cast<std::size_t>(kind)].costModifier[column];
           });
}

Money Shop::rentBase() const {
    // The modifier comes from the rate file: a huge value must clamp, not overflow.
    return truncateToMoney((costModifier(5) + 1.0) * static_cast<double>(rent_));
}

int Shop::accidentTimer(int kind) const {
    if (kind < 0 || kind >= kAccidentKinds) {
        return -1;
    }
    return timers_[static_cast<std::size_t>(kind)];
}

void Shop::strike(int kind) {
    if (kind < 0 || kind >= kAccidentKinds) {
        return;
    }
    const AccidentRates& rates = tables_->accidents[static_cast<std::size_t>(kind)];
    // A repeated strike of the same kind restarts its timer at the full duration rather than
    // extending it, while suspension accumulates.
    timers_[static_cast<std::size_t>(kind)] = rates.duration;
    // Held inside int: repeated strikes with a suspension from the rate file must not wrap.
    suspension_ = static_cast<int>(
        std::clamp<std::int64_t>(static_cast<std::int64_t>(suspension_) + rates.suspension,
                                 std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void Shop::monthEnd() {
    // Timers stop at 0. Once this shop's timer of a pair reaches 0, the other kind of the pair
    // counts again if its timer still runs.
    for (int& timer : timers_) {
        if (timer > 0) {
            --timer;
        }
    }
    if (suspension_ > 0) {
        --suspension_;
    }
}

void Shop::pushHistory(ShopSeries series, Money value) {
    history_[static_cast<std::size_t>(series)].push(value);
}

Money Shop::history(ShopSeries series, int index) const {
    const auto i = static_cast<std::size_t>(series);
    // A series value outside the eleven reads 0.
    if (i >= history_.size()) {
        return 0;
    }
    return history_[i].at(index);
}

int Shop::historySize(ShopSeries series) const {
    const auto i = static_cast<std::size_t>(series);
    return i < history_.size() ? history_[i].size() : 0;
}

void Shop::restoreCounters(const std::array<int, kAccidentKinds>& timers, int suspension) {
    // Copied as given, with no clamp, so negative values stay and monthEnd will not count them.
    timers_ = timers;
    suspension_ = suspension;
}

Money Shop::profit(int index) const {
    // Every missing month reads 0, so a shop with no history has profit 0.
    return history(ShopSeries::Sales, index) - history(ShopSeries::Ingredients, index) -
           history(ShopSeries::Training, index) -
           history(ShopSeries::GeneralAdministration, index) - history(ShopSeries::Labour, index) -
           history(ShopSeries::RentEquipment, index);
}

}  // namespace vellmora
