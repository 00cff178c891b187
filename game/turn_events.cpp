/*
 * Works out what a month changed for each of the four firm slots by comparing a FirmSnapshot taken
 * before the end of turn with one taken after it, together with the flags the firm kept from its
 * last turn, and writes the resulting MonthEvents to an EventLog. snapshotFirms must run before
 * the turn is processed, and its result goes to recordTurnEvents afterwards. Events are gathered
 * firm by firm in a fixed order, then stable-sorted by tellingRank before recording.
 * recordRefinancing does the same with loan lists alone, taken around a refinancing.
 */
#include "game/turn_events.h"

#include <algorithm>

#include "game/event_log.h"
#include "game/finance.h"
#include "game/firm.h"
#include "game/firms.h"
#include "game/loan_book.h"
#include "game/settlement.h"
#include "game/shop_list.h"

namespace vellmora {

namespace {

// Uses the element's operator==; for LoanMark that covers slot, amount, borrowed and due, so a
// loan whose amount changes in its slot counts as one new loan and one gone.
bool contains(const auto& marks, const auto& mark) {
    return std::find(marks.begin(), marks.end(), mark) != marks.end();
}

// The shops compare by place and size: a number freed by a closing can be reused at once.
bool sameShop(const ShopMark& a, const ShopMark& b) {
    return a.x == b.x && a.y == b.y && a.size == b.size;
}

bool hasShop(const std::vector<ShopMark>& shops, const ShopMark& shop) {
    return std::any_of(shops.begin(), shops.end(),
                       [&shop](const ShopMark& other) { return sameShop(shop, other); });
}

// Sets only date, firm and kind; every other field keeps MonthEvent's default, which recordLoans
// and recordRefinancing use as the starting amount and count they add to.
MonthEvent eventOf(std::int32_t date, int firm, MonthEventKind kind) {
    MonthEvent event;
    event.date = date;
    event.firm = firm;
    event.kind = kind;
    return event;
}

MonthEvent shopEvent(std::int32_t date, int firm, MonthEventKind kind, const ShopMark& shop) {
    MonthEvent event = eventOf(date, firm, kind);
    event.shop = shop.number;
    event.x = shop.x;
    event.y = shop.y;
    event.size = shop.size;
    return event;
}

// A shop counts as opened if its place and size are only in the after list, and as closed if they
// are only in the before list. Example: a shop at (3,4) growing from size 1 to 2 logs an opening
// of size 2 and a closing of size 1.
void recordShops(const FirmSnapshot& before, const FirmSnapshot& after, std::int32_t date, int firm,
                 bool withdrewNow, std::vector<MonthEvent>& log) {
    for (const ShopMark& shop : after.shops) {
        if (!hasShop(before.shops, shop)) {
            log.push_back(shopEvent(date, firm, MonthEventKind::ShopOpened, shop));
        }
    }
    // Openings found above are still logged for a withdrawing firm; only the closings are skipped.
    if (withdrewNow) {
        return;  // the withdrawal says it: every shop is gone
    }
    for (const ShopMark& shop : before.shops) {
        if (!hasShop(after.shops, shop)) {
            log.push_back(shopEvent(date, firm, MonthEventKind::ShopClosed, shop));
        }
    }
}

// The struck shop is found by number, first among the current shops and then among those from
// before; when the number is negative or matches neither list, the event carries no shop data.
void recordAccident(const Firm& firm, const FirmSnapshot& before, const FirmSnapshot& after,
                    std::int32_t date, MonthEventKind kind, std::vector<MonthEvent>& log) {
    MonthEvent event = eventOf(date, firm.index(), kind);
    const int number = firm.struckShop();
    // A shop closed in the same month by a withdrawal is only in the snapshot from before.
    for (const std::vector<ShopMark>* shops : {&after.shops, &before.shops}) {
        const auto struck = std::find_if(shops->begin(), shops->end(), [number](const ShopMark& s) {
            return s.number == number;
        });
        if (number >= 0 && struck != shops->end()) {
            event = shopEvent(date, firm.index(), kind, *struck);
            break;
        }
    }
    // Set after the search because shopEvent builds a fresh event, which would drop an amount set
    // earlier.
    event.amount = firm.settlement().monthCompensation();
    log.push_back(event);
}

// Each loan present now but not before becomes its own LoanTaken event; when the LoanRepaid flag
// is set, one LoanRepaid event sums the loans that disappeared and were due by `date`.
void recordLoans(const FirmSnapshot& before, const FirmSnapshot& after, const Firm& firm,
                 std::int32_t date, std::vector<MonthEvent>& log) {
    for (const LoanMark& loan : after.loans) {
        if (!contains(before.loans, loan)) {
            MonthEvent event = eventOf(date, firm.index(), MonthEventKind::LoanTaken);
            event.amount = loan.amount;
            log.push_back(event);
        }
    }
    if ((firm.lastTurnFlags() & TurnFlags::LoanRepaid) == 0) {
        return;
    }
    MonthEvent repaid = eventOf(date, firm.index(), MonthEventKind::LoanRepaid);
    for (const LoanMark& loan : before.loans) {
        // Loans that are gone before falling due are not counted. Example: loans due 200 and 300,
        // both gone at date 250, give the first one's amount and a count of 1.
        if (!contains(after.loans, loan) && loan.due <= date) {
            repaid.amount += loan.amount;
            ++repaid.count;
        }
    }
    log.push_back(repaid);
}

// The order the player is told of a month in: what changed first, then withdrawals,
// bankruptcy, repayment, accidents and the funds warning.
int tellingRank(MonthEventKind kind) {
    // Kinds not listed share rank 0 and so come before every listed one.
    switch (kind) {
        case MonthEventKind::Withdrew:
            return 1;
        case MonthEventKind::Bankrupt:
            return 2;
        case MonthEventKind::LoanRepaid:
            return 3;
        case MonthEventKind::FoodPoisoning:
            return 4;
        case MonthEventKind::OverworkDeath:
            return 5;
        case MonthEventKind::CashExhausted:
            return 6;
        default:
            return 0;
    }
}

}  // namespace

// Slots without a loan are skipped; the slot is kept so two snapshots of the same loan compare
// equal.
std::vector<LoanMark> loansOf(const Firm& firm) {
    std::vector<LoanMark> loans;
    const LoanBook& book = firm.finance().loans();
    for (int slot = 0; slot < book.slotCount(); ++slot) {
        if (const Loan* loan = book.loan(slot)) {
            loans.push_back({slot, loan->amount, loan->borrowed, loan->due});
        }
    }
    return loans;
}

FirmSnapshot snapshotFirm(const Firm& firm) {
    FirmSnapshot snapshot;
    snapshot.present = true;
    snapshot.withdrawn = firm.withdrawn();
    snapshot.rating = firm.finance().rating(firm.difficulty());
    const ShopList& shops = firm.shops();
    for (int number : shops.activeNumbers()) {
        snapshot.shops.push_back({number, shops.x(number), shops.y(number), shops.size(number)});
    }
    snapshot.loans = loansOf(firm);
    return snapshot;
}

// Slots with no firm keep a default snapshot whose present flag is false, and recordTurnEvents
// skips them.
TurnSnapshot snapshotFirms(const Firms& firms) {
    TurnSnapshot snapshot;
    for (int slot = 0; slot < static_cast<int>(snapshot.size()); ++slot) {
        if (const Firm* firm = firms.firm(slot)) {
            snapshot[static_cast<std::size_t>(slot)] = snapshotFirm(*firm);
        }
    }
    return snapshot;
}

void recordTurnEvents(const TurnSnapshot& before, const Firms& firms, std::int32_t date,
                      int activeAfter, EventLog& month) {
    std::vector<MonthEvent> log;
    for (int slot = 0; slot < static_cast<int>(before.size()); ++slot) {
        const FirmSnapshot& was = before[static_cast<std::size_t>(slot)];
        const Firm* firm = firms.firm(slot);
        // A firm that was already withdrawn in the before snapshot is skipped, so a withdrawal is
        // reported in one month only.
        if (firm == nullptr || !was.present || was.withdrawn) {
            continue;
        }
        const FirmSnapshot now = snapshotFirm(*firm);
        const TurnFlagSet flags = firm->lastTurnFlags();
        // Slot 0 never counts as withdrawing, and it is the only slot whose rating change is
        // logged below.
        const bool withdrewNow = slot != 0 && now.withdrawn;
        recordShops(was, now, date, slot, withdrewNow, log);
        if ((flags & TurnFlags::FoodPoisoning) != 0) {
            recordAccident(*firm, was, now, date, MonthEventKind::FoodPoisoning, log);
        }
        if ((flags & TurnFlags::OverworkDeath) != 0) {
            recordAccident(*firm, was, now, date, MonthEventKind::OverworkDeath, log);
        }
        recordLoans(was, now, *firm, date, log);
        if (slot == 0 && now.rating != was.rating) {
            MonthEvent event = eventOf(date, slot, MonthEventKind::RatingChanged);
            event.from = was.rating;
            event.to = now.rating;
            log.push_back(event);
        }
        if ((flags & TurnFlags::CashExhausted) != 0) {
            log.push_back(eventOf(date, slot, MonthEventKind::CashExhausted));
        }
        if (withdrewNow) {
            MonthEvent event = eventOf(date, slot, MonthEventKind::Withdrew);
            event.count = activeAfter;
            log.push_back(event);
        }
        if ((flags & TurnFlags::Bankrupt) != 0) {
            log.push_back(eventOf(date, slot, MonthEventKind::Bankrupt));
        }
    }
    // The sort is stable, so events of equal rank keep their firm-by-firm order. Example: firm 1
    // withdraws and firm 2 opens a shop; firm 2's ShopOpened (rank 0) is recorded before firm 1's
    // Withdrew (rank 1).
    std::stable_sort(log.begin(), log.end(), [](const MonthEvent& a, const MonthEvent& b) {
        return tellingRank(a.kind) < tellingRank(b.kind);
    });
    for (const MonthEvent& event : log) {
        month.record(event);
    }
}

// Only loans that vanished count, whatever their due date; loans the refinancing added are not
// reported, and nothing is recorded when none vanished.
void recordRefinancing(const std::vector<LoanMark>& before, const Firm& firm, std::int32_t date,
                       EventLog& log) {
    const std::vector<LoanMark> after = loansOf(firm);
    MonthEvent event = eventOf(date, firm.index(), MonthEventKind::LoansRefinanced);
    for (const LoanMark& loan : before) {
        if (!contains(after, loan)) {
            event.amount += loan.amount;
            ++event.count;
        }
    }
    if (event.count > 0) {
        log.record(event);
    }
}

}  // namespace vellmora
