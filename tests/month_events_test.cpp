// The month events the end of turn records: a scripted game on the fixture town, the recorder
// on hand-made snapshots, and the events' place in the game file.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/byte_stream.h"
#include "data/file_io.h"
#include "data/result_codes.h"
#include "game/event_log.h"
#include "game/finance.h"
#include "game/firm.h"
#include "game/firms.h"
#include "game/game.h"
#include "game/game_file.h"
#include "game/random.h"
#include "game/settlement.h"
#include "game/shop_list.h"
#include "game/turn_events.h"
#include "support/game_fixture.h"
#include "support/game_fixture_play.h"

namespace vellmora {
namespace {

using test::GameFixture;
using test::GameFixtureOptions;

// Room for the computer companies to build; food poisoning strikes the player every month.
GameFixtureOptions scriptedTown() {
    GameFixtureOptions options;
    options.width = 18;
    options.height = 8;
    options.poisoning[4] = 1.0;
    return options;
}

std::vector<MonthEvent> ofKind(const std::vector<MonthEvent>& events, MonthEventKind kind,
                               int firm) {
    std::vector<MonthEvent> found;
    std::copy_if(events.begin(), events.end(), std::back_inserter(found),
                 [&](const MonthEvent& e) { return e.kind == kind && e.firm == firm; });
    return found;
}

// Starts a game, builds one player shop, then checks what the first month end records and what two
// forced debt months record.
TEST(MonthEventsTest, ScriptedGameRecordsBuildsAccidentAndWithdrawal) {
    const GameFixture fixture(scriptedTown());
    auto game = test::startGame(fixture, 4, 2);
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->monthEvents().empty());
    EXPECT_EQ(game->lastPlayedDate(), 0);
    // The shop goes on tile (3, 4), the place the poisoning event is later expected to name.
    ASSERT_EQ(game->buildShop(3, 4, 1), kOk);

    (void)game->endTurn();
    // Dates keep the month in their last two digits (the damaged-log cases below call 113 month 13
    // and 100 before the first month), so 101 is the first month just played.
    EXPECT_EQ(game->lastPlayedDate(), 101);
    // Kept as a copy, so the checks below still see the first month once later turns have ended.
    const std::vector<MonthEvent> first = game->monthEvents();
    // Slots 1 and 2 are the computer companies; each must have built in the first month.
    for (int slot : {1, 2}) {
        SCOPED_TRACE(slot);
        const ShopList& shops = game->firm(slot)->shops();
        const std::vector<MonthEvent> opened = ofKind(first, MonthEventKind::ShopOpened, slot);
        // Each active shop needs exactly one ShopOpened event, dated 101 and placed on that shop's
        // own tile. The non-empty assertion stops the place checks from passing with nothing to
        // check.
        ASSERT_EQ(opened.size(), shops.activeNumbers().size());
        ASSERT_FALSE(opened.empty());
        for (const MonthEvent& event : opened) {
            EXPECT_EQ(event.date, 101);
            EXPECT_EQ(shops.x(event.shop), event.x);
            EXPECT_EQ(shops.y(event.shop), event.y);
        }
    }
    // The player's own build between turns is no event of the month.
    EXPECT_TRUE(ofKind(first, MonthEventKind::ShopOpened, 0).empty());
    // The player's only shop, number 0 at (3, 4), must appear in exactly one poisoning event. That
    // event carries the positive compensation the settlement recorded for the month.
    const std::vector<MonthEvent> poisoning = ofKind(first, MonthEventKind::FoodPoisoning, 0);
    ASSERT_EQ(poisoning.size(), 1u);
    EXPECT_EQ(poisoning[0].shop, 0);
    EXPECT_EQ(poisoning[0].x, 3);
    EXPECT_EQ(poisoning[0].y, 4);
    EXPECT_EQ(poisoning[0].amount, game->player()->settlement().monthCompensation());
    EXPECT_GT(poisoning[0].amount, 0);

    // Deep in debt for two month ends: blue withdraws in the second.
    const int shopsBefore = game->firm(1)->shopCount();
    ASSERT_GT(shopsBefore, 0);
    std::vector<MonthEvent> withdrawn;
    // Cash is forced to -100,000,000 before each of up to two month ends. The first month end must
    // record CashExhausted once, and the loop stops at the month in which Withdrew appears.
    for (int month = 0; month < 2 && withdrawn.empty(); ++month) {
        test::setCash(*game->firm(1), -100'000'000);
        (void)game->endTurn();
        withdrawn = ofKind(game->monthEvents(), MonthEventKind::Withdrew, 1);
        if (month == 0) {
            EXPECT_EQ(ofKind(game->monthEvents(), MonthEventKind::CashExhausted, 1).size(), 1u);
        }
    }
    ASSERT_EQ(withdrawn.size(), 1u);
    EXPECT_EQ(withdrawn[0].count, 1);  // green is left
    EXPECT_TRUE(ofKind(game->monthEvents(), MonthEventKind::ShopClosed, 1).empty());
    EXPECT_TRUE(game->firm(1)->withdrawn());

    // The log keeps every month, oldest first.
    const std::vector<MonthEvent>& all = game->eventLog().events();
    // Dates are compared only with <, so events of one month may sit in any order among
    // themselves. The log must start at month 101 and end at the month last played.
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end(),
                               [](const auto& a, const auto& b) { return a.date < b.date; }));
    EXPECT_EQ(all.front().date, 101);
    EXPECT_EQ(all.back().date, game->lastPlayedDate());
}

// With no capital, the computer company withdraws during the first month end, which leaves the
// player alone and ends the game in victory.
TEST(MonthEventsTest, VictoryBankruptcyAndTheLastWithdrawalAreEvents) {
    GameFixtureOptions penniless;
    penniless.capital[2] = 0;  // the computer companies never build and leave at once
    const GameFixture fixture(penniless);
    auto game = test::startGame(fixture, 4, 1);
    ASSERT_NE(game, nullptr);
    // endTurn returns TurnFlags bits; the Victory bit must be among them.
    ASSERT_NE(game->endTurn() & TurnFlags::Victory, 0u);
    const std::vector<MonthEvent> month = game->monthEvents();
    const auto withdrew = ofKind(month, MonthEventKind::Withdrew, 1);
    ASSERT_EQ(withdrew.size(), 1u);
    // count is 0 here, since no rival is left after this withdrawal.
    EXPECT_EQ(withdrew[0].count, 0);
    EXPECT_EQ(ofKind(month, MonthEventKind::Victory, 0).size(), 1u);
    EXPECT_EQ(month.back().kind, MonthEventKind::Victory);  // after the withdrawal

    // A second game from the same fixture, in which the player's own cash exhaustion is recorded
    // under slot 0.
    auto loser = test::startGame(fixture, 4, 3);
    ASSERT_NE(loser, nullptr);
    test::setCash(*loser->player(), -100'000'000);
    (void)loser->endTurn();
    EXPECT_EQ(ofKind(loser->monthEvents(), MonthEventKind::CashExhausted, 0).size(), 1u);
}

TEST(MonthEventsTest, PlayerLoansAndRefinancingAreRecorded) {
    GameFixtureOptions penniless;
    penniless.capital[2] = 0;
    const GameFixture fixture(penniless);
    auto game = test::startGame(fixture, 4, 1);
    ASSERT_NE(game, nullptr);
    // borrow returns 0 for the first loan, rising to 6 for the seventh, and each loan is logged at
    // once rather than at the month end.
    for (int loan = 0; loan < 7; ++loan) {
        ASSERT_EQ(game->borrow(), loan);
    }
    const std::vector<MonthEvent> taken =
        ofKind(game->eventLog().events(), MonthEventKind::LoanTaken, 0);
    ASSERT_EQ(taken.size(), 7u);
    // Loans taken between turns carry the date of the month about to be played; before any month
    // end, that month is 101.
    EXPECT_EQ(taken[0].date, 101);  // the month being played
    EXPECT_EQ(taken[0].amount, 10000);

    test::moveCash(*game->player(), 10'000'000);  // the best rating again: dearer loans refinance
    game->setAutoRefinance(true);
    (void)game->endTurn();
    const auto refinanced = ofKind(game->monthEvents(), MonthEventKind::LoansRefinanced, 0);
    ASSERT_EQ(refinanced.size(), 1u);
    EXPECT_GT(refinanced[0].count, 0);
    // amount is the total moved, 10000 per loan, so three refinanced loans would give 30000.
    EXPECT_EQ(refinanced[0].amount, 10000 * Money{refinanced[0].count});
    EXPECT_EQ(refinanced[0].date, 101);
}

// Calls recordTurnEvents directly with a doctored snapshot of the earlier state, so the
// differences it must find are known exactly.
TEST(MonthEventsTest, RecorderComparesSnapshotsByPlaceAndRating) {
    const GameFixture fixture(scriptedTown());
    auto game = test::startGame(fixture, 4, 3);
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->buildShop(3, 4, 0), kOk);
    TurnSnapshot before = snapshotFirms(*game->firms());
    ASSERT_EQ(before[0].shops.size(), 1u);
    // Shop 0 was a large one on another tile; the rating was D.
    before[0].shops[0] = ShopMark{0, 8, 6, 2};
    before[0].rating = 9;
    EventLog log;
    // Every event takes the date passed here, 205, not the game's own calendar.
    recordTurnEvents(before, *game->firms(), 205, 3, log);
    const std::vector<MonthEvent>& events = log.events();
    ASSERT_EQ(ofKind(events, MonthEventKind::ShopOpened, 0).size(), 1u);
    const auto closed = ofKind(events, MonthEventKind::ShopClosed, 0);
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0].x, 8);
    EXPECT_EQ(closed[0].size, 2);
    const auto rating = ofKind(events, MonthEventKind::RatingChanged, 0);
    ASSERT_EQ(rating.size(), 1u);
    EXPECT_EQ(rating[0].from, 9);
    EXPECT_EQ(rating[0].to, game->player()->finance().rating(4));
    for (const MonthEvent& event : events) {
        EXPECT_EQ(event.date, 205);
    }
    // Nothing changed: nothing recorded.
    EventLog quiet;
    // A fresh snapshot compared with the same firms shows no differences, so the log stays empty.
    recordTurnEvents(snapshotFirms(*game->firms()), *game->firms(), 205, 3, quiet);
    EXPECT_TRUE(quiet.events().empty());
}

TEST(MonthEventsTest, RecordingDrawsNoRandomNumber) {
    const GameFixture fixture(scriptedTown());
    auto game = test::startGame(fixture, 4, 3);
    ASSERT_NE(game, nullptr);
    (void)game->endTurn();
    // The generator state is read before recording and compared after. This proves that neither
    // recorder consumes random numbers, so recording cannot change how later turns play out.
    const std::uint32_t state = rng::state();
    EventLog log;
    recordTurnEvents(snapshotFirms(*game->firms()), *game->firms(), 102, 3, log);
    recordRefinancing(loansOf(*game->player()), *game->player(), 102, log);
    EXPECT_EQ(rng::state(), state);
}

TEST(MonthEventsTest, EventsSurviveSaveAndResume) {
    const GameFixture fixture(scriptedTown());
    auto game = test::startGame(fixture, 4, 2);
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->buildShop(3, 4, 1), kOk);
    for (int month = 0; month < 3; ++month) {
        (void)game->endTurn();
    }
    // Taken after three month ends, so the saved log ends with an event of the month not yet
    // played.
    ASSERT_EQ(game->borrow(), 0);  // dated with the month not yet played
    ASSERT_FALSE(game->eventLog().events().empty());
    const std::string path = fixture.dir().file("saved.vsv");
    ASSERT_EQ(game->saveGame(path), kOk);

    Game resumed(fixture.folder());
    ASSERT_EQ(resumed.loadGame(path), kOk) << resumed.fileError();
    // Both the whole log and the latest month's events must compare equal after loading.
    EXPECT_EQ(resumed.eventLog().events(), game->eventLog().events());
    EXPECT_EQ(resumed.monthEvents(), game->monthEvents());
    EXPECT_FALSE(resumed.monthEvents().empty());

    // A file written before the events were kept: the same game, with none.
    std::string bytes;
    // Rebuilds the saved file with only its required sections, the form a file from before the
    // optional sections would take.
    ASSERT_EQ(readWholeFile(path, kGameFileMaxBytes, bytes), kOk);
    const std::span<const std::uint8_t> file(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                             bytes.size());
    std::vector<GameFileSection> sections;
    std::string reason;
    ASSERT_EQ(decodeGameFile(file, sections, reason), kOk);
    // Every known section was written. The loop below assumes the required ones come first and
    // drops the rest.
    ASSERT_EQ(sections.size(), kSectionTags.size());
    std::vector<std::vector<std::uint8_t>> older;
    for (std::size_t i = 0; i < kRequiredSectionCount; ++i) {
        older.emplace_back(sections[i].bytes.begin(), sections[i].bytes.end());
    }
    const std::vector<std::uint8_t> olderFile = encodeGameFile(older);
    const std::string olderPath = fixture.dir().file("older.vsv");
    ASSERT_EQ(writeFileAtomically(olderPath,
                                  std::string_view(reinterpret_cast<const char*>(olderFile.data()),
                                                   olderFile.size())),
              kOk);
    Game older9(fixture.folder());
    ASSERT_EQ(older9.loadGame(olderPath), kOk) << older9.fileError();
    EXPECT_TRUE(older9.eventLog().events().empty());
    // Nor the months' customers: unknown, not zero.
    ASSERT_FALSE(older9.player()->history().entries().empty());
    // A missing customer count reads as -1, while the saved game keeps a real count of zero or
    // more.
    EXPECT_EQ(older9.player()->history().entries().back().customers, -1);
    EXPECT_EQ(resumed.player()->history().entries().back().customers,
              game->player()->history().entries().back().customers);
    EXPECT_GE(game->player()->history().entries().back().customers, 0);
    // The calendar still resumes at the same date, so only the optional data is lost.
    EXPECT_EQ(older9.calendar()->dateCode(), game->calendar()->dateCode());
}

// A log of one event with a field changed by `edit`, read back against month 203.
struct BadLog {
    const char* name;
    // Takes the capture-less lambdas of the table below, which convert to a plain function
    // pointer.
    void (*edit)(MonthEvent&);
};

TEST(MonthEventsTest, DamagedLogsAreRefusedAndLeaveTheLogAsItWas) {
    // Each case breaks one field of an otherwise valid event. Loading against month 203 must then
    // refuse it.
    const BadLog cases[] = {
        {"date after the month being played", [](MonthEvent& e) { e.date = 204; }},
        {"month 13", [](MonthEvent& e) { e.date = 113; }},
        {"before the first month", [](MonthEvent& e) { e.date = 100; }},
        {"firm slot 4", [](MonthEvent& e) { e.firm = 4; }},
        {"unknown kind", [](MonthEvent& e) { e.kind = static_cast<MonthEventKind>(12); }},
        {"shop size 3", [](MonthEvent& e) { e.size = 3; }},
        {"rating 11", [](MonthEvent& e) { e.to = 11; }},
    };
    MonthEvent good;
    good.date = 203;
    good.firm = 2;
    good.kind = MonthEventKind::ShopOpened;
    good.shop = 1;
    good.x = 4;
    good.y = 5;
    // Each bad log is loaded into a log already holding good. After the refusal that one event
    // must remain untouched, so loadState may not clear or append before the whole input is
    // checked.
    for (const BadLog& c : cases) {
        SCOPED_TRACE(c.name);
        MonthEvent bad = good;
        c.edit(bad);
        EventLog written;
        written.record(bad);
        ByteWriter out;
        written.saveState(out);
        EventLog target;
        target.record(good);
        ByteReader in(out.bytes());
        EXPECT_EQ(target.loadState(in, 203), kRefused);
        ASSERT_EQ(target.events().size(), 1u);
        EXPECT_EQ(target.events()[0], good);
    }

    // Falling dates, and a count beyond the bytes present.
    EventLog falling;
    // later is dated 202, before good's 203, so writing good then later gives falling dates.
    MonthEvent later = good;
    later.date = 202;
    falling.record(good);
    ByteWriter out;
    // A hand-built stream: the count 2, then each event's bytes from a one-event save. The first
    // byte of each save is skipped, as it holds that save's own count of 1.
    out.varint(2);
    for (const MonthEvent& e : {good, later}) {
        EventLog one;
        one.record(e);
        ByteWriter single;
        one.saveState(single);
        out.raw(std::span(single.bytes()).subspan(1));
    }
    EventLog target;
    ByteReader fallingIn(out.bytes());
    EXPECT_EQ(target.loadState(fallingIn, 203), kRefused);
    ByteWriter claim;
    // A count of 1,000,000 with no event bytes behind it must be refused.
    claim.varint(1'000'000);
    ByteReader claimIn(claim.bytes());
    EXPECT_EQ(target.loadState(claimIn, 203), kRefused);

    // Round trip.
    ByteWriter whole;
    // falling holds only good, so its own save loads back equal and replaces the log target held.
    falling.saveState(whole);
    ByteReader wholeIn(whole.bytes());
    ASSERT_EQ(target.loadState(wholeIn, 203), kOk);
    EXPECT_EQ(target.events(), falling.events());
}

}  // namespace
}  // namespace vellmora
