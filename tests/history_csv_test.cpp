// The companies' monthly history as CSV: one row per company and month, figures as the books
// hold them, names quoted when they must be.
#include "game/history_csv.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "data/result_codes.h"
#include "game/finance.h"
#include "game/firm.h"
#include "game/game.h"
#include "game/settlement.h"
#include "support/game_fixture.h"
#include "support/game_fixture_play.h"

namespace vellmora {
namespace {

// Splits on newlines; a trailing newline produces no empty last line, because getline stops at the
// end of the stream.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Splits on every comma and ignores quotes, so it is used only on rows whose names contain no
// comma.
std::vector<std::string> cellsOf(const std::string& line) {
    std::vector<std::string> cells;
    std::istringstream in(line);
    for (std::string cell; std::getline(in, cell, ',');) {
        cells.push_back(cell);
    }
    return cells;
}

TEST(HistoryCsvTest, HeaderAloneBeforeTheFirstMonth) {
    const test::GameFixture fixture;
    auto game = test::startGame(fixture, 4, 2);
    ASSERT_NE(game, nullptr);
    // Before any endTurn no month is recorded, so the output is the header and one newline.
    EXPECT_EQ(historyCsv(*game), std::string(kHistoryCsvHeader) + "\n");
}

TEST(HistoryCsvTest, RowsHoldEveryMonthOfEveryCompanyAsTheBooksDo) {
    const test::GameFixture fixture;
    auto game = test::startGame(fixture, 4, 2);  // yellow never takes part
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->buildShop(3, 4, 1), kOk);
    for (int month = 0; month < 14; ++month) {
        (void)game->endTurn();
    }
    const std::vector<std::string> lines = linesOf(historyCsv(*game));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], kHistoryCsvHeader);
    // One header line, plus one row for each month in the history of slots 0 to 2.
    std::size_t expected = 1;
    for (int slot = 0; slot < 3; ++slot) {
        expected += static_cast<std::size_t>(game->firm(slot)->history().count());
    }
    // One recorded month per endTurn: 14 for the player.
    EXPECT_EQ(game->firm(0)->history().count(), 14);
    ASSERT_EQ(lines.size(), expected);

    std::string previousMonth;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        const std::vector<std::string> cells = cellsOf(lines[i]);
        ASSERT_EQ(cells.size(), 8u);
        EXPECT_GE(cells[0], previousMonth);  // "1-01" ... "2-02" sort as text too
        previousMonth = cells[0];
        const int slot = std::stoi(cells[1]);
        ASSERT_GE(slot, 0);
        ASSERT_LE(slot, 2);
        const Firm& firm = *game->firm(slot);
        const int dash = static_cast<int>(cells[0].find('-'));
        // A month such as "2-02" becomes 2*100 + 2 = 202, the date form that reportValueOf takes.
        const int date =
            std::stoi(cells[0].substr(0, dash)) * 100 + std::stoi(cells[0].substr(dash + 1));
        // The sales and result cells must equal the settlement's report values for that firm and
        // month.
        EXPECT_EQ(cells[4], std::to_string(firm.settlement().reportValueOf(account::kSales, date)));
        EXPECT_EQ(cells[5],
                  std::to_string(firm.settlement().reportValueOf(account::kResult, date)));
    }
    // The last month of the player: today's cash and shops.
    std::vector<std::string> last;
    for (const std::string& line : lines) {
        // Rows beginning "2-02,0," belong to the player (slot 0) in the last month; the last such
        // row wins.
        if (line.rfind("2-02,0,", 0) == 0) {
            last = cellsOf(line);
        }
    }
    ASSERT_EQ(last.size(), 8u);
    // Cell 7 holds customers, cell 3 cash and cell 6 the shop count; one shop was built.
    EXPECT_EQ(last[7], std::to_string(game->player()->customers()));
    EXPECT_EQ(last[3], std::to_string(game->player()->cash()));
    EXPECT_EQ(last[6], "1");
}

TEST(HistoryCsvTest, NamesWithCommasOrQuotesAreQuoted) {
    const test::GameFixture fixture;
    auto game = std::make_unique<Game>(fixture.folder());
    NewGameSetup setup;
    setup.mapPath = fixture.mapPath();
    setup.companyName = "Big \"Bowl\", Ltd";
    ASSERT_EQ(game->newGame(setup), kOk);
    (void)game->endTurn();
    const std::vector<std::string> lines = linesOf(historyCsv(*game));
    ASSERT_GE(lines.size(), 2u);
    // Quoting doubles each inner quote and wraps the field in quotes: Big "Bowl", Ltd becomes "Big
    // ""Bowl"", Ltd".
    EXPECT_EQ(lines[1].rfind("1-01,0,\"Big \"\"Bowl\"\", Ltd\",", 0), 0u) << lines[1];
}

TEST(HistoryCsvTest, WriteRefusesAFolderThatIsNotThere) {
    const test::GameFixture fixture;
    auto game = test::startGame(fixture);
    ASSERT_NE(game, nullptr);
    // A missing parent folder is refused rather than created; in an existing folder the file holds
    // exactly historyCsv's text.
    EXPECT_EQ(writeHistoryCsv(*game, fixture.dir().file("no/such/folder/h.csv")), kRefused);
    ASSERT_EQ(writeHistoryCsv(*game, fixture.dir().file("h.csv")), kOk);
    EXPECT_EQ(fixture.dir().read("h.csv"), historyCsv(*game));
}

}  // namespace
}  // namespace vellmora
