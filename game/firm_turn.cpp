// The monthly turn of a firm: shop refresh, settlement, accidents and the cash test.
#include <array>

#include "data/result_codes.h"
#include "game/budget.h"
#include "game/calendar.h"
#include "game/customer_allocation.h"
#include "game/finance.h"
#include "game/firm.h"
#include "game/firm_policy.h"
#include "game/random.h"
#include "game/settlement.h"
#include "game/shop_list.h"

namespace vellmora {

namespace {
// Accident codes handed to applyAccident for the shop struck by a food poisoning and by an
// overwork death.
constexpr int kPoisoningHere = 0;
constexpr int kOverworkHere = 2;
}  // namespace

// Reads the policy's three ratings once. For every active shop it pushes the combined score and
// that shop's three ratings from shopRatings, in the order price, taste, service, onto the shop's
// history. monthlyTurn calls it right after refreshShops, so it scores this month's shop list.
void Firm::recordShopScores() {
    const std::array<int, 3> ratings = {policy_->rating(0), policy_->rating(1), policy_->rating(2)};
    for (int number : shops_->activeNumbers()) {
        Shop* shop = shops_->shop(number);
        const std::array<int, 3> r = shopRatings(ratings, *shop);
        shop->pushHistory(ShopSeries::Score, shopScore(ratings, *shop));
        shop->pushHistory(ShopSeries::PriceRating, r[0]);
        shop->pushHistory(ShopSeries::TasteRating, r[1]);
        shop->pushHistory(ShopSeries::ServiceRating, r[2]);
    }
}

// Draws at most one accident a month. Poisoning is tested first and returns at once, so an
// overwork death can only come in a month without a poisoning. When no shop is active, the
// negative pick is kept in struckShop_, no shop is touched, and the compensation is still paid.
TurnFlagSet Firm::drawAccidents() {
    const int date = calendar_->dateCode();
    if (policy_->poisoningChance() > rng::nextUnit()) {
        struckShop_ = shops_->pickRandomActive();
        if (struckShop_ >= 0) {
            (void)shops_->applyAccident(struckShop_, kPoisoningHere);
        }
        // The draw is scaled by 1/32767; a draw of 16384 gives a factor of about 0.5.
        const double f = rng::next() * (1.0 / 32767.0);
        settlement_->compensatePoisoning(f, date);
        return TurnFlags::FoodPoisoning;
    }
    if (policy_->overworkChance() > rng::nextUnit()) {
        struckShop_ = shops_->pickRandomActive();
        if (struckShop_ >= 0) {
            (void)shops_->applyAccident(struckShop_, kOverworkHere);
        }
        double f = 0.0;
        // The compensation factor falls as the labour budget level rises. A draw of 32767 gives
        // 1.0 at level 0 (0.5 + 0.5), 0.5 at level 1 and 0.25 at any higher level.
        switch (policy_->budgetLevel(kBudgetLabour)) {
            case 0:
                f = rng::next() * (1.0 / 65534.0) + 0.5;
                break;
            case 1:
                f = rng::next() * (1.0 / 65534.0);
                break;
            default:
                f = rng::next() * (1.0 / 131068.0);
                break;
        }
        settlement_->compensateOverwork(f, date);
        return TurnFlags::OverworkDeath;
    }
    return TurnFlags::None;
}

void Firm::withdraw() {
    withdrawn_ = true;
    withdrawnDate_ = calendar_->dateCode();
}

// Negative cash is tolerated for one month. The first negative month sets fundsWarning_ and raises
// CashExhausted. A second one in a row bankrupts the player (index 0) and ends the game, while a
// computer firm closes every active shop and withdraws. Any month with cash of zero or more clears
// the warning.
TurnFlagSet Firm::checkFunds() {
    TurnFlagSet flags = TurnFlags::None;
    if (finance_->cash() < 0) {
        if (!fundsWarning_) {
            fundsWarning_ = true;
            flags |= TurnFlags::CashExhausted;
        } else if (index_ == 0) {
            flags |= TurnFlags::Bankrupt | TurnFlags::GameOver;
        } else {
            for (int number : shops_->activeNumbers()) {
                (void)close(number, true);
            }
            withdraw();
            flags |= TurnFlags::CompetitorWithdrew;
        }
    } else {
        fundsWarning_ = false;
    }
    return flags;
}

// A withdrawn firm, or one without a policy, does nothing and answers None. lastTurnFlags_ is
// cleared first, so it never keeps an older month's flags. The steps run in a fixed order: budget,
// shops, scores, policy, settlement, shops' month end, accidents, cash test, and then history.
TurnFlagSet Firm::monthlyTurn() {
    lastTurnFlags_ = TurnFlags::None;
    if (withdrawn_ || policy_ == nullptr) {
        return TurnFlags::None;
    }
    TurnFlagSet flags = TurnFlags::None;
    struckShop_ = -1;
    handFinanceBudget();
    refreshShops();
    recordShopScores();
    policy_->monthEnd();
    // The second argument marks December as the year end; any nonzero answer from settle raises
    // LoanRepaid.
    if (settlement_->settle(calendar_->dateCode(), calendar_->month() == 12) != 0) {
        flags |= TurnFlags::LoanRepaid;
    }
    shops_->monthEnd();
    flags |= drawAccidents();
    flags |= checkFunds();
    // A computer firm with no active shop withdraws even while its cash is positive. The
    // withdrawn_ guard keeps the date set by checkFunds when both happen in the same turn.
    if (index_ != 0 && shops_->activeCount() == 0) {
        if (!withdrawn_) {
            withdraw();
        }
        flags |= TurnFlags::CompetitorWithdrew;
    }
    // Recorded last, so the entry shows the month's final shops, cash and settlement figures.
    recordHistory();
    lastTurnFlags_ = flags;
    return flags;
}

void Firm::recordHistory() {
    FirmHistoryEntry entry;
    entry.date = calendar_->dateCode();
    entry.shops = shops_->activeCount();
    entry.cash = finance_->cash();
    entry.sales = settlement_->reportValue(account::kSales, 1);
    entry.result = settlement_->reportValue(account::kResult, 1);
    entry.customers = customers();
    history_.record(entry);
}

}  // namespace vellmora
