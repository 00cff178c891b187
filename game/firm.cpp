/*
 * Runs one company by tying a policy, a shop list, a finance and a settlement to the shared town
 * map and calendar. initialise builds them in that order because the settlement refers to the
 * finance and the shop list, and any failure releases every part again. Each shop command pairs a
 * private check with an asking method and a doing method that repeats the check before it touches
 * the shop list, the market's reach, the map pictures and the books. Loan and system commands pass
 * the calendar's date code to the finance or to the free functions, and the queries answer
 * defaults when the parts are missing.
 */
#include "game/firm.h"

#include <array>

#include "data/result_codes.h"
#include "data/text_encoding.h"
#include "game/account_chart.h"
#include "game/budget.h"
#include "game/calendar.h"
#include "game/customer_allocation.h"
#include "game/finance.h"
#include "game/firm_policy.h"
#include "game/loan_book.h"
#include "game/management_system.h"
#include "game/market.h"
#include "game/random.h"
#include "game/route_graph.h"
#include "game/settlement.h"
#include "game/shop_list.h"
#include "game/town_map.h"

namespace vellmora {

namespace {
// Picture of a shop: 80000 + 100 * firm + size; each firm's shops sit on display layer 6 - firm.
constexpr int kShopPictureBase = 80000;
// Example: firm 2 building a size 1 shop shows picture 80201 on layer 4.
constexpr int kShopLayerTop = 6;
constexpr int kShopOpeningLayer = 2;
}  // namespace

Firm::Firm() = default;
Firm::~Firm() = default;

// The settlement goes first because it refers to the finance and the shop list.
void Firm::release() {
    settlement_.reset();
    finance_.reset();
    shops_.reset();
    policy_.reset();
}

// Calls release first, so a repeated initialise starts with no parts, and resets every flag before
// the null checks, so a refused setup still leaves a firm that answers defaults.
int Firm::initialise(const FirmSetup& setup) {
    release();
    index_ = setup.index;
    fundsWarning_ = false;
    withdrawn_ = false;
    withdrawnDate_ = 0;
    struckShop_ = -1;
    lastTurnFlags_ = TurnFlags::None;
    history_.clear();
    name_ = cutCp932(setup.name, kMaxCompanyNameBytes);
    calendar_ = setup.calendar;
    map_ = setup.map;
    if (calendar_ == nullptr || map_ == nullptr || setup.chart == nullptr ||
        setup.rates == nullptr || setup.prices == nullptr) {
        return kRefused;
    }

    shops_ = std::make_unique<ShopList>(index_);
    policy_ = std::make_unique<FirmPolicy>();
    policy_->setRates(*setup.rates);
    if (policy_->setDifficulty(setup.difficulty) != kOk ||
        policy_->setBudgetLevel(kBudgetResearch, 0) != kOk) {
        release();
        return kRefused;
    }
    // The shop tables come from the firm's own copy of the rates, set just above.
    ShopTables tables;
    tables.sizes = policy_->rates().shopSizes;
    tables.accidents = policy_->rates().accidents;
    shops_->setTables(tables);

    finance_ = std::make_unique<Finance>();
    if (finance_->initialise(*setup.chart) != kOk) {
        release();
        return kRefused;
    }
    finance_->priceTable() = *setup.prices;
    settlement_ = std::make_unique<Settlement>(*finance_, *shops_);
    // An inactive firm gets no founding capital.
    if (!setup.inactive &&
        settlement_->postFoundingCapital(setup.difficulty, calendar_->dateCode()) != kOk) {
        release();
        return kRefused;
    }
    // A reach left in the slot by an earlier firm is reused; only a missing market refuses.
    Market& market = map_->market();
    if (!market.hasReach(index_) && market.createReach(index_) != kOk) {
        release();
        return kRefused;
    }
    handFinanceBudget();
    rng::reseedFromClock();
    // Withdrawn with withdrawnDate_ still 0, the pair that absent() reads as a company that never
    // took part.
    if (setup.inactive) {
        withdrawn_ = true;
    }
    return kOk;
}

// The price level follows the price budget level, and each budget item's account gets the policy's
// rate for that item as its multiplier; the result of setting the price level is ignored.
void Firm::handFinanceBudget() {
    (void)finance_->setPriceLevel(policy_->budgetLevel(kBudgetPrice));
    for (int item = 0; item < kBudgetItems; ++item) {
        finance_->setMultiplierFor(budgetItemAccount(item), policy_->itemRate(item));
    }
}

void Firm::refreshShops() {
    const std::array<int, 3> ratings = {policy_->rating(0), policy_->rating(1), policy_->rating(2)};
    vellmora::refreshShops(map_->market(), *shops_, ratings, map_->customerGrid());
}

// An id the map does not know draws nothing.
void Firm::drawPicture(int x, int y, int buildingId) {
    if (const BuildingDef* def = map_->buildings().find(buildingId); def != nullptr) {
        map_->drawBuilding(x, y, *def);
    }
}

// A null policy means the firm was never set up or has been released; a withdrawn firm may not
// build.
int Firm::checkBuild(int x, int y, int size) const {
    if (policy_ == nullptr || withdrawn_) {
        return kRefused;
    }
    if (!shops_->canCreate(x, y, size) || !settlement_->canBuild(size) || !map_->buildable(x, y)) {
        return kRefused;
    }
    // A shop on a tile nobody can walk to would cost money and serve no one.
    if (!map_->routeGraph().hasField(x, y) || !map_->market().hasReach(index_)) {
        return kRefused;
    }
    return kOk;
}

bool Firm::canBuild(int x, int y, int size) const {
    return checkBuild(x, y, size) == kOk;
}

int Firm::build(int x, int y, int size) {
    if (checkBuild(x, y, size) != kOk) {
        return kRefused;
    }
    const int rent = map_->rentAt(x, y);
    // Rent is taken from the map tile before the shop exists; a negative number is the list's
    // refusal.
    const int number = shops_->create(x, y, size, rent);
    if (number < 0) {
        return kRefused;
    }
    // The checks above leave the reach nothing to refuse; should it still refuse, the shop goes
    // again before any money moves.
    if (map_->market().openShop(index_, x, y, 0, number, shops_->range(number)) != kOk) {
        (void)shops_->remove(number);
        return kRefused;
    }
    (void)settlement_->postBuildingCost(size, calendar_->dateCode());
    (void)policy_->addShops(1);
    map_->clearChip(x, y, kShopOpeningLayer);
    drawPicture(x, y, kShopPictureBase + 100 * index_ + size);
    refreshShops();
    return number;
}

// force only lets a withdrawn firm close a shop; the shop must still be in use, and the market
// must show this firm's shop on its tile.
int Firm::checkClose(int shop, bool force) const {
    if (policy_ == nullptr || (withdrawn_ && !force) || !shops_->inUse(shop)) {
        return kRefused;
    }
    if (!map_->market().hasShopAt(index_, shops_->x(shop), shops_->y(shop))) {
        return kRefused;
    }
    return kOk;
}

bool Firm::canClose(int shop, bool force) const {
    return checkClose(shop, force) == kOk;
}

int Firm::close(int shop, bool force) {
    if (checkClose(shop, force) != kOk) {
        return kRefused;
    }
    // Position and size are read before remove drops the shop; the size prices the closing cost
    // posted last.
    const int x = shops_->x(shop);
    const int y = shops_->y(shop);
    const int size = shops_->size(shop);
    (void)policy_->addShops(-1);
    Market& market = map_->market();
    (void)market.closeShopAt(index_, x, y);
    // Clears only this firm's own layer, 6 - index, so other firms' shops on the tile stay drawn.
    map_->clearChip(x, y, kShopLayerTop - index_);
    // The map's own building is drawn again only when no firm's shop remains on the tile.
    bool anyShopLeft = false;
    for (int firm = 0; firm < market.slotCount(); ++firm) {
        anyShopLeft = anyShopLeft || market.hasShopAt(firm, x, y);
    }
    if (!anyShopLeft) {
        drawPicture(x, y, map_->buildingId(x, y));
    }
    (void)shops_->remove(shop);
    (void)settlement_->postClosingCost(size, calendar_->dateCode());
    return kOk;
}

bool Firm::canChangeSystem(int target) const {
    return policy_ != nullptr && vellmora::canChangeSystem(*finance_, *shops_, *policy_, target);
}

int Firm::changeSystem(int target) {
    if (policy_ == nullptr) {
        return kRefused;
    }
    return vellmora::changeSystem(*finance_, *shops_, *policy_, target, calendar_->dateCode());
}

int Firm::setBudgetLevel(int item, int level) {
    if (policy_ == nullptr) {
        return kRefused;
    }
    return policy_->setBudgetLevel(item, level);
}

// The month is passed to dateCodeOf as the plain sum, so it can exceed 12.
int Firm::dueDate() const {
    return Calendar::dateCodeOf(calendar_->year(), calendar_->month() + kLoanTermMonths);
}

bool Firm::canBorrow() const {
    return finance_ != nullptr && finance_->canBorrow(difficulty());
}

int Firm::borrow() {
    if (finance_ == nullptr) {
        return kRefused;
    }
    return finance_->borrow(difficulty(), calendar_->dateCode(), dueDate());
}

bool Firm::canRepay(int loan) const {
    return finance_ != nullptr && finance_->canRepay(loan, false);
}

int Firm::repay(int loan) {
    if (finance_ == nullptr) {
        return kRefused;
    }
    return finance_->repay(loan, calendar_->dateCode(), false);
}

int Firm::rollover() {
    if (finance_ == nullptr) {
        return kRefused;
    }
    return finance_->refinance(difficulty(), calendar_->dateCode(), dueDate());
}

// -1 when the firm has no policy; borrow and rollover pass it on as it is.
int Firm::difficulty() const {
    return policy_ != nullptr ? policy_->difficulty() : -1;
}

Money Firm::cash() const {
    return finance_ != nullptr ? finance_->cash() : 0;
}

Money Firm::balance(int accountCode) const {
    return finance_ != nullptr ? finance_->balance(accountCode) : 0;
}

// Summed in 64 bits over every active shop.
std::int64_t Firm::customers() const {
    std::int64_t total = 0;
    if (shops_ != nullptr) {
        for (int number : shops_->activeNumbers()) {
            total += shops_->customers(number);
        }
    }
    return total;
}

int Firm::shopCount() const {
    return shops_ != nullptr ? shops_->activeCount() : 0;
}

}  // namespace vellmora
