// The simulator's greedy player: the management system it runs its chain under.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "game/firm_policy.h"
#include "game/rate_table.h"
#include "tools/sim/greedy_player.h"

namespace vellmora {
namespace {

struct SystemRow {
    std::array<int, 3> ratingPoints;
    int shopLimit;
};

struct ChainSystemCase {
    const char* name;
    std::array<SystemRow, FirmPolicy::kChangingSystem> systems;  // systems 0-3
    int expected;
};

const ChainSystemCase kChainSystemCases[] = {
    // The best points belong to a system with a shop limit, which a growing chain outgrows.
    {"LimitedSystemSkipped",
     {{{{9, 9, 9}, 5}, {{0, 8, 10}, 0}, {{-5, -6, -6}, 0}, {{-5, -10, -12}, 0}}},
     1},
    // Points are summed over the three ratings, not compared one by one.
    {"SumDecides", {{{{0, 0, 0}, 5}, {{-20, 0, 0}, 0}, {{-1, -1, -1}, 0}, {{30, -30, -5}, 0}}}, 2},
    {"TieKeepsLowerNumber", {{{{0, 0, 0}, 5}, {{1, 1, 1}, 0}, {{3, 0, 0}, 0}, {{0, 0, 3}, 0}}}, 1},
    {"NegativeSumsStillChoose",
     {{{{0, 0, 0}, 5}, {{-9, -9, -9}, 0}, {{-8, -8, -8}, 0}, {{-9, -9, -9}, 0}}},
     2},
    {"EverySystemLimited",
     {{{{0, 0, 0}, 5}, {{0, 8, 10}, 3}, {{-5, -6, -6}, 20}, {{-5, -10, -12}, 1}}},
     -1},
};

class ChainSystemTest : public ::testing::TestWithParam<ChainSystemCase> {};

TEST_P(ChainSystemTest, PicksTheBestSystemWithoutAShopLimit) {
    RateTable rates;
    for (int system = 0; system < FirmPolicy::kChangingSystem; ++system) {
        rates.systems[system].ratingPoints = GetParam().systems[system].ratingPoints;
        rates.systems[system].shopLimit = GetParam().systems[system].shopLimit;
    }
    // The row used while a change runs is never a choice, however good it looks.
    rates.systems[FirmPolicy::kChangingSystem].ratingPoints = {50, 50, 50};
    FirmPolicy policy;
    policy.setRates(rates);
    EXPECT_EQ(sim::GreedyPlayer::chainSystem(policy), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Tables, ChainSystemTest, ::testing::ValuesIn(kChainSystemCases),
                         [](const ::testing::TestParamInfo<ChainSystemCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace vellmora
