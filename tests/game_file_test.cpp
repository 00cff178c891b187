// The game file: a game saved and resumed plays on exactly like the game never saved, and every
// refused file leaves the running game as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/byte_stream.h"
#include "data/clock.h"
#include "data/result_codes.h"
#include "game/calendar.h"
#include "game/data_tables.h"
#include "game/finance.h"
#include "game/firm.h"
#include "game/firm_history.h"
#include "game/game.h"
#include "game/game_file.h"
#include "game/money_convert.h"
#include "game/monthly_report.h"
#include "game/random.h"
#include "game/town_map.h"
#include "support/game_fixture.h"
#include "support/temp_dir.h"
#include "tools/sim/greedy_player.h"

namespace vellmora {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// A fixed clock time in seconds; each session adds its seed, so every seed starts from its own
// clock value.
constexpr std::int64_t kClockSeconds = 1'700'000'000;

std::string programDir() {
    // An unset variable gives an empty folder, and the round-trip tests then skip rather than
    // fail.
    const char* dir = std::getenv("VELLMORA_PROGRAM_DIR");
    return dir == nullptr ? std::string() : std::string(dir);
}

// The shipped data copied into a private folder, so that wins write their score files there.
class ShippedData {
public:
    ShippedData() {
        const fs::path from(programDir());
        std::error_code error;
        // Any copy error leaves ready_ false, so a test that needs the data skips instead of
        // running on a partial copy.
        for (const char* part : {"zdt", "map", "acc.dat"}) {
            fs::copy(from / part, dir_.path() / part, fs::copy_options::recursive, error);
            if (error) {
                return;
            }
        }
        ready_ = true;
    }
    bool ready() const { return ready_; }
    // With a trailing slash, the form in which every Game in these tests is given its folder.
    std::string folder() const { return dir_.path().string() + "/"; }
    std::string map(const std::string& town) const { return dir_.file("map/" + town + ".zmf"); }
    const TempDir& dir() const { return dir_; }

private:
    TempDir dir_;
    bool ready_ = false;
};

// One game with the simulator's player strategy. The greedy player's planner reseeds the shared
// generator when it is made; a resumed game keeps the saved sequence instead.
class Session {
public:
    // Members start in declaration order, so the fixed clock is installed before the game is built
    // and stays in use until after the game is destroyed.
    Session(const std::string& folder, std::int64_t seed)
        : clock_(kClockSeconds + seed, dateTimeOf(kClockSeconds + seed, TimeZone::Utc)),
          useClock_(clock_),
          game_(folder) {}

    bool start(const std::string& mapPath, bool greedy) {
        NewGameSetup setup;
        setup.mapPath = mapPath;
        setup.playerName = "player";
        setup.companyName = "company";
        if (game_.newGame(setup) != kOk) {
            return false;
        }
        if (greedy) {
            player_ = std::make_unique<sim::GreedyPlayer>(game_);
        }
        return true;
    }

    int resume(const std::string& path, bool greedy) {
        const int result = game_.loadGame(path);
        if (result == kOk && greedy) {
            // The generator state just loaded from the file is kept while the greedy player is
            // made and then put back, so the planner's reseeding cannot change the resumed
            // sequence.
            const std::uint32_t random = rng::state();
            player_ = std::make_unique<sim::GreedyPlayer>(game_);
            rng::setState(random);
        }
        return result;
    }

    // Plays up to `months` months; answers one line per month with the flags and each firm's
    // cash, shops and customers.
    std::string play(int months) {
        std::string transcript;
        // Stops early once the game is finished, so a game that ends sooner gives a shorter
        // transcript.
        for (int month = 0; month < months && !game_.finished(); ++month) {
            if (player_ != nullptr) {
                player_->play();
            }
            // A line reads as the turn's flags as a number, then for each slot
            // cash/shops/customers, such as " 4800/1/12".
            transcript += std::to_string(game_.endTurn());
            for (int slot = 0; slot < kFirmSlots; ++slot) {
                const Firm* firm = game_.firm(slot);
                transcript += " " + std::to_string(firm->cash()) + "/" +
                              std::to_string(firm->shopCount()) + "/" +
                              std::to_string(firm->customers());
            }
            transcript += "\n";
        }
        return transcript;
    }

    Game& game() { return game_; }

    // Every firm's month-end history, slot by slot.
    std::vector<std::vector<FirmHistoryEntry>> histories() const {
        std::vector<std::vector<FirmHistoryEntry>> all;
        for (int slot = 0; slot < kFirmSlots; ++slot) {
            all.push_back(game_.firm(slot)->history().entries());
        }
        return all;
    }

private:
    FixedClock clock_;
    ScopedClock useClock_;
    Game game_;
    std::unique_ptr<sim::GreedyPlayer> player_;
};

struct RoundTrip {
    const char* town;
    bool greedy;
    std::int64_t seed;
};

class GameFileRoundTripTest : public ::testing::TestWithParam<RoundTrip> {};

// Saved at month 13, the game and its resumed copy play 60 more months: the same months, and at
// the end the same books, market, month-end history and generator (their game files are byte
// for byte the same).
TEST_P(GameFileRoundTripTest, ResumedGamePlaysOnExactlyLikeTheOriginal) {
    const RoundTrip& trip = GetParam();
    ShippedData data;
    if (!data.ready() || !fs::exists(data.map(trip.town))) {
        GTEST_SKIP() << "the program folder has no data (" << programDir() << ")";
    }
    const std::string saved = data.dir().file("month13.sav");
    std::string original;
    std::vector<std::vector<FirmHistoryEntry>> savedHistories;
    std::vector<std::vector<FirmHistoryEntry>> originalHistories;
    {
        Session session(data.folder(), trip.seed);
        ASSERT_TRUE(session.start(data.map(trip.town), trip.greedy));
        (void)session.play(13);
        // A game already over at month 13 would leave nothing to compare.
        ASSERT_FALSE(session.game().finished()) << "pick a seed that plays past month 13";
        ASSERT_EQ(session.game().saveGame(saved), kOk) << session.game().fileError();
        savedHistories = session.histories();
        original = session.play(60);
        originalHistories = session.histories();
        ASSERT_EQ(session.game().saveGame(data.dir().file("end-a.sav")), kOk);
    }
    // Thirteen month ends give the player thirteen history entries, one per month.
    ASSERT_EQ(savedHistories[0].size(), 13u);
    // The resumed session's clock is 1000 seconds off; identical transcripts then show that
    // nothing after the load read the clock.
    Session resumed(data.folder(), trip.seed + 1000);  // another clock: nothing may read it
    ASSERT_EQ(resumed.resume(saved, trip.greedy), kOk) << resumed.game().fileError();
    EXPECT_EQ(resumed.game().calendar()->monthsPlayed(), 13);
    EXPECT_TRUE(resumed.histories() == savedHistories) << "the month-end history changed";
    EXPECT_EQ(resumed.play(60), original);
    EXPECT_TRUE(resumed.histories() == originalHistories)
        << "the month-end history differs after 60 months";
    ASSERT_EQ(resumed.game().saveGame(data.dir().file("end-b.sav")), kOk);
    // Equal final files mean every saved part of the state matches, beyond what the transcript
    // shows.
    EXPECT_TRUE(TempDir::readFile(data.dir().file("end-a.sav")) ==
                TempDir::readFile(data.dir().file("end-b.sav")))
        << "the books, market or generator differ after 60 months";
}

INSTANTIATE_TEST_SUITE_P(
    ShippedTowns, GameFileRoundTripTest,
    ::testing::Values(RoundTrip{"hinode", false, 1}, RoundTrip{"hinode", true, 2},
                      RoundTrip{"ekimae", false, 3}, RoundTrip{"ekimae", true, 4},
                      RoundTrip{"kawabe", false, 5}, RoundTrip{"kawabe", true, 6},
                      RoundTrip{"oomachi", false, 7}, RoundTrip{"oomachi", true, 9}),
    [](const ::testing::TestParamInfo<RoundTrip>& info) {
        return std::string(info.param.town) + (info.param.greedy ? "Greedy" : "Passive");
    });

// A small running game on the fixture's data, and a file saved from it.
class GameFileTest : public ::testing::Test {
protected:
    // Builds a size-1 shop at (2, 2), takes a loan, plays 14 months and saves; bytes_ keeps that
    // file for the tests to compare against or damage.
    void SetUp() override {
        NewGameSetup setup;
        setup.mapPath = fixture_.mapPath();
        setup.playerName = "player";
        setup.companyName = "company";
        ASSERT_EQ(game_.newGame(setup), kOk);
        ASSERT_GE(game_.buildShop(2, 2, 1), 0);
        ASSERT_GE(game_.borrow(), 0);
        for (int month = 0; month < 14; ++month) {
            (void)game_.endTurn();
        }
        saved_ = fixture_.dir().file("game.sav");
        ASSERT_EQ(game_.saveGame(saved_), kOk) << game_.fileError();
        bytes_ = fileBytes(saved_);
    }

    static std::vector<std::uint8_t> fileBytes(const std::string& path) {
        const std::string text = TempDir::readFile(path);
        return std::vector<std::uint8_t>(text.begin(), text.end());
    }

    std::string write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        return fixture_.dir().write(
            name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }

    // The running game as a file: what a refused load must leave unchanged.
    std::vector<std::uint8_t> snapshot() {
        // The same path is overwritten on each call; only the returned bytes matter.
        const std::string path = fixture_.dir().file("snapshot.sav");
        EXPECT_EQ(game_.saveGame(path), kOk);
        return fileBytes(path);
    }

    test::GameFixture fixture_;
    FixedClock clock_{kClockSeconds, dateTimeOf(kClockSeconds, TimeZone::Utc)};
    ScopedClock useClock_{clock_};
    Game game_{fixture_.folder()};
    std::string saved_;
    std::vector<std::uint8_t> bytes_;
};

TEST_F(GameFileTest, LoadedGameHasTheSavedStateAndSavesTheSameFile) {
    Game other(fixture_.folder());
    ASSERT_EQ(other.loadGame(saved_), kOk) << other.fileError();
    EXPECT_TRUE(other.running());
    EXPECT_FALSE(other.finished());
    EXPECT_EQ(other.mapName(), "town");
    EXPECT_EQ(other.calendar()->monthsPlayed(), 14);
    EXPECT_EQ(other.player()->name(), "company");
    EXPECT_EQ(other.player()->cash(), game_.player()->cash());
    EXPECT_EQ(other.player()->finance().loans().loanCount(), 1);
    EXPECT_EQ(other.player()->shopCount(), 1);
    EXPECT_EQ(other.player()->finance().ledger().closings().size(), 1u);
    // Fourteen month ends, fourteen history entries.
    EXPECT_EQ(other.player()->history().count(), 14);
    for (int slot = 0; slot < kFirmSlots; ++slot) {
        EXPECT_TRUE(other.firm(slot)->history().entries() == game_.firm(slot)->history().entries())
            << "slot " << slot;
    }
    EXPECT_EQ(other.fileError(), "");
    const std::string again = fixture_.dir().file("again.sav");
    ASSERT_EQ(other.saveGame(again), kOk);
    // A loaded game saving the same bytes shows the load restored everything the save writes.
    EXPECT_EQ(fileBytes(again), bytes_);

    // The same file's bytes in memory load to the same game.
    Game fromMemory(fixture_.folder());
    ASSERT_EQ(fromMemory.loadGameBytes(bytes_), kOk) << fromMemory.fileError();
    const std::string third = fixture_.dir().file("third.sav");
    ASSERT_EQ(fromMemory.saveGame(third), kOk);
    EXPECT_EQ(fileBytes(third), bytes_);
}

// Each case gives the code and the fileError text the load must answer for the damaged file.
struct Refusal {
    const char* name;
    int code;
    const char* reason;
    // Changes the saved bytes into the refused file.
    void (*damage)(std::vector<std::uint8_t>& bytes);
};

// Reads four bytes, lowest first: 0x10 0x00 0x00 0x00 gives 16.
std::uint32_t le32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value |= static_cast<std::uint32_t>(bytes[at + i]) << (8 * i);
    }
    return value;
}

// The inverse of le32: 16 is written as 0x10 0x00 0x00 0x00.
void putLe32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

// Where the first byte of a section's contents lies.
std::size_t sectionAt(const std::vector<std::uint8_t>& bytes, std::size_t section) {
    // Sections follow the file head one after another; with a single section of length L before
    // it, section 1's contents start at head + section head + L + section head.
    std::size_t at = kGameFileHeadBytes;
    for (std::size_t i = 0; i < section; ++i) {
        // The length sits 4 bytes into each section head; skipping the head and the contents
        // reaches the next section.
        at += kGameFileSectionHeadBytes + le32(bytes, at + 4);
    }
    return at + kGameFileSectionHeadBytes;
}

TEST_F(GameFileTest, RefusedFilesNameTheReasonAndChangeNothing) {
    // The cases that damage the frame or a section's contents call sealGameFile afterwards, so the
    // checksum matches and the named deeper check is the one that refuses.
    const std::vector<Refusal> refusals = {
        {"empty file", kGameFileForeign, "not a game file", [](auto& b) { b.clear(); }},
        {"another format", kGameFileForeign, "not a game file", [](auto& b) { b[0] = 'Q'; }},
        {"version 2", kGameFileVersionUnknown, "unknown game file version 2",
         [](auto& b) { putLe32(b, 16, 2); }},
        {"cut short", kGameFileDamaged, "the file is truncated",
         [](auto& b) { b.resize(b.size() / 2); }},
        {"cut after the header", kGameFileDamaged, "the file is truncated",
         [](auto& b) { b.resize(20); }},
        {"bytes appended", kGameFileDamaged, "the file has bytes after its end",
         [](auto& b) { b.push_back(0); }},
        {"one bit flipped", kGameFileDamaged, "the file is damaged (checksum mismatch)",
         [](auto& b) { b[b.size() / 2] ^= 0x10; }},
        {"a section missing", kGameFileDamaged, "the file has 8 sections instead of 9",
         [](auto& b) {
             // The section count sits at offset 24, as the version sits at offset 16 above.
             putLe32(b, 24, 8);
             sealGameFile(b);
         }},
        {"a section longer than the file", kGameFileDamaged,
         "section 'data' runs past the end of the file",
         [](auto& b) {
             // The first section's length becomes nearly 2^32, longer than the whole file.
             putLe32(b, kGameFileHeadBytes + 4, 0xFFFFFFF0u);
             sealGameFile(b);
         }},
        {"a game without a map", kGameFileDamaged, "section 'game' is damaged",
         [](auto& b) {
             // The section ends with the map's name, "town" after its length.
             const std::size_t start = sectionAt(b, 1);
             const std::uint32_t length = le32(b, start - 4);
             const std::size_t end = start + length;
             ASSERT_EQ(std::string(b.begin() + static_cast<std::ptrdiff_t>(end - 4),
                                   b.begin() + static_cast<std::ptrdiff_t>(end)),
                       "town");
             b.erase(b.begin() + static_cast<std::ptrdiff_t>(end - 4),
                     b.begin() + static_cast<std::ptrdiff_t>(end));
             // After the erase this byte is the name's length, one byte before where "town" stood;
             // 0 leaves an empty name, and the section's length shrinks by the 4 bytes removed.
             b[end - 5] = 0;
             putLe32(b, start - 4, length - 4);
             sealGameFile(b);
         }},
        {"town wider than its tiles", kGameFileDamaged, "section 'town' is damaged",
         [](auto& b) {
             // The width (10, coded 20) is the section's first value: 63 columns, 10 x 8 tiles.
             b[sectionAt(b, 2)] = 126;
             sealGameFile(b);
         }},
        {"market grid value out of range", kGameFileDamaged, "section 'mrkt' is damaged",
         [](auto& b) {
             // Slot count, present flag, distance count, first distance (-1 is coded 1).
             const std::size_t at = sectionAt(b, 3) + 3;
             b[at] = 0x7F;  // distance -64
             sealGameFile(b);
         }},
        {"player firm in another slot", kGameFileDamaged, "section 'frm0' is damaged",
         [](auto& b) {
             // With the same coding as the width above, 2 decodes to 1, while section frm0 must
             // hold the player in slot 0.
             b[sectionAt(b, 4)] = 2;  // index 1
             sealGameFile(b);
         }},
    };
    // Taken once; every refused load must leave the game saving exactly these bytes.
    const std::vector<std::uint8_t> before = snapshot();
    for (const Refusal& refusal : refusals) {
        std::vector<std::uint8_t> bytes = bytes_;
        refusal.damage(bytes);
        const std::string path = write("damaged.sav", bytes);
        // The generator state is kept so the check after the load shows a refused file neither
        // drew from nor reseeded it.
        const std::uint32_t random = rng::state();
        EXPECT_EQ(game_.loadGame(path), refusal.code) << refusal.name;
        EXPECT_EQ(game_.fileError(), refusal.reason) << refusal.name;
        EXPECT_EQ(rng::state(), random) << refusal.name;
        EXPECT_EQ(snapshot(), before) << refusal.name;
    }
}

// A month-end history written as given: the count, then each entry.
struct HistoryClaim {
    const char* name;
    std::uint64_t count;
    std::vector<FirmHistoryEntry> entries;
};

// The player's history closes section frm0: swaps it for the claim's, in a resealed file.
std::vector<std::uint8_t> withPlayerHistory(const std::vector<std::uint8_t>& file,
                                            const FirmHistory& saved, const HistoryClaim& claim) {
    // Saving the loaded history again gives exactly the bytes that close section frm0, which are
    // then found and replaced.
    ByteWriter old;
    saved.saveState(old);
    ByteWriter replacement;
    // The count as a varint, then each entry's five fields in order: date, shops, cash, sales,
    // result.
    replacement.varint(claim.count);
    for (const FirmHistoryEntry& entry : claim.entries) {
        replacement.integer(entry.date);
        replacement.integer(entry.shops);
        replacement.integer(entry.cash);
        replacement.integer(entry.sales);
        replacement.integer(entry.result);
    }
    std::vector<std::uint8_t> bytes = file;
    const std::size_t start = sectionAt(bytes, 4);
    const std::size_t end = start + le32(bytes, start - 4);
    // The saved history's bytes start here and run to the section's end.
    const std::size_t tail = end - old.size();
    EXPECT_TRUE(std::equal(old.bytes().begin(), old.bytes().end(),
                           bytes.begin() + static_cast<std::ptrdiff_t>(tail)));
    bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(tail),
                bytes.begin() + static_cast<std::ptrdiff_t>(end));
    bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(tail), replacement.bytes().begin(),
                 replacement.bytes().end());
    // The section's length becomes its old length minus the old history plus the new one.
    putLe32(bytes, start - 4,
            static_cast<std::uint32_t>(end - start - old.size() + replacement.size()));
    sealGameFile(bytes);
    // Without the optional sections after it: their customers would no longer match the
    // rewritten history, which is not what this file is about.
    std::vector<GameFileSection> sections;
    std::string reason;
    EXPECT_EQ(decodeGameFile(bytes, sections, reason), kOk) << reason;
    std::vector<std::vector<std::uint8_t>> required;
    // Keeps the first kRequiredSectionCount sections and encodes them as a new file.
    for (std::size_t i = 0; i < kRequiredSectionCount && i < sections.size(); ++i) {
        required.emplace_back(sections[i].bytes.begin(), sections[i].bytes.end());
    }
    return encodeGameFile(required);
}

TEST_F(GameFileTest, HistoryBeyondTheSavedMonthOrOutOfRangeIsRefused) {
    // Saved after 14 months: the history holds 101 to 112, 201 and 202; 203 is being played.
    const FirmHistory& saved = game_.player()->history();
    // A valid first entry: month 101, one shop, 5000 cash, 100 sales and a result of -20.
    const FirmHistoryEntry first{101, 1, 5000, 100, -20};
    auto entry = [&first](std::int32_t date) {
        FirmHistoryEntry e = first;
        e.date = date;
        return e;
    };
    auto with = [&first](auto change) {
        FirmHistoryEntry e = first;
        change(e);
        return e;
    };
    // Each claim breaks one rule: the count must match the entries, dates must rise strictly and
    // lie before the month being played, months run 1 to 12, and shops, cash, sales and result
    // must stay within their limits.
    const std::vector<HistoryClaim> refused = {
        {"2^40 entries, one present", std::uint64_t{1} << 40, {first}},
        {"two entries claimed, one present", 2, {first}},
        {"a month repeated", 2, {first, entry(101)}},
        {"months out of order", 2, {entry(102), first}},
        {"the month being played", 1, {entry(203)}},
        {"a month after it", 1, {entry(301)}},
        {"month 13", 1, {entry(113)}},
        {"month 0", 1, {entry(200)}},
        {"negative shops", 1, {with([](auto& e) { e.shops = -1; })}},
        {"more shops than slots", 1, {with([](auto& e) { e.shops = kFirmShopSlots + 1; })}},
        {"cash beyond the money limit", 1, {with([](auto& e) { e.cash = kMoneyLimit + 1; })}},
        {"sales beyond the report limit", 1, {with([](auto& e) { e.sales = kReportLimit + 1; })}},
        {"result below the report limit", 1, {with([](auto& e) { e.result = -kReportLimit - 1; })}},
    };
    const std::vector<std::uint8_t> before = snapshot();
    for (const HistoryClaim& claim : refused) {
        const std::string path = write("history.sav", withPlayerHistory(bytes_, saved, claim));
        EXPECT_EQ(game_.loadGame(path), kGameFileDamaged) << claim.name;
        EXPECT_EQ(game_.fileError(), "section 'frm0' is damaged") << claim.name;
        EXPECT_EQ(snapshot(), before) << claim.name;
    }

    // The same rewriting with figures in range loads them as written.
    const HistoryClaim accepted{"widest figures",
                                2,
                                {with([](auto& e) {
                                     e.shops = kFirmShopSlots;
                                     e.cash = -kMoneyLimit;
                                     e.sales = kReportLimit;
                                     e.result = -kReportLimit;
                                 }),
                                 entry(202)}};
    const std::string path = write("history.sav", withPlayerHistory(bytes_, saved, accepted));
    ASSERT_EQ(game_.loadGame(path), kOk) << game_.fileError();
    EXPECT_TRUE(game_.player()->history().entries() == accepted.entries);
}

TEST_F(GameFileTest, ChangedOrMissingDataFileIsNamed) {
    const std::vector<std::uint8_t> before = snapshot();
    // The base list and the account data are checked before the tables are read, the others
    // by the stamps the tables took.
    for (const char* name : {"zdt/base.zdt", "acc.dat", "zdt/rate.txt", "zdt/ai.txt"}) {
        SCOPED_TRACE(name);
        const std::string path = fixture_.dir().file(name);
        const std::string original = TempDir::readFile(path);
        // Appending a line end changes the file's contents, so its stamp no longer matches the
        // saved one.
        fixture_.dir().write(name, original + "\r\n");
        EXPECT_EQ(game_.loadGame(saved_), kGameFileDataChanged);
        EXPECT_EQ(game_.fileError(), std::string("data file changed since the save: ") + name);
        fs::remove(path);
        EXPECT_EQ(game_.loadGame(saved_), kGameFileDataChanged);
        EXPECT_EQ(game_.fileError(), std::string("data file missing: ") + name);
        // Each file is restored before the next one is tried, so only one file is wrong at a time.
        fixture_.dir().write(name, original);
        EXPECT_EQ(snapshot(), before);
    }
    // With every file restored the same save loads again.
    EXPECT_EQ(game_.loadGame(saved_), kOk) << game_.fileError();
}

TEST_F(GameFileTest, MissingFileAndFailedWriteAreReported) {
    EXPECT_EQ(game_.loadGame(fixture_.dir().file("nothing.sav")), kMissingFile);
    EXPECT_EQ(game_.fileError(), "the file cannot be opened");
    // A path inside a file cannot be created, so the write fails and the earlier file is left
    // whole.
    EXPECT_EQ(game_.saveGame(fixture_.dir().file("game.sav/inside")), kGameFileWriteFailed);
    EXPECT_EQ(game_.fileError(), "the file cannot be written");
    EXPECT_EQ(fileBytes(saved_), bytes_);  // the earlier file is whole

    Game idle(fixture_.folder());
    EXPECT_EQ(idle.saveGame(fixture_.dir().file("idle.sav")), kRefused);
    EXPECT_EQ(idle.fileError(), "no game is running");
    EXPECT_FALSE(fs::exists(fixture_.dir().file("idle.sav")));

    // The game without a map that exists before the first one is no game to keep.
    Game withoutMap(fixture_.folder());
    // An empty setup starts a running game with no map; it is not in progress, and saving it is
    // refused without creating a file.
    ASSERT_EQ(withoutMap.newGame(NewGameSetup{}), kOk);
    EXPECT_TRUE(withoutMap.running());
    EXPECT_FALSE(withoutMap.inProgress());
    EXPECT_EQ(withoutMap.saveGame(fixture_.dir().file("no-map.sav")), kRefused);
    EXPECT_FALSE(fs::exists(fixture_.dir().file("no-map.sav")));
    EXPECT_TRUE(game_.inProgress());
}

TEST_F(GameFileTest, GameFileFoundItsDataAfterTheFolderMoved) {
    TempDir moved;
    // The copy holds game.sav and the data; loading it from the new folder takes the data paths
    // from the new folder, not from where it was saved.
    fs::copy(fixture_.dir().path(), moved.path(), fs::copy_options::recursive);
    Game other(moved.path().string() + "/");
    ASSERT_EQ(other.loadGame(moved.file("game.sav")), kOk) << other.fileError();
    EXPECT_EQ(other.dataFiles()[0].path, moved.file("zdt/base.zdt"));
}

TEST_F(GameFileTest, UncheckedDecodingFramesAFileWhoseChecksumIsWrong) {
    std::vector<std::uint8_t> bytes = bytes_;
    // Checked decoding fails on the checksum and leaves sections empty, while unchecked decoding
    // still frames every section.
    bytes[bytes.size() - 1] ^= 0x01;  // the checksum itself
    std::vector<GameFileSection> sections;
    std::string reason;
    EXPECT_EQ(decodeGameFile(bytes, sections, reason), kGameFileDamaged);
    EXPECT_TRUE(sections.empty());
    ASSERT_EQ(decodeGameFileUnchecked(bytes, sections, reason), kOk) << reason;
    EXPECT_EQ(sections.size(), kSectionTags.size());
    // Everything but the checksum is still tested.
    bytes.push_back(0);
    EXPECT_EQ(decodeGameFileUnchecked(bytes, sections, reason), kGameFileDamaged);
    EXPECT_EQ(reason, "the file has bytes after its end");
}

// Tables read once and lent to every game: the games play exactly as with their own, and a file
// that changed in between is read again, in a new game as in the data check of a load.
class SharedTablesTest : public GameFileTest {
protected:
    void SetUp() override {
        GameFileTest::SetUp();
        // The tables are read once, from the fixture's base list and account data.
        ASSERT_EQ(shared_.load(fixture_.folder(), fixture_.dir().file("zdt/base.zdt"),
                               fixture_.dir().file("acc.dat")),
                  kOk);
    }

    // The saved game loaded, played three months and saved again.
    std::vector<std::uint8_t> playedOn(const DataTables* tables) {
        Game game(fixture_.folder());
        // nullptr makes the game read its own tables.
        game.shareTables(tables);
        EXPECT_EQ(game.loadGame(saved_), kOk) << game.fileError();
        if (tables != nullptr) {
            // The map uses the shared buildings table itself, not a copy.
            EXPECT_EQ(&game.map()->buildings(), &tables->buildings());
        }
        for (int month = 0; month < 3; ++month) {
            (void)game.endTurn();
        }
        const std::string path = fixture_.dir().file("played.sav");
        EXPECT_EQ(game.saveGame(path), kOk) << game.fileError();
        return fileBytes(path);
    }

    DataTables shared_;
};

TEST_F(SharedTablesTest, LoadedGamePlaysAsWithItsOwnTables) {
    const std::vector<std::uint8_t> own = playedOn(nullptr);
    // Run twice to show the first game did not change the shared tables for the second.
    EXPECT_EQ(playedOn(&shared_), own);
    EXPECT_EQ(playedOn(&shared_), own);
}

TEST_F(SharedTablesTest, ChangedFileIsReadAgain) {
    const std::string buildings = fixture_.dir().file("zdt/bld.txt");
    const std::string original = TempDir::readFile(buildings);
    // bld.txt changes after the shared tables were read; the load still compares its stamp and
    // refuses.
    fixture_.dir().write("zdt/bld.txt", original + "\r\n");
    Game game(fixture_.folder());
    game.shareTables(&shared_);
    EXPECT_EQ(game.loadGame(saved_), kGameFileDataChanged);
    EXPECT_EQ(game.fileError(), "data file changed since the save: zdt/bld.txt");

    // Without ground, a new game's town is not made from the shared table.
    std::string withoutGround = original;
    // Replaces the first five characters of the ground line, so the file no longer has the entry
    // test::kGround finds.
    withoutGround.replace(withoutGround.find("10000,ground"), 5, "10009");
    fixture_.dir().write("zdt/bld.txt", withoutGround);
    NewGameSetup setup;
    // The new game reads the changed buildings file itself, while the unchanged rate table still
    // carries the shared stamp.
    ASSERT_EQ(game.newGame(setup), kOk);
    EXPECT_NE(&game.map()->buildings(), &shared_.buildings());
    EXPECT_EQ(game.map()->buildings().find(test::kGround), nullptr);
    ASSERT_NE(shared_.buildings().find(test::kGround), nullptr);
    EXPECT_EQ(game.dataFiles()[DataTables::kBuildings].crc, stampDataFile(buildings).crc);
    EXPECT_EQ(game.dataFiles()[DataTables::kRate].crc, shared_.stamps()[DataTables::kRate].crc);
}

TEST_F(SharedTablesTest, BaseListNamingOtherFilesIsReadAgain) {
    const std::string list = fixture_.dir().file("zdt/base.zdt");
    std::string names = TempDir::readFile(list);
    // The base list now names bl2.txt, a copy with the same contents; the new game follows the
    // list, while the rate table keeps the shared path.
    names.replace(names.find("bld.txt"), 7, "bl2.txt");
    fixture_.dir().write("zdt/base.zdt", names);
    fixture_.dir().write("zdt/bl2.txt", TempDir::readFile(fixture_.dir().file("zdt/bld.txt")));
    Game game(fixture_.folder());
    game.shareTables(&shared_);
    ASSERT_EQ(game.newGame(NewGameSetup{}), kOk);
    EXPECT_EQ(game.dataFiles()[DataTables::kBuildings].path, fixture_.dir().file("zdt/bl2.txt"));
    EXPECT_EQ(game.dataFiles()[DataTables::kRate].path, shared_.stamps()[DataTables::kRate].path);
}

}  // namespace
}  // namespace vellmora
