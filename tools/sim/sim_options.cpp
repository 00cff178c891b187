/*
 * Turns the argument list into SimOptions in one pass. Every argument must start with "--".
 * --help, --version and --bench stand alone; every other option takes the next argument as its
 * value, even one that itself starts with "--". Integer values go through parseInteger with a
 * range per option, and the checks that involve several options run after the loop. Options build
 * up in a local copy, so out is written only on success, and a repeated option overrides its
 * earlier value.
 */
#include "tools/sim/sim_options.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace vellmora::sim {

namespace {

// The whole text must be a base-10 integer within [low, high]. from_chars accepts no '+' or
// leading spaces, and ptr != end rejects trailing characters. So "12x" and " 5" fail, while "-1"
// parses and then fails a low of 0. Values beyond 64 bits give an error code and fail too.
bool parseInteger(std::string_view text, std::int64_t low, std::int64_t high, std::int64_t& out) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value < low || value > high) {
        return false;
    }
    out = value;
    return true;
}

}  // namespace

// Every kind other than Passive prints as "greedy".
const char* playerName(PlayerKind kind) {
    return kind == PlayerKind::Passive ? "passive" : "greedy";
}

bool parseOptions(const std::vector<std::string>& args, SimOptions& out, std::string& error) {
    SimOptions options;
    std::vector<std::string> given;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        // Only option names are recorded, never their values. A value such as the folder in
        // "--data --map" therefore cannot trip the conflict check below.
        given.push_back(name);
        if (name.rfind("--", 0) != 0) {
            error = "unexpected argument '" + name + "'";
            return false;
        }
        // Returns at once with the options read so far. Later arguments, even invalid ones, are
        // never looked at.
        if (name == "--help" || name == "--version") {
            (name == "--help" ? options.help : options.version) = true;
            out = options;
            return true;
        }
        if (name == "--bench") {
            options.bench = true;
            continue;
        }
        // This runs before the name is checked, so a lone unknown option at the end is reported as
        // needing a value rather than as unknown.
        if (i + 1 >= args.size()) {
            error = "option " + name + " needs a value";
            return false;
        }
        const std::string& value = args[++i];
        std::int64_t number = 0;
        // Checks value against the range and leaves the parsed number in number. On failure it
        // fills error with the range and the text that was given.
        auto integer = [&](std::int64_t low, std::int64_t high) {
            if (parseInteger(value, low, high, number)) {
                return true;
            }
            error = "option " + name + " expects an integer from " + std::to_string(low) + " to " +
                    std::to_string(high) + ", got '" + value + "'";
            return false;
        };
        if (name == "--map") {
            if (value.empty()) {
                error = "option --map needs a map name or path";
                return false;
            }
            options.map = value;
        } else if (name == "--difficulty") {
            if (!integer(0, 4)) {
                return false;
            }
            options.difficulty = static_cast<int>(number);
        } else if (name == "--competitors") {
            if (!integer(1, 3)) {
                return false;
            }
            options.competitors = static_cast<int>(number);
        } else if (name == "--seed") {
            // Seeds become the fake clock's seconds; keep them well inside 64 bits for N + i.
            if (!integer(0, std::int64_t{1} << 52)) {
                return false;
            }
            options.seed = number;
        } else if (name == "--months") {
            // 0 is accepted; runGame then plays no turn at all.
            if (!integer(0, 1000000)) {
                return false;
            }
            options.months = static_cast<int>(number);
        } else if (name == "--player") {
            if (value == "passive") {
                options.player = PlayerKind::Passive;
            } else if (value == "greedy") {
                options.player = PlayerKind::Greedy;
            } else {
                error = "option --player expects passive or greedy, got '" + value + "'";
                return false;
            }
        } else if (name == "--games") {
            if (!integer(1, 100000)) {
                return false;
            }
            options.games = static_cast<int>(number);
        } else if (name == "--data") {
            if (value.empty()) {
                error = "option --data needs a folder";
                return false;
            }
            options.dataFolder = value;
        } else if (name == "--scores") {
            if (value.empty()) {
                error = "option --scores needs a folder";
                return false;
            }
            options.scoresFolder = value;
        } else if (name == "--save" || name == "--load" || name == "--history") {
            if (value.empty()) {
                error = "option " + name + " needs a file path";
                return false;
            }
            (name == "--save"   ? options.savePath
             : name == "--load" ? options.loadPath
                                : options.historyPath) = value;
        } else {
            error = "unknown option '" + name + "'";
            return false;
        }
    }
    // A resumed game brings its own town, difficulty and competitors.
    if (!options.loadPath.empty()) {
        // The check is done by name in given, so a --map given before --load is caught as well.
        for (const char* conflicting : {"--map", "--difficulty", "--competitors"}) {
            if (std::find(given.begin(), given.end(), conflicting) != given.end()) {
                error = std::string("option ") + conflicting +
                        " conflicts with --load (the game file holds it)";
                return false;
            }
        }
    }
    // main hands the same save, load and history paths to every game of a run, so these options
    // need a single game.
    if (options.games > 1 &&
        (!options.loadPath.empty() || !options.savePath.empty() || !options.historyPath.empty())) {
        error = "options --save, --load and --history play a single game (--games 1)";
        return false;
    }
    out = options;
    return true;
}

}  // namespace vellmora::sim
