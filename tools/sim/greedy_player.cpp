/*
 * Drives the simulated player's firm one month at a time. The constructor binds the game's player
 * firm, builds a market view of the map, reads the computer players' parameters and loads a
 * planner from the controller table's AI file. play then runs its steps in a fixed order: system
 * change, budgets, research, closing losers, loans and building. Loans are handled before
 * building, so a loan taken while short can pay for builds in the same month. Repayment waits
 * until cash is above four build outlays plus one repayment amount, which is more than build's own
 * rule of twice the outlay.
 */
#include "tools/sim/greedy_player.h"

#include <optional>

#include "data/result_codes.h"
#include "game/budget.h"
#include "game/competitor_ai.h"
#include "game/controller_table.h"
#include "game/finance.h"
#include "game/firm.h"
#include "game/firm_policy.h"
#include "game/game.h"
#include "game/loan_book.h"
#include "game/shop_list.h"
#include "game/site_value.h"
#include "game/town_map.h"

namespace vellmora::sim {

namespace {
constexpr int kCash = 1101;
// Cash above this many build outlays (plus one loan) is "ample" and pays back a loan.
constexpr Money kAmpleOutlays = 4;
}  // namespace

GreedyPlayer::GreedyPlayer(Game& game)
    : firm_(*game.player()), view_(makeTownMarketView(game.map())) {
    ControllerTable& table = *game.controllers();
    (void)readAiParams(table.aiFile(), params_);  // zeros where values are missing
    planner_ = std::make_unique<CompetitorAi>();
    // Loading reseeds the generator from the clock, as every firm's creation just did.
    (void)planner_->load(table.aiFile(), game.map(), table.controller(0), &table);
}

GreedyPlayer::~GreedyPlayer() = default;

void GreedyPlayer::play() {
    if (firm_.withdrawn()) {
        return;
    }
    adoptChainSystem();
    setBudgets();
    setResearch();
    closeLosers();
    manageLoans();
    build();
}

// Price of one medium shop from the firm's price table, negated. Both manageLoans and build want
// cash of at least twice this amount; for example, an outlay of 5000 needs 10000 in hand.
Money GreedyPlayer::buildOutlay() const {
    return -firm_.finance().priceTable().value(TemplateGroup::BuildShop, kShopSize, kCash);
}

int GreedyPlayer::chainSystem(const FirmPolicy& policy) {
    int best = -1;
    int bestPoints = 0;
    // Only systems below kChangingSystem are candidates. Only a strictly higher total replaces the
    // best so far, so ties keep the earlier system: totals of 10, 12 and 12 choose system 1.
    for (int system = 0; system < FirmPolicy::kChangingSystem; ++system) {
        if (policy.systemShopLimit(system) != 0) {
            continue;
        }
        int points = 0;
        for (int k = 0; k < RateTable::kRatings; ++k) {
            points += policy.systemRatingPoints(k, system);
        }
        if (best < 0 || points > bestPoints) {
            best = system;
            bestPoints = points;
        }
    }
    return best;
}

// In the first month the change costs nothing, as no shop is open yet; the player then keeps the
// system for the rest of the game.
void GreedyPlayer::adoptChainSystem() {
    const FirmPolicy& policy = firm_.policy();
    const int target = chainSystem(policy);
    // Nothing to do when every system has a limit, or when the target is already the current
    // system or the one a change is already heading to.
    if (target < 0 || policy.currentSystem() == target || policy.targetSystem() == target) {
        return;
    }
    if (firm_.canChangeSystem(target)) {
        (void)firm_.changeSystem(target);
    }
}

void GreedyPlayer::setBudgets() {
    for (int item = 0; item < kBudgetResearch; ++item) {
        (void)firm_.setBudgetLevel(item, kMiddleLevel);
    }
}

void GreedyPlayer::setResearch() {
    (void)firm_.setBudgetLevel(kBudgetResearch, planner_->chooseResearchLevel());
}

void GreedyPlayer::closeLosers() {
    const ShopList& shops = firm_.shops();
    // A shop closes only when each of months 1 to kLosingMonthsBeforeClosing, as shopResult
    // numbers them, shows a negative result. The inner loop stops at the first month that does
    // not.
    for (int number : shops.activeNumbers()) {
        bool losing = true;
        for (int month = 1; month <= kLosingMonthsBeforeClosing && losing; ++month) {
            losing = shopResult(shops, number, month) < 0;
        }
        if (losing) {
            (void)firm_.close(number, false);
        }
    }
}

void GreedyPlayer::manageLoans() {
    const Finance& finance = firm_.finance();
    const Money outlay = buildOutlay();
    // Short: not enough to build the next shop on the player's own rule (twice the outlay).
    if (firm_.cash() < 2 * outlay) {
        // At most one loan is taken per month, and a short month never repays.
        if (firm_.canBorrow()) {
            (void)firm_.borrow();
        }
        return;
    }
    // Four outlays plus one repayment amount marks the point where the firm counts as flush enough
    // to repay.
    const Money ample = kAmpleOutlays * outlay + finance.priceTable().repaymentAmount();
    if (firm_.cash() <= ample) {
        return;
    }
    // At most one loan is repaid per month: the first repayable slot in slot order.
    for (int slot = 0; slot < finance.loans().slotCount(); ++slot) {
        if (firm_.canRepay(slot)) {
            (void)firm_.repay(slot);
            return;
        }
    }
}

void GreedyPlayer::build() {
    // view_ stays null when makeTownMarketView gives none, and building is then skipped entirely.
    if (view_ == nullptr) {
        return;
    }
    // Up to kBuildsPerMonth shops a month. The loop ends at the first attempt where cash falls
    // below two outlays, no site is found, or build answers negative.
    for (int attempt = 0; attempt < kBuildsPerMonth; ++attempt) {
        if (firm_.cash() < 2 * buildOutlay()) {
            return;
        }
        // Each attempt asks for a fresh best site, so an earlier build this month can change the
        // answer. The land price coefficient is the one from params_ for kSitePhase.
        SiteQuery query;
        query.firm = firm_.index();
        query.firmScore = firm_.policy().firmScore();
        query.range = firm_.policy().shopRange(kShopSize);
        query.phase = kSitePhase;
        query.landPriceCoefficient = params_.landPriceCoefficient[kSitePhase];
        const std::optional<Site> site = bestSite(*view_, query);
        if (!site || firm_.build(site->x, site->y, kShopSize) < 0) {
            return;
        }
    }
}

}  // namespace vellmora::sim
