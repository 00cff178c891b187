/*
 * Tests a shop list's slot allocation, its refusals, accident timers and suspensions, the rating
 * and cost modifiers summed from size and accident tables, a 36-month history and random picks
 * over slots in use. Each test starts from a list for firm 2 loaded with sampleTables(). The
 * expected numbers are derived from that table, so a change to one of its values must be matched
 * in the tests that read it.
 */
#include "game/shop_list.h"

#include <gtest/gtest.h>

#include "data/result_codes.h"
#include "game/random.h"

namespace vellmora {
namespace {

// Small tables with distinct values so that each term of a modifier can be told apart.
ShopTables sampleTables() {
    ShopTables t;
    for (int size = 0; size < 3; ++size) {
        auto& s = t.sizes[static_cast<std::size_t>(size)];
        s.ratingPoints = {size, 10 + size, 20 + size};
        // Index 5 is the only cost term that grows with size: size 1 gives 0.5, which is what
        // rentBase and costModifier(…, 5) are checked against below.
        s.costModifier = {0.0, 0.1, 0.2, 0.3, 0.4, 0.5 * size, 0.6};
        // Size 2 gives range 6, as checked right after the first create in
        // CreateRefusesBadSizeAndTakenTile.
        s.range = 4 + size;
    }
    // The timers and suspensions per kind show up in pairs: striking kind 0 sets timer 0 on the
    // struck shop to 3 and timer 1 on every other shop to 2; striking kind 2 sets timer 2 to 5 and
    // timer 3 on the others to 1.
    const int durations[4] = {3, 2, 5, 1};
    // Kinds 1 and 3 suspend nothing, so the shops marked by a companion kind keep their customers.
    const int suspensions[4] = {2, 0, 1, 0};
    for (int kind = 0; kind < 4; ++kind) {
        auto& a = t.accidents[static_cast<std::size_t>(kind)];
        // Each kind's rating penalty is a distinct multiple of kind + 1, so a sum can be split
        // back into its terms: kind 0 adds -100 at index 0 and kind 3 adds -4000 at index 1.
        a.ratingPoints = {-100 * (kind + 1), -1000 * (kind + 1), 0};
        // At index 5, kind 0 adds 0.25 and kind 2 adds 0.75. With size 1's 0.5 this makes the 1.5
        // that ModifiersAdd… expects.
        a.costModifier = {0.0, 0.0, 0.0, 0.0, 0.0, 0.25 * (kind + 1), 0.0};
        a.duration = durations[kind];
        a.suspension = suspensions[kind];
    }
    return t;
}

class ShopListTest : public ::testing::Test {
protected:
    // Firm 2 owns every shop this list creates, as shop(7)->firm() confirms.
    ShopListTest() : list(2) { list.setTables(sampleTables()); }
    ShopList list;
};

TEST_F(ShopListTest, SlotsAreTakenLowestFirstAndTheTwoHundredFiftySeventhIsRefused) {
    for (int i = 0; i < ShopList::kSlots; ++i) {
        // For i below 256, i % 20 and i / 20 give each shop its own tile, so only the slot count
        // can refuse. Each create answers the slot it filled, here always the next one.
        ASSERT_EQ(list.create(i % 20, i / 20, i % 3, 100), i);
    }
    EXPECT_EQ(list.activeCount(), 256);
    EXPECT_FALSE(list.canCreate(50, 50, 0));
    EXPECT_EQ(list.create(50, 50, 0, 100), kRefused);

    ASSERT_EQ(list.remove(200), kOk);
    ASSERT_EQ(list.remove(7), kOk);
    EXPECT_EQ(list.remove(7), kRefused);
    // Freed slots are refilled from the lowest: 7 comes back before 200.
    EXPECT_EQ(list.create(50, 50, 1, 100), 7);
    EXPECT_EQ(list.create(51, 50, 1, 100), 200);
    EXPECT_EQ(list.findAt(50, 50), 7);
    EXPECT_EQ(list.shop(7)->firm(), 2);
}

TEST_F(ShopListTest, CreateRefusesBadSizeAndTakenTile) {
    ASSERT_EQ(list.create(3, 4, 2, 100), 0);
    EXPECT_EQ(list.range(0), 6);
    // A second shop of the same firm on a taken tile is refused whatever its size.
    EXPECT_EQ(list.create(3, 4, 0, 100), kRefused);  // this firm already has the tile
    // Only sizes 0 to 2 have tables; -1 and 3 are refused by both canCreate and create.
    for (int size : {-1, 3}) {
        EXPECT_FALSE(list.canCreate(5, 5, size));
        EXPECT_EQ(list.create(5, 5, size, 100), kRefused);
    }
    EXPECT_EQ(list.findAt(5, 5), -1);
    EXPECT_EQ(list.activeCount(), 1);
    // Getters on a free or out-of-range slot answer -1 rather than reading anything.
    for (int n : {-1, 1, 256}) {
        EXPECT_EQ(list.shop(n), nullptr);
        EXPECT_EQ(list.x(n), -1);
        EXPECT_EQ(list.customers(n), -1);
    }
}

TEST_F(ShopListTest, AccidentStrikesOneShopAndMarksTheOthers) {
    ASSERT_EQ(list.create(0, 0, 0, 100), 0);
    ASSERT_EQ(list.create(1, 0, 0, 100), 1);
    ASSERT_EQ(list.create(2, 0, 0, 100), 2);
    for (int n = 0; n < 3; ++n) {
        list.shop(n)->setCustomers(40);
    }

    // applyAccident takes a slot and a kind.
    ASSERT_EQ(list.applyAccident(1, 0), kOk);
    const Shop& struck = *list.shop(1);
    EXPECT_EQ(struck.accidentTimer(0), 3);
    EXPECT_EQ(struck.accidentTimer(1), 0);
    EXPECT_EQ(struck.suspension(), 2);
    EXPECT_EQ(list.customers(1), 0);  // closed by order
    // The struck shop keeps its customers aside while suspended; after the suspension runs out
    // they come back (40 again after three month ends).
    EXPECT_EQ(struck.storedCustomers(), 40);
    for (int other : {0, 2}) {
        EXPECT_EQ(list.shop(other)->accidentTimer(0), 0);
        EXPECT_EQ(list.shop(other)->accidentTimer(1), 2);
        EXPECT_EQ(list.shop(other)->suspension(), 0);
        EXPECT_EQ(list.customers(other), 40);
    }

    // Kind 2 stacks its suspension on the struck shop's running one.
    ASSERT_EQ(list.applyAccident(1, 2), kOk);
    EXPECT_EQ(struck.accidentTimer(2), 5);
    EXPECT_EQ(struck.suspension(), 3);
    EXPECT_EQ(list.shop(0)->accidentTimer(3), 1);

    // Each month end lowers every timer and the suspension by one: suspension 3 becomes 2, and
    // shop 0's timer 3 goes from 1 to 0.
    list.monthEnd();
    EXPECT_EQ(struck.accidentTimer(0), 2);
    EXPECT_EQ(struck.accidentTimer(2), 4);
    EXPECT_EQ(struck.suspension(), 2);
    EXPECT_EQ(list.shop(0)->accidentTimer(1), 1);
    EXPECT_EQ(list.shop(0)->accidentTimer(3), 0);
    list.monthEnd();
    list.monthEnd();
    // The suspension (3, then 2 after the first month end) reaches 0 after two more month ends,
    // and the stored 40 customers are restored.
    EXPECT_EQ(list.customers(1), 40);
    EXPECT_EQ(struck.accidentTimer(0), 0);
    list.monthEnd();
    EXPECT_EQ(list.shop(0)->accidentTimer(1), 0);  // never below 0

    // Only kinds 0 and 2 can be applied directly. Kinds 1 and 3 arise only as the mark on the
    // other shops, and -1 and 4 are out of range.
    for (int kind : {-1, 1, 3, 4}) {
        EXPECT_EQ(list.applyAccident(0, kind), kRefused);
    }
    // Slot 5 is not in use.
    EXPECT_EQ(list.applyAccident(5, 0), kRefused);
}

TEST_F(ShopListTest, ModifiersAddTheSizeAndTheRunningAccidentOfEachPair) {
    ASSERT_EQ(list.create(0, 0, 1, 1000), 0);
    ASSERT_EQ(list.create(1, 0, 2, 1000), 1);
    // With no accidents a modifier is just the size table's entry: size 1's rating points are {1,
    // 11, 21}.
    EXPECT_EQ(list.ratingModifier(0, 0), 1);
    EXPECT_EQ(list.ratingModifier(0, 1), 11);
    EXPECT_DOUBLE_EQ(list.costModifier(0, 5), 0.5);
    // Rent scales a base of 1000 by one plus cost term 5: 1000 * (1 + 0.5) = 1500. After the
    // accidents below, 1000 * (1 + 1.5) = 2500.
    EXPECT_EQ(list.rentBase(0), 1500);

    ASSERT_EQ(list.applyAccident(0, 0), kOk);  // shop 0 kind 0, shop 1 kind 1
    ASSERT_EQ(list.applyAccident(1, 0), kOk);  // shop 1 kind 0, shop 0 kind 1
    ASSERT_EQ(list.applyAccident(0, 2), kOk);  // shop 0 kind 2, shop 1 kind 3
    // Shop 0 has kinds 0, 1 and 2 running: kind 0 hides kind 1, kind 2 adds.
    EXPECT_EQ(list.ratingModifier(0, 0), 1 - 100 - 300);
    EXPECT_DOUBLE_EQ(list.costModifier(0, 5), 0.5 + 0.25 + 0.75);
    EXPECT_EQ(list.rentBase(0), 2500);
    // Shop 1 has kinds 0, 1 and 3.
    EXPECT_EQ(list.ratingModifier(1, 1), 12 - 1000 - 4000);
    // Three months on, every accident effect on shop 1 has run out.
    list.monthEnd();
    list.monthEnd();
    list.monthEnd();
    EXPECT_EQ(list.ratingModifier(1, 0), 2);
    // Index 3 is past the three rating entries and index 7 is past the seven cost entries, so both
    // answer 0 even with kind 2 still running on shop 0.
    EXPECT_EQ(list.ratingModifier(0, 3), 0);
    EXPECT_DOUBLE_EQ(list.costModifier(0, 7), 0.0);
}

TEST_F(ShopListTest, HistoryKeepsThirtySixMonthsAndProfitSubtractsEveryCost) {
    ASSERT_EQ(list.create(0, 0, 0, 100), 0);
    Shop& shop = *list.shop(0);
    // Thirty-seven pushes into a 36-month history: offset -1 is the newest, -36 is the oldest
    // kept, and any offset of -37 or below, or of 0 or above, reads 0.
    for (int month = 1; month <= 37; ++month) {
        shop.pushHistory(ShopSeries::Score, month);
    }
    EXPECT_EQ(shop.history(ShopSeries::Score, -1), 37);
    EXPECT_EQ(shop.history(ShopSeries::Score, -36), 2);  // month 1 dropped
    EXPECT_EQ(shop.history(ShopSeries::Score, -37), 0);
    EXPECT_EQ(shop.history(ShopSeries::Score, 0), 0);
    EXPECT_EQ(shop.history(ShopSeries::Score, 1), 0);
    // Well past the capacity, every kept month still reads back in order.
    for (int month = 38; month <= 100; ++month) {
        shop.pushHistory(ShopSeries::Score, month);
    }
    for (int back = 1; back <= 36; ++back) {
        EXPECT_EQ(shop.history(ShopSeries::Score, -back), 101 - back) << back;
    }
    EXPECT_EQ(shop.history(ShopSeries::Score, -37), 0);

    // Money values beyond 32 bits must survive both the history and profit.
    shop.pushHistory(ShopSeries::Sales, 10'000'000'000);  // beyond 32 bits
    shop.pushHistory(ShopSeries::Ingredients, 1);
    shop.pushHistory(ShopSeries::Labour, 2);
    shop.pushHistory(ShopSeries::Training, 4);
    shop.pushHistory(ShopSeries::RentEquipment, 8);
    shop.pushHistory(ShopSeries::GeneralAdministration, 16);
    shop.pushHistory(ShopSeries::Customers, 1000);  // not a cost
    // Profit is sales minus the five cost series (1 + 2 + 4 + 8 + 16 = 31). The customer count is
    // left out of it.
    EXPECT_EQ(list.profit(0, -1), 10'000'000'000 - 31);
    // Only one month of these series has been pushed, so the month before reads 0.
    EXPECT_EQ(list.profit(0, -2), 0);
    EXPECT_EQ(list.history(0, ShopSeries::Customers, -1), 1000);
}

TEST_F(ShopListTest, RandomPickCountsShopsInUseInSlotOrder) {
    // With no shop in use, nthActive answers -1.
    EXPECT_EQ(list.nthActive(0), -1);
    rng::setState(77);
    EXPECT_EQ(list.pickRandomActive(), -1);
    // An empty list answers -1 without advancing the shared generator.
    EXPECT_EQ(rng::state(), 77u);  // no draw without shops

    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(list.create(i, 0, 0, 100), i);
    }
    ASSERT_EQ(list.remove(1), kOk);
    ASSERT_EQ(list.remove(3), kOk);
    EXPECT_EQ(list.nthActive(0), 0);
    EXPECT_EQ(list.nthActive(1), 2);
    EXPECT_EQ(list.nthActive(2), 4);
    // With three shops in use, index 3 lands back on slot 0, so the index wraps around the count
    // of shops in use.
    EXPECT_EQ(list.nthActive(3), 0);

    Lcg expected(12345);
    rng::setState(12345);
    for (int draw = 0; draw < 10; ++draw) {
        // Each pick takes one value from the generator set by rng::setState and maps it through
        // nthActive. An Lcg seeded with the same state predicts every pick.
        EXPECT_EQ(list.pickRandomActive(), list.nthActive(expected.next()));
    }
}

}  // namespace
}  // namespace vellmora
