// vellmora-sim: plays Vellmora without a screen.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "data/base_list.h"
#include "data/clock.h"
#include "data/program_folder.h"
#include "data/version.h"
#include "tools/sim/bench.h"
#include "tools/sim/sim_options.h"
#include "tools/sim/sim_runner.h"

namespace {

// Exit status for every failure: bad options, missing data or game files, and exceptions caught in
// main.
constexpr int kUsageError = 2;

constexpr const char* kUsage =
    "usage: vellmora-sim [OPTION]...\n"
    "Plays whole games of Vellmora without a screen and prints each game's result as a JSON "
    "line.\n"
    "\n"
    "  --map NAME             a map in the data folder's map/ (by name) or a map file\n"
    "  --difficulty 0..4      the player's difficulty, 0 hardest (default 2)\n"
    "  --competitors 1..3     computer companies taking part (default 3)\n"
    "  --seed N               makes the whole game repeatable (default: the clock)\n"
    "  --months N             months to play at most (default 360)\n"
    "  --player passive|greedy  the player's strategy (default greedy)\n"
    "  --games N              games to play; game i uses seed N + i (default 1)\n"
    "  --data DIR             the data folder (default: the program folder)\n"
    "  --scores DIR           rank wins into the maps' score files in DIR (default: none)\n"
    "  --save PATH            save the game to PATH at the end of the run\n"
    "  --history PATH         write every company's monthly history to PATH as CSV\n"
    "  --load PATH            resume a saved game (not with --map, --difficulty, "
    "--competitors)\n"
    "  --bench                time a fixed game on every town (or on --map only)\n"
    "  --help                 show this help and exit\n"
    "  --version              show the version and exit\n"
    "\n"
    "Exit status: 0 when every game was played, 2 for bad options, data or game files.\n";

// Prints the message on stderr after the program name and returns kUsageError, so callers can
// write return fail(...).
int fail(const std::string& message) {
    std::fprintf(stderr, "vellmora-sim: %s\n", message.c_str());
    return kUsageError;
}

bool isFile(const std::string& path) {
    // The error_code overload reports a missing or unreadable path as false instead of throwing.
    std::error_code ignored;
    return std::filesystem::is_regular_file(path, ignored);
}

// Every map file (*.zmf) in the data folder's "map/", by file name.
std::vector<std::string> mapsIn(const std::string& mapFolder) {
    std::vector<std::string> maps;
    std::error_code ec;
    // A missing or unreadable folder sets ec, which ends the loop and yields an empty list rather
    // than an exception. Only regular files whose extension is exactly ".zmf" count.
    for (std::filesystem::directory_iterator it(mapFolder, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (it->path().extension() == ".zmf" && isFile(it->path().string())) {
            maps.push_back(it->path().string());
        }
    }
    // Sorting by full path makes "the first map" and the bench order the same on every run,
    // whatever order the folder lists its entries in.
    std::sort(maps.begin(), maps.end());
    return maps;
}

// A map given as a path, or by name in the data folder's "map/" (with or without ".zmf"); with
// no name, the first map there by file name.
bool resolveMap(const std::string& folder, const std::string& name, std::string& path,
                std::string& error) {
    const std::string mapFolder = vellmora::dataPath(folder, vellmora::kMapFolderName);
    if (name.empty()) {
        const std::vector<std::string> maps = mapsIn(mapFolder);
        if (maps.empty()) {
            error = "no map file (*.zmf) in '" + mapFolder + "'";
            return false;
        }
        path = maps.front();
        return true;
    }
    // Candidates are tried in order: the name as a path, the name inside map/, then the name with
    // ".zmf" inside map/. The first regular file wins, so "town" resolves to map/town.zmf only
    // when neither "town" nor map/town is a file.
    for (const std::string& candidate : {name, vellmora::joinPath(mapFolder, name),
                                         vellmora::joinPath(mapFolder, name + ".zmf")}) {
        if (isFile(candidate)) {
            path = candidate;
            return true;
        }
    }
    error = "map '" + name + "' not found (neither a file nor in '" + mapFolder + "')";
    return false;
}

int run(const std::vector<std::string>& args) {
    using namespace vellmora::sim;
    SimOptions options;
    std::string error;
    if (!parseOptions(args, options, error)) {
        return fail(error + " (see vellmora-sim --help)");
    }
    // Help and version are answered before the data folder is checked, so they work without any
    // data.
    if (options.help || options.version) {
        if (options.help) {
            std::fputs(kUsage, stdout);
        } else {
            std::printf("vellmora-sim %s\n", vellmora::versionString());
        }
        return 0;
    }
    const std::string folder =
        options.dataFolder.empty() ? vellmora::programFolder() : options.dataFolder;
    // Checking the base list first gives one clear message for a wrong --data folder before
    // anything tries to load.
    if (!isFile(vellmora::dataPath(folder, vellmora::kBaseListName))) {
        return fail("cannot load data folder '" + folder + "': zdt/base.zdt is missing");
    }
    std::string mapPath;
    // With --load the map comes from the game file, so mapPath stays empty and no map is looked
    // up.
    if (options.loadPath.empty() && !resolveMap(folder, options.map, mapPath, error)) {
        return fail(error);
    }
    if (options.bench) {
        // Without --map the bench times every map in map/; with it, only the resolved map.
        const std::vector<std::string> maps =
            options.map.empty() ? mapsIn(vellmora::dataPath(folder, vellmora::kMapFolderName))
                                : std::vector<std::string>{mapPath};
        std::vector<BenchResult> results;
        if (!runBench(folder, maps, results, error)) {
            // Flushing stdout first keeps the lines already written ahead of the error message
            // when both streams go to the same terminal.
            std::cout.flush();
            return fail(error);
        }
        printBenchTable(results, std::cout);
        std::cout << benchJson(results) << "\n";
        std::cout.flush();
        return 0;
    }
    // Game i gets firstSeed + i: --seed 100 --games 3 plays seeds 100, 101 and 102. Without
    // --seed, all games of the run still count up from one clock reading.
    const std::int64_t firstSeed =
        options.seed ? *options.seed : vellmora::currentClock().secondsSinceEpoch();

    std::vector<GameResult> results;
    std::int64_t totalTurns = 0;
    std::int64_t totalMs = 0;
    for (int i = 0; i < options.games; ++i) {
        GameSetup setup;
        setup.dataFolder = folder;
        setup.mapPath = mapPath;
        setup.difficulty = options.difficulty;
        setup.competitors = options.competitors;
        setup.seed = firstSeed + i;
        setup.months = options.months;
        setup.player = options.player;
        setup.scoresFolder = options.scoresFolder;
        setup.loadPath = options.loadPath;
        setup.savePath = options.savePath;
        setup.historyPath = options.historyPath;
        GameResult result;
        // The first failing game ends the run with status 2. The lines of the earlier games have
        // already been printed.
        if (!runGame(setup, std::cout, result, error)) {
            std::cout.flush();
            return fail(error);
        }
        // A score warning does not stop the run; it only goes to stderr next to the game's line.
        if (!result.scoreWarning.empty()) {
            std::fprintf(stderr, "vellmora-sim: %s\n", result.scoreWarning.c_str());
        }
        std::cout << gameJson(result) << "\n";
        totalTurns += result.monthsPlayed;
        totalMs += result.elapsedMs;
        results.push_back(std::move(result));
    }
    if (options.games > 1) {
        // The summary line follows only multi-game runs. Clamping the time to at least 1 ms avoids
        // a division by zero; 720 turns in 1500 ms give 480.0 turns per second.
        const double seconds = static_cast<double>(std::max<std::int64_t>(totalMs, 1)) / 1000.0;
        std::cout << summaryJson(results, static_cast<double>(totalTurns) / seconds) << "\n";
    }
    std::cout.flush();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        // argv + 1 drops the program name, so parseOptions sees only the options.
        return run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& e) {
        return fail(std::string("internal error: ") + e.what());
    }
}
