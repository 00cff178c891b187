/*
 * Plays one simulated game per runGame call and formats the results as JSON text. runGame pins the
 * clock to the seed and starts or resumes a Game. It can attach a GreedyPlayer, then alternates
 * player commands and endTurn until the month limit or the game's end. It writes a snapshot line
 * of every firm to the log whenever a turn lands on month 1. Afterwards it saves, writes history,
 * and records each firm and the elapsed time in the GameResult. gameJson turns one result into a
 * JSON object; summaryJson condenses several into outcome counts, a median end date and a turn
 * rate.
 */
#include "tools/sim/sim_runner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <sstream>

#include "data/clock.h"
#include "data/result_codes.h"
#include "game/calendar.h"
#include "game/finance.h"
#include "game/firm.h"
#include "game/firm_history.h"
#include "game/game.h"
#include "game/history_csv.h"
#include "game/random.h"
#include "game/turn_flags.h"
#include "tools/sim/greedy_player.h"

namespace vellmora::sim {

namespace {

// Number of firm slots scanned by logYear, largestCash and runGame. Empty slots come back null
// from game.firm and are skipped.
constexpr int kSlots = 4;

std::string jsonString(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        // Compared as unsigned, so bytes of 0x80 and above, which are negative where char is
        // signed, are not taken for control characters.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

void logYear(const Game& game, std::ostream& log) {
    log << "date=" << game.calendar()->dateCode();
    for (int slot = 0; slot < kSlots; ++slot) {
        const Firm* firm = game.firm(slot);
        if (firm == nullptr) {
            continue;
        }
        log << " firm" << slot << "[cash=" << firm->cash() << " shops=" << firm->shopCount()
            << " customers=" << firm->customers() << " withdrawn=" << (firm->withdrawn() ? 1 : 0)
            << "]";
    }
    log << "\n";
}

// The largest cash figure of any firm over the whole game, also for a resumed one: the opening cash
// (the founding capital), every month end kept in the firms' histories, and the cash now.
Money largestCash(const Game& game) {
    Money largest = 0;
    const auto take = [&largest](Money cash) {
        // Takes absolute values, so a firm at -3000 and another at 2000 give 3000.
        largest = std::max(largest, cash < 0 ? -cash : cash);
    };
    for (int slot = 0; slot < kSlots; ++slot) {
        if (const Firm* firm = game.firm(slot); firm != nullptr) {
            take(firm->balance(account::kCapital));
            for (const FirmHistoryEntry& entry : firm->history().entries()) {
                take(entry.cash);
            }
            take(firm->cash());
        }
    }
    return largest;
}

// A new game from the setup, or the resumed game file.
bool startGame(const GameSetup& setup, Game& game, std::string& error) {
    if (!setup.loadPath.empty()) {
        // A file that loads but has no player firm is refused too, because runGame reads
        // game.player() right after.
        if (game.loadGame(setup.loadPath) != kOk || game.player() == nullptr) {
            error = "cannot resume '" + setup.loadPath + "': " + game.fileError();
            return false;
        }
        return true;
    }
    NewGameSetup newGame;
    newGame.mapPath = setup.mapPath;
    newGame.difficulty = setup.difficulty;
    newGame.playerName = "sim";
    newGame.companyName = "sim";
    newGame.competitorCount = setup.competitors;
    if (game.newGame(newGame) != kOk || game.player() == nullptr) {
        // The game's load error text is appended only when it is not empty.
        const std::string why = game.loadErrorText();
        error = "cannot start a game from data folder '" + setup.dataFolder + "' with map '" +
                setup.mapPath + "'" + (why.empty() ? std::string() : ": " + why);
        return false;
    }
    return true;
}

}  // namespace

bool runGame(const GameSetup& setup, std::ostream& log, GameResult& result, std::string& error) {
    const auto started = std::chrono::steady_clock::now();
    // The clock's seconds are the seed, and its date is the seed's time in UTC. useClock keeps
    // this clock in place until runGame returns, so the same seed always starts from the same
    // time.
    const FixedClock clock(setup.seed, dateTimeOf(setup.seed, TimeZone::Utc));
    const ScopedClock useClock(clock);

    Game game(setup.dataFolder);
    // Wins go into the score folder asked for, never into the program folder's own.
    game.setScoreFolder(setup.scoresFolder);
    if (!startGame(setup, game, error)) {
        return false;
    }
    std::unique_ptr<GreedyPlayer> greedy;
    if (setup.player == PlayerKind::Greedy) {
        // The player's planner reseeds the generator; a resumed game keeps the saved sequence.
        const std::uint32_t random = rng::state();
        greedy = std::make_unique<GreedyPlayer>(game);
        // Only a resumed game gets its saved state back; a new game goes on from the planner's
        // reseed.
        if (!setup.loadPath.empty()) {
            rng::setState(random);
        }
    }

    result = GameResult();
    result.map = game.mapName();
    result.seed = setup.seed;
    result.difficulty = game.player()->difficulty();
    result.competitors = game.competitorCount();
    result.player = setup.player;
    result.outcome = "ongoing";
    const ScoreListStatus& scores = game.scoreListStatus();
    if (scores.state == ScoreListState::Unreadable) {
        result.scoreWarning = "score file '" + scores.path + "' cannot be read (" + scores.reason +
                              "); wins of this game are not recorded";
    } else if (scores.state == ScoreListState::Refused && !scores.path.empty()) {
        result.scoreWarning = "score file '" + scores.path +
                              "' is not a valid score file; wins of this game are not recorded";
    }
    // A resumed game can already be over. The loop below then does not run, and the outcome comes
    // from the competitors still active: none left means victory.
    if (game.finished()) {
        result.outcome = game.activeCompetitors() == 0 ? "victory" : "bankrupt";
    }
    for (int month = 0; month < setup.months && !game.finished(); ++month) {
        if (greedy != nullptr) {
            greedy->play();
        }
        const TurnFlagSet flags = game.endTurn();
        // Counts the turns of this run only; a resumed game's earlier months are not included.
        ++result.monthsPlayed;
        // Checked after endTurn, so a snapshot follows each turn that brings the calendar to month
        // 1.
        if (game.calendar()->month() == 1) {
            logYear(game, log);
        }
        // Bankruptcy is tested first, so a turn that flags both counts as bankrupt.
        if ((flags & TurnFlags::Bankrupt) != 0) {
            result.outcome = "bankrupt";
            break;
        }
        if ((flags & TurnFlags::Victory) != 0) {
            result.outcome = "victory";
            break;
        }
    }
    result.endDate = game.calendar()->dateCode();
    result.maxAbsCash = largestCash(game);
    // A failed save or history write makes runGame answer false even though the game was played
    // and result is already partly filled.
    if (!setup.savePath.empty() && game.saveGame(setup.savePath) != kOk) {
        error = "cannot save the game to '" + setup.savePath + "': " + game.fileError();
        return false;
    }
    if (!setup.historyPath.empty() && writeHistoryCsv(game, setup.historyPath) != kOk) {
        error = "cannot write the history to '" + setup.historyPath + "'";
        return false;
    }
    for (int slot = 0; slot < kSlots; ++slot) {
        if (const Firm* firm = game.firm(slot); firm != nullptr) {
            result.firms.push_back(
                {slot, firm->cash(), firm->shopCount(), firm->withdrawn(), firm->withdrawnDate()});
        }
    }
    // The elapsed time covers setup, play, saving and history writing, not just the turns.
    result.elapsedMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::steady_clock::now() - started)
                           .count();
    return true;
}

std::string gameJson(const GameResult& r) {
    std::ostringstream out;
    // Outcome and player name are written without jsonString, since both come from fixed words.
    out << "{\"map\": " << jsonString(r.map) << ", \"seed\": " << r.seed
        << ", \"difficulty\": " << r.difficulty << ", \"competitors\": " << r.competitors
        << ", \"player\": \"" << playerName(r.player) << "\", \"months_played\": " << r.monthsPlayed
        << ", \"outcome\": \"" << r.outcome << "\", \"end_date\": " << r.endDate
        << ", \"firms\": [";
    for (std::size_t i = 0; i < r.firms.size(); ++i) {
        const FirmResult& f = r.firms[i];
        out << (i == 0 ? "" : ", ") << "{\"slot\": " << f.slot << ", \"cash\": " << f.cash
            << ", \"shops\": " << f.shops << ", \"withdrawn\": " << (f.withdrawn ? "true" : "false")
            << ", \"withdrawn_date\": ";
        // A withdrawal date of 0 or less is written as null.
        if (f.withdrawnDate > 0) {
            out << f.withdrawnDate;
        } else {
            out << "null";
        }
        out << "}";
    }
    out << "], \"max_abs_cash\": " << r.maxAbsCash << ", \"elapsed_ms\": " << r.elapsedMs << "}";
    return out.str();
}

std::string summaryJson(const std::vector<GameResult>& results, double turnsPerSecond) {
    int victories = 0;
    int bankruptcies = 0;
    int ongoing = 0;
    std::vector<int> endDates;
    for (const GameResult& r : results) {
        victories += r.outcome == "victory" ? 1 : 0;
        bankruptcies += r.outcome == "bankrupt" ? 1 : 0;
        ongoing += r.outcome == "ongoing" ? 1 : 0;
        endDates.push_back(r.endDate);
    }
    std::sort(endDates.begin(), endDates.end());
    // The lower middle for an even count keeps the median a real date code.
    const int median = endDates.empty() ? 0 : endDates[(endDates.size() - 1) / 2];
    char rate[64];
    // One decimal place, for example 480.0.
    std::snprintf(rate, sizeof rate, "%.1f", turnsPerSecond);
    std::ostringstream out;
    out << "{\"games\": " << results.size() << ", \"victory\": " << victories
        << ", \"bankrupt\": " << bankruptcies << ", \"ongoing\": " << ongoing
        << ", \"median_end_date\": " << median << ", \"turns_per_second\": " << rate << "}";
    return out.str();
}

}  // namespace vellmora::sim
