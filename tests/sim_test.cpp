// The headless simulator as a program: options, repeatable output, victory files and errors.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "data/result_codes.h"
#include "data/score_book.h"
#include "data/score_record.h"
#include "data/version.h"
#include "support/game_fixture.h"
#include "support/sim_output.h"
#include "support/temp_dir.h"

namespace vellmora {
namespace {

using test::GameFixture;
using test::GameFixtureOptions;
using test::TempDir;
using test::withoutTimings;

// What one simulator run left behind. exitCode stays -1 when the process did not exit normally.
struct RunResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Empty when VELLMORA_PROGRAM_DIR is unset, in which case SetUp finds no program and every test is
// skipped.
std::string simPath() {
    const char* folder = std::getenv("VELLMORA_PROGRAM_DIR");
    return folder == nullptr ? std::string() : std::string(folder) + "/vellmora-sim";
}

// Runs the simulator through the shell with stdout and stderr sent to files in a scratch folder.
// Those files are read before the folder goes away at return. The arguments are pasted in
// unquoted, so callers wrap paths in single quotes themselves.
RunResult runSim(const std::string& arguments) {
    TempDir scratch;
    const std::string command = "'" + simPath() + "' " + arguments + " >'" + scratch.file("out") +
                                "' 2>'" + scratch.file("err") + "'";
    RunResult result;
    const int status = std::system(command.c_str());
    // A run ended by a signal has no exit status and is reported as -1.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = scratch.read("out");
    result.err = scratch.read("err");
    return result;
}

// Splits on newlines; a final newline yields no trailing empty line, so "a\nb\n" gives two lines.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        out.push_back(line);
    }
    return out;
}

class SimTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(simPath())) {
            GTEST_SKIP() << "vellmora-sim is not built";
        }
    }
};

TEST_F(SimTest, SameSeedGivesTheSameOutput) {
    GameFixtureOptions options;
    // Odds of 0.05 for every poisoning entry make the run depend on random draws, which the same
    // seed must reproduce.
    options.poisoning = {0.05, 0.05, 0.05, 0.05, 0.05};
    GameFixture fixture(options);
    const std::string args =
        "--data '" + fixture.folder() + "' --map town --seed 77 --months 30 --games 2";
    const RunResult first = runSim(args);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const RunResult second = runSim(args);
    // withoutTimings removes the run-time figures, which differ between any two runs.
    EXPECT_EQ(withoutTimings(first.out), withoutTimings(second.out));

    const std::vector<std::string> out = lines(first.out);
    ASSERT_GE(out.size(), 3u);
    // Yearly lines, then each game's JSON line in seed order, then the summary.
    EXPECT_EQ(out[0].rfind("date=201 firm0[", 0), 0u) << out[0];
    std::vector<std::string> json;
    for (const std::string& line : out) {
        if (line.rfind("{", 0) == 0) {
            json.push_back(line);
        }
    }
    // One JSON line per game plus the closing summary.
    ASSERT_EQ(json.size(), 3u);
    EXPECT_NE(json[0].find("\"seed\": 77,"), std::string::npos) << json[0];
    EXPECT_EQ(out.back(), json[2]);
    EXPECT_EQ(json[2].rfind("{\"games\": 2, ", 0), 0u) << json[2];
    // The second game runs on the next seed after the one given.
    const bool secondGameSeed = json[1].find("\"seed\": 78,") != std::string::npos;
    EXPECT_TRUE(secondGameSeed);
}

TEST_F(SimTest, VictoryEndsTheGameAndWritesNoScoreFileUnlessAsked) {
    GameFixtureOptions options;
    options.capital[2] = 0;  // computer companies cannot build and leave after one month
    GameFixture fixture(options);
    // The passive player lets the game end by the rivals leaving, which is the only way a win can
    // come here.
    const std::string args =
        "--data '" + fixture.folder() + "' --map town --seed 1 --competitors 2 --player passive";
    const RunResult run = runSim(args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> out = lines(run.out);
    ASSERT_EQ(out.size(), 1u);
    const std::string& json = out[0];
    // The game is won and ends after a single month.
    EXPECT_NE(json.find("\"outcome\": \"victory\", \"end_date\": 102"), std::string::npos) << json;
    EXPECT_NE(json.find("\"months_played\": 1,"), std::string::npos) << json;
    // Slot 3 is reported as withdrawn with a null date, while the rivals that left carry the date
    // 101.
    EXPECT_NE(json.find("{\"slot\": 3, \"cash\": 0, \"shops\": 0, \"withdrawn\": true, "
                        "\"withdrawn_date\": null}"),
              std::string::npos)
        << json;
    EXPECT_NE(json.find("\"withdrawn\": true, \"withdrawn_date\": 101}"), std::string::npos);
    // Without --scores no score file appears in the data folder.
    EXPECT_FALSE(std::filesystem::exists(fixture.dir().file("zrf")));

    // With --scores the win goes into that folder, dated by the simulator's fixed clock
    // (seed 1: one second after midnight, 1 January 1970).
    TempDir scores;
    const RunResult kept = runSim(args + " --scores '" + scores.file("wins") + "'");
    ASSERT_EQ(kept.exitCode, 0) << kept.err;
    EXPECT_TRUE(kept.err.empty()) << kept.err;
    // Asking for scores changes nothing on stdout.
    EXPECT_EQ(withoutTimings(kept.out), withoutTimings(run.out));
    EXPECT_FALSE(std::filesystem::exists(fixture.dir().file("zrf")));
    ScoreBook book;
    book.configure(scores.file("wins"));
    ASSERT_EQ(book.openList("town"), kOk);
    const ScoreRecord* record = book.findList("town")->record(0, 2);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->realDate(), 700101);
    EXPECT_EQ(record->realTime(), 0);
    EXPECT_EQ(record->gameDate(), 10200);
    EXPECT_EQ(record->competitors(), 2);
}

TEST_F(SimTest, ScoreFileThatCannotBeReadIsReportedOnStandardError) {
    GameFixtureOptions options;
    options.capital[2] = 0;
    GameFixture fixture(options);
    TempDir scores;
    // A folder put where the score file belongs makes that file unreadable.
    std::filesystem::create_directories(scores.file("town.zrf"));  // in the way of the file
    const RunResult run = runSim("--data '" + fixture.folder() +
                                 "' --map town --seed 1 --competitors 2 --player passive" +
                                 " --scores '" + scores.path().string() + "'");
    // An unreadable score file still gives exit code 0 and the victory line. The only sign of it
    // is one stderr line naming the path, and the folder is left in place.
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("\"outcome\": \"victory\""), std::string::npos) << run.out;
    const std::vector<std::string> err = lines(run.err);
    ASSERT_EQ(err.size(), 1u) << run.err;
    EXPECT_NE(err[0].find(scores.file("town.zrf")), std::string::npos) << err[0];
    EXPECT_NE(err[0].find("cannot be read"), std::string::npos) << err[0];
    EXPECT_TRUE(std::filesystem::is_directory(scores.file("town.zrf")));
}

// The JSON line without the figure that counts only the run's own months.
std::string withoutRunFigures(std::string json) {
    const std::string key = "\"months_played\": ";
    const std::size_t at = json.find(key);
    if (at != std::string::npos) {
        json.erase(at, json.find(',', at) + 2 - at);
    }
    return withoutTimings(json);
}

// The number after the key, or -1 when the key is absent.
int monthsPlayed(const std::string& json) {
    const std::string key = "\"months_played\": ";
    const std::size_t at = json.find(key);
    return at == std::string::npos ? -1 : std::atoi(json.c_str() + at + key.size());
}

TEST_F(SimTest, SavedAndResumedRunPlaysOnLikeOneRun) {
    GameFixtureOptions options;
    options.poisoning = {0.05, 0.05, 0.05, 0.05, 0.05};
    GameFixture fixture(options);
    const std::string data = "--data '" + fixture.folder() + "' ";
    const std::string saved = fixture.dir().file("run.sav");
    // One 40-month run against a 15-month run saved and a 25-month run loaded from that save, all
    // on seed 41.
    const RunResult whole = runSim(data + "--map town --seed 41 --months 40");
    const RunResult first =
        runSim(data + "--map town --seed 41 --months 15 --save '" + saved + "'");
    // No --map: the map comes from the save, and naming one beside --load is refused (see the
    // next-but-one test).
    const RunResult rest = runSim(data + "--seed 41 --months 25 --load '" + saved + "'");
    ASSERT_EQ(whole.exitCode, 0) << whole.err;
    ASSERT_EQ(first.exitCode, 0) << first.err;
    ASSERT_EQ(rest.exitCode, 0) << rest.err;

    const std::vector<std::string> all = lines(whole.out);
    const std::vector<std::string> before = lines(first.out);
    const std::vector<std::string> after = lines(rest.out);
    // Each run ends with one summary line. Dropping the two parts' summaries and the whole run's
    // summary must leave the same number of lines.
    ASSERT_EQ(before.size() + after.size() - 2, all.size() - 1);
    for (std::size_t i = 0; i + 1 < after.size(); ++i) {
        // The resumed run's lines carry on exactly where the first part's non-summary lines
        // stopped in the whole run.
        EXPECT_EQ(after[i], all[before.size() - 1 + i]);
    }
    // months_played counts only the months of the run that printed it. Every other summary figure
    // must equal the whole run's.
    EXPECT_EQ(monthsPlayed(after.back()), monthsPlayed(all.back()) - 15);
    EXPECT_EQ(withoutRunFigures(after.back()), withoutRunFigures(all.back()));
}

TEST_F(SimTest, HistoryIsCsvThatPythonReadsWithARowPerCompanyAndMonth) {
    GameFixture fixture;
    const std::string data = "--data '" + fixture.folder() + "' ";
    const std::string csv = fixture.dir().file("history.csv");
    const RunResult run = runSim(data + "--map town --seed 7 --months 6 --history '" + csv + "'");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Python's csv module reads it: the header, and every money and shop cell an integer.
    const std::string check = fixture.dir().file("check.txt");
    // int(r[k]) raises on any cell that is not an integer, so the assert fails unless each money
    // and shop cell parses. The script then prints the row count and the latest month label.
    const std::string script =
        "import csv,sys\n"
        "rows=list(csv.DictReader(open(sys.argv[1],encoding='utf-8',newline='')))\n"
        "assert all(int(r[k])==int(r[k]) for r in rows for k in "
        "('cash','sales','result','shops'))\n"
        "print(len(rows), sorted(set(r['month'] for r in rows))[-1])\n";
    const std::string scriptPath = fixture.dir().write("check.py", script);
    const std::string command = "python3 '" + scriptPath + "' '" + csv + "' >'" + check + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << TempDir::readFile(check);
    const std::string counted = TempDir::readFile(check);
    // The text after the first space is the latest month label the script printed.
    EXPECT_EQ(counted.substr(counted.find(' ') + 1), "1-06\n");
    EXPECT_GE(std::stoi(counted), 6);

    // --history with more than one game is refused with exit code 2.
    EXPECT_EQ(runSim(data + "--map town --games 2 --history '" + csv + "'").exitCode, 2);
}

TEST_F(SimTest, RefusedGameFileOrConflictingOptionsExitWithCodeTwo) {
    GameFixture fixture;
    const std::string data = "--data '" + fixture.folder() + "' ";
    const std::string saved = fixture.dir().file("run.sav");
    // A save from a short run is the source of the damaged copies below.
    ASSERT_EQ(runSim(data + "--map town --seed 3 --months 2 --save '" + saved + "'").exitCode, 0);
    const std::string whole = TempDir::readFile(saved);
    const std::string damaged =
        fixture.dir().write("damaged.sav", whole.substr(0, whole.size() / 2));
    const std::string foreign = fixture.dir().write("foreign.sav", "not a game");
    struct Case {
        std::string args;
        std::string named;
    };
    // Map, difficulty, competitor count and game count all come with a save, so naming any of them
    // with --load is refused. A missing file is named, and --load with no value is refused too.
    for (const Case& c : {Case{"--load '" + saved + "' --map town", "--map"},
                          Case{"--load '" + saved + "' --difficulty 1", "--difficulty"},
                          Case{"--load '" + saved + "' --competitors 2", "--competitors"},
                          Case{"--load '" + saved + "' --games 2", "--games"},
                          Case{"--load '" + damaged + "'", "truncated"},
                          Case{"--load '" + foreign + "'", "not a game file"},
                          Case{"--load '" + fixture.dir().file("none.sav") + "'", "none.sav"},
                          Case{"--load", "--load"}}) {
        SCOPED_TRACE(c.args);
        const RunResult run = runSim(data + c.args);
        EXPECT_EQ(run.exitCode, 2);
        // Every refusal writes nothing to stdout and exactly one stderr line containing the
        // expected word.
        EXPECT_TRUE(run.out.empty());
        const std::vector<std::string> err = lines(run.err);
        ASSERT_EQ(err.size(), 1u);
        EXPECT_NE(err[0].find(c.named), std::string::npos) << err[0];
    }
    // A data file changed since the save is named.
    fixture.dir().write("zdt/price.txt",
                        TempDir::readFile(fixture.dir().file("zdt/price.txt")) + "\r\n");
    const RunResult changed = runSim(data + "--load '" + saved + "'");
    EXPECT_EQ(changed.exitCode, 2);
    EXPECT_NE(changed.err.find("data file changed since the save: zdt/price.txt"),
              std::string::npos)
        << changed.err;
}

TEST_F(SimTest, BenchTimesTheFixedGameOnEachTown) {
    GameFixture fixture;
    const RunResult run = runSim("--data '" + fixture.folder() + "' --bench");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> out = lines(run.out);
    // A header, one row per town, then the same as JSON.
    ASSERT_EQ(out.size(), 3u) << run.out;
    EXPECT_EQ(out[0].rfind("town", 0), 0u) << out[0];
    EXPECT_EQ(out[1].rfind("town ", 0), 0u) << out[1];
    // 10x8 is the fixture town's size in tiles.
    EXPECT_NE(out[1].find("10x8"), std::string::npos) << out[1];
    const std::string& json = out[2];
    // The bench runs with fixed settings (seed 1, 120 months, greedy player), which lead the JSON
    // line.
    EXPECT_EQ(json.rfind("{\"bench\": {\"seed\": 1, \"months\": 120, \"player\": \"greedy\"}, "
                         "\"towns\": [{\"map\": \"town\", \"width\": 10, \"height\": 8, ",
                         0),
              0u)
        << json;
    // The values are measurements, so only the presence of each key is checked.
    for (const char* key : {"\"load_ms\": ", "\"peak_mb\": ", "\"turn_mean_ms\": ",
                            "\"turn_p95_ms\": ", "\"turn_max_ms\": ", "\"shops\": "}) {
        EXPECT_NE(json.find(key), std::string::npos) << key;
    }
}

TEST_F(SimTest, BadArgumentsAndDataExitWithCodeTwo) {
    GameFixture fixture;
    GameFixtureOptions broken;
    // A map version of 9999 must be refused with an error naming the town.
    broken.mapVersion = 9999;
    GameFixture brokenMap(broken);
    GameFixtureOptions huge;
    // 300 tiles across is over the 256 limit that the error line states.
    huge.width = 300;
    huge.height = 2;
    GameFixture hugeMap(huge);
    // An empty data folder has no base.zdt.
    TempDir empty;
    const std::string data = "--data '" + fixture.folder() + "' ";
    struct Case {
        std::string args;
        std::string named;  // a word the error line must contain
    };
    // Each case must exit with code 2, print nothing on stdout and give one stderr line containing
    // the named word.
    for (const Case& c :
         {Case{data + "--difficulty 5", "--difficulty"},
          Case{data + "--competitors 0", "--competitors"}, Case{data + "--months many", "--months"},
          Case{data + "--player clever", "--player"}, Case{data + "--games 0", "--games"},
          Case{data + "--seed", "--seed"}, Case{data + "--colour blue", "--colour"},
          Case{data + "--scores ''", "--scores"}, Case{data + "--map nowhere", "nowhere"},
          Case{"--data '" + empty.path().string() + "'", "base.zdt"},
          Case{"--data '" + brokenMap.folder() + "' --map town", "town"},
          Case{"--data '" + hugeMap.folder() + "' --map town",
               "300 x 2 tiles; the largest town is 256 x 256"}}) {
        SCOPED_TRACE(c.args);
        const RunResult run = runSim(c.args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.out.empty());
        const std::vector<std::string> err = lines(run.err);
        ASSERT_EQ(err.size(), 1u);
        EXPECT_NE(err[0].find(c.named), std::string::npos) << err[0];
    }
}

TEST_F(SimTest, HelpAndVersionPrintAndPlayNothing) {
    const RunResult help = runSim("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.out.rfind("usage: vellmora-sim ", 0), 0u) << help.out;
    EXPECT_TRUE(help.err.empty()) << help.err;

    // Options before it are read (and may be wrong); those after it are not.
    struct Case {
        std::string args;
        int exitCode;
    };
    // --version stops the reading of options: those before it are still checked and can fail with
    // code 2, and --version given where --seed expects its value prints no version.
    for (const Case& c : {Case{"--version", 0}, Case{"--months 12 --version", 0},
                          Case{"--version --months many", 0}, Case{"--months many --version", 2},
                          Case{"--seed --version", 2}}) {
        SCOPED_TRACE(c.args);
        const RunResult run = runSim(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode);
        if (c.exitCode == 0) {
            // The whole of stdout is the program name, a space, versionString() and a newline.
            EXPECT_EQ(run.out, std::string("vellmora-sim ") + versionString() + "\n");
            EXPECT_TRUE(run.err.empty()) << run.err;
        } else {
            EXPECT_TRUE(run.out.empty()) << run.out;
            EXPECT_EQ(lines(run.err).size(), 1u) << run.err;
        }
    }
}

}  // namespace
}  // namespace vellmora
