// The computer players' strength and speed: matches against a random and a greedy player, the
// levels against each other, the lone crossing, all-computer games, and thinking time per move.
//   engine_bench [--part NAME]... [--games N] [--jobs N] [--seed N] [--players N]... [--width N]
//                [--depth N] [--futures N] [--rival PERCENT] [--list] [--play-on] [--show-unfinished]
//                [--rules WORD|default|all]...
// Parts: greedy2 (fort against greedy, two players), first (fort against greedy at 3, 4 and 6
// players), baselines (every level against greedy at 2 and the --players counts), levels (each
// level against the one below, and débutant against random), alone (the crossing), selfplay
// (all-computer games at 2, 3, 4 and 6). Without --part every part but baselines runs. Every part
// runs under each rule set named (the words of a room's start, e.g. short,lock,antiblock,onebranch;
// "all" for every rule set the game knows), by default under the game's own rules.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "bench/engine_players.h"
#include "bench/template_board.h"

namespace {

using bench::Agent;
using bench::GameRecord;

// Plays series of games between computer players and prints win rates, game lengths and thinking
// times. The command line fills one Options, which main publishes through TheOptions before it
// runs each chosen part under each rule set in turn. The match parts build their agents, let
// runGames spread seeded games over threads, and work on the records only after the threads have
// joined. Thinking times from all parts collect in the global timings, printed once at the end.
struct Options {
    std::vector<std::string> parts;
    int games = 200;
    int jobs = 1;
    std::uint32_t seed = 1;
    bool showUnfinished = false;
    bool list = false;
    bool playOn = false;  // the matches go on past the first finish
    std::vector<int> counts{3, 4, 6};  // player counts of the parts "first" and "selfplay" (with 2)
    // Tells a list given by the user from the default one: the first --players clears the
    // defaults, and the self-play part then adds no two-player games of its own.
    bool countsGiven = false;
    bench::PlanSizes sizes;  // the strong level's contested plan, when given
    std::vector<RuleSet> ruleSets;
    // Overwritten by main before each round of parts. Worker threads read it during the games, so
    // it must not change while a part runs.
    RuleSet rules;  // the rule set the parts play by now
};

// The empty word is shown as "default", which --rules also accepts.
std::string rulesName(const RuleSet& rules) {
    const std::string word = ruleSetWord(rules);
    return word.empty() ? "default" : word;
}

// Points at main's local options, which outlive every part. It is null until the command line has
// been read, and fort() does not check it.
const Options* TheOptions = nullptr;

// The strong level with the plan sizes from the command line. The crossing and self-play parts
// build their strong player without these sizes.
Agent fort() {
    return bench::engineAgent(engine::Level::Strong, TheOptions->sizes);
}

// Thinking times per player count and level, in milliseconds.
class Timings {
public:
    // Appends under the lock; the first times for a pair of player count and level create its
    // list.
    void add(int players, const std::string& level, const std::vector<double>& ms) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto& all = times_[{players, level}];
        all.insert(all.end(), ms.begin(), ms.end());
    }
    // Takes no lock, so it must run when no thread is adding times. It sorts a copy, because the
    // lists themselves are const here.
    void print() const {
        std::printf("\nthinking time per move (thread processor time, ms)\n");
        for (const auto& [key, list] : times_) {
            std::vector<double> sorted = list;
            std::sort(sorted.begin(), sorted.end());
            // An empty list has no median and no last element to read.
            if (sorted.empty()) continue;
            // Both figures are read by position in the sorted list: for 200 moves the median is
            // entry 100 and the p99 entry 198, counted from 0, the second slowest move.
            std::printf("  %d players, %-8s moves %7zu  median %7.2f  p99 %7.2f  max %7.2f\n", key.first,
                        key.second.c_str(), sorted.size(), sorted[sorted.size() / 2],
                        sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)], sorted.back());
        }
    }

private:
    std::mutex mutex_;
    // The map is ordered by player count and then by name, so the crossing's times, filed under 0
    // players, are printed first.
    std::map<std::pair<int, std::string>, std::vector<double>> times_;
};

Timings timings;

// Runs `games` games on `jobs` threads; game i gets its own seed.
template <typename Play>
std::vector<GameRecord> runGames(const Options& options, int games, const Play& play) {
    // Sized before the threads start, so that each game writes its own slot without a lock and the
    // records stand in game order, whichever game ends first. The play function is called from
    // several threads at once and must allow that.
    std::vector<GameRecord> records(static_cast<std::size_t>(games));
    std::atomic<int> next{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < std::max(1, options.jobs); ++t)
        threads.emplace_back([&] {
            // The atomic increment gives each index to one thread only; a thread leaves at the
            // first index past the end.
            for (int i = next++; i < games; i = next++) records[static_cast<std::size_t>(i)] = play(i);
        });
    // The threads hold references to the locals of this function, so they must end before it
    // returns.
    for (std::thread& t : threads) t.join();
    return records;
}

// The margin is the 95% one of the normal approximation: 150 wins in 200 games print 75.0% and
// ±6.0. With no games played both figures are 0 instead of a division by zero.
void printRate(const char* what, int won, int played) {
    const double p = played ? static_cast<double>(won) / played : 0;
    const double margin = played ? 1.96 * std::sqrt(p * (1 - p) / played) : 0;
    std::printf("  %-52s %4d / %4d  = %5.1f%%  (±%.1f)\n", what, won, played, 100 * p, 100 * margin);
    std::fflush(stdout);
}

// Files every time under the level name in the record, so the times of a level at one player count
// add up over parts and rule sets.
void noteTimes(const std::vector<GameRecord>& records, int players) {
    for (const GameRecord& r : records)
        for (const auto& [level, ms] : r.thinkingMs) timings.add(players, level, ms);
}

// Sorted, so that callers find the median in the middle and the longest game at the back. They
// need at least one record, which holds because the number of games is never below 1.
std::vector<int> turnCounts(const std::vector<GameRecord>& records) {
    std::vector<int> turns;
    for (const GameRecord& r : records) turns.push_back(r.turns);
    std::sort(turns.begin(), turns.end());
    return turns;
}

// One seat against the same agent in every other seat; the seat moves round from game to game,
// so that each seat (and for two players who starts) is taken in turn.
int seatWins(const Options& options, int players, const Agent& hero, const Agent& others, const char* what) {
    const auto records = runGames(options, options.games, [&](int i) {
        // Seats count from 1: with three players, games 0 to 3 put the hero in seats 1, 2, 3 and
        // 1. The agents are indexed from 0, hence the seat - 1 below.
        const int seat = 1 + i % players;
        std::vector<Agent> agents(static_cast<std::size_t>(players), others);
        agents[static_cast<std::size_t>(seat - 1)] = hero;
        // The game's seed comes from the seed option and the game number alone, so every pairing
        // gets the same series of seeds. Unless --play-on is given, the game stops at the first
        // finish.
        GameRecord r = bench::playGame(players, agents, options.seed * 7919u + static_cast<std::uint32_t>(i), !options.playOn,
                                       options.rules);
        // A game without a finisher has 0 here, which is no seat, so it never counts as won.
        r.heroWon = r.firstFinisher == seat;
        return r;
    });
    noteTimes(records, players);
    // The records do not hold the hero's seat, so this listing and the next work it out again from
    // the game number; the formula must stay the same as in the games above.
    if (options.showUnfinished)
        for (std::size_t i = 0; i < records.size(); ++i)
            if (!records[i].finalBoard.empty())
                std::printf("game %zu (hero in seat %zu) reached the cap:\n%s", i, 1 + i % static_cast<std::size_t>(players),
                            records[i].finalBoard.c_str());
    if (options.list)
        for (std::size_t i = 0; i < records.size(); ++i)
        {
            std::printf("  game %3zu: hero in seat %zu, first to finish %d after %d turns; pieces out:", i,
                        1 + i % static_cast<std::size_t>(players), records[i].firstFinisher, records[i].turns);
            for (int out : records[i].piecesOut) std::printf(" %d", out);
            std::printf("; finished after:");
            for (int turns : records[i].finishedAfter) std::printf(" %d", turns);
            std::printf("\n");
        }
    int won = 0, unfinished = 0;
    // Unfinished games are counted apart but stay in the total below, so they lower the hero's
    // rate just as losses do.
    for (const GameRecord& r : records) won += r.heroWon, unfinished += r.firstFinisher == 0;
    printRate(what, won, options.games);
    const auto turns = turnCounts(records);
    std::printf("  %-52s turns to the first finish: median %d, max %d; %d games without a finisher\n", "",
                turns[turns.size() / 2], turns.back(), unfinished);
    return won;
}

void partGreedy2(const Options& options) {
    std::printf("\nfort against greedy, two players (the start alternates)\n");
    seatWins(options, 2, fort(), bench::greedyAgent(), "fort wins");
}

void partFirst(const Options& options) {
    std::printf("\nfort in one seat against greedy players: fort finishes first\n");
    for (int players : options.counts) {
        // Two players are the business of partGreedy2, so that count is passed over even when
        // --players names it.
        if (players == 2) continue;
        const std::string what = std::to_string(players) + " players: fort first";
        seatWins(options, players, fort(), bench::greedyAgent(), what.c_str());
    }
}

void partBaselines(const Options& options) {
    std::printf("\nevery level in one seat against greedy players: it finishes first\n");
    std::vector<int> counts = options.counts;
    // Adds the two-player games only when the list lacks them, so that they are not played twice.
    if (std::find(counts.begin(), counts.end(), 2) == counts.end()) counts.insert(counts.begin(), 2);
    for (engine::Level level : {engine::Level::Beginner, engine::Level::Medium, engine::Level::Strong})
        for (int players : counts) {
            const std::string what = std::to_string(players) + " players: " + bench::levelName(level) + " first";
            // The strong level goes through fort() so that the plan sizes from the command line
            // count here too.
            seatWins(options, players, level == engine::Level::Strong ? fort() : bench::engineAgent(level),
                     bench::greedyAgent(), what.c_str());
        }
}

// With which at 0 all three matches run; 1, 2 or 3 picks a single one. Each level meets the one
// just below it, and the lowest meets the random player.
void partLevels(const Options& options, int which = 0) {
    std::printf("\nlevels, two players (the start alternates)\n");
    if (which == 0 || which == 1)
        seatWins(options, 2, bench::engineAgent(engine::Level::Beginner), bench::randomAgent(), "débutant beats random");
    if (which == 0 || which == 2)
        seatWins(options, 2, bench::engineAgent(engine::Level::Medium), bench::engineAgent(engine::Level::Beginner),
                 "moyen beats débutant");
    if (which == 0 || which == 3) seatWins(options, 2, fort(), bench::engineAgent(engine::Level::Medium), "fort beats moyen");
}

void partAlone(const Options& options) {
    std::printf("\nalone on the board: branch 1's ten pieces cross to their target zone\n");
    // The crossings run one after another on this thread, whatever --jobs says, so their number is
    // held to 20.
    const int runs = std::min(options.games, 20);
    for (engine::Level level : {engine::Level::Strong, engine::Level::Medium, engine::Level::Beginner}) {
        std::vector<int> moves;
        std::vector<double> ms;
        for (int i = 0; i < runs; ++i) {
            const auto [count, times] = bench::crossAlone(bench::engineAgent(level), options.seed + static_cast<std::uint32_t>(i), options.rules);
            moves.push_back(count);
            ms.insert(ms.end(), times.begin(), times.end());
        }
        // Sorting puts the fewest moves in front and the most at the back; there is at least one
        // run, so both exist.
        std::sort(moves.begin(), moves.end());
        std::printf("  %-8s moves over %d seeds: best %d, median %d, worst %d\n", bench::levelName(level), runs,
                    moves.front(), moves[moves.size() / 2], moves.back());
        // No match has 0 players, so this key keeps the times of the crossing apart from those of
        // real games.
        timings.add(0, std::string("alone ") + bench::levelName(level), ms);
    }
    // The greedy player crosses once, with the base seed; its times are dropped.
    const auto [greedyMoves, unused] = bench::crossAlone(bench::greedyAgent(), options.seed, options.rules);
    std::printf("  greedy   moves: %d\n", greedyMoves);
}

void partSelfPlay(const Options& options) {
    std::printf("\nall-computer games to the end (every seat a computer, levels mixed by the seed)\n");
    const engine::Level levels[] = {engine::Level::Beginner, engine::Level::Medium, engine::Level::Strong};
    std::vector<int> counts = options.counts;
    if (!options.countsGiven) counts.insert(counts.begin(), 2);
    for (int players : counts) {
        // A quarter of the games asked for, but at least one: 200 give 50 for each player count.
        const int games = std::max(1, options.games / 4);
        const auto records = runGames(options, games, [&](int i) {
            std::vector<Agent> agents;
            // The mix follows the game number: in game 1 with four players the seats hold medium,
            // strong, beginner and medium. Over three games in a row each seat has had every
            // level.
            for (int p = 0; p < players; ++p) agents.push_back(bench::engineAgent(levels[(i + p) % 3]));
            // The false lets the game go on past the first finisher, since this part measures
            // whole games. The multiplier differs from the one in seatWins, which gives these
            // games another series of seeds.
            return bench::playGame(players, agents, options.seed * 104729u + static_cast<std::uint32_t>(i), false, options.rules);
        });
        noteTimes(records, players);
        if (options.showUnfinished)
            for (std::size_t i = 0; i < records.size(); ++i)
                if (!records[i].finalBoard.empty())
                    std::printf("game %zu (levels from %s) reached the cap:\n%s", i,
                                bench::levelName(levels[(i + 0) % 3]), records[i].finalBoard.c_str());
        int ended = 0;
        // A game cut off at the cap does not count as ended, though its turns still enter the
        // median and the maximum.
        for (const GameRecord& r : records) ended += r.gameOver;
        const auto turns = turnCounts(records);
        std::printf("  %d players: %d / %d games ended; turns per game median %d, max %d\n", players, ended, games,
                    turns[turns.size() / 2], turns.back());
        std::fflush(stdout);
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--part" && i + 1 < argc) {
            options.parts.push_back(argv[++i]);
        } else if (arg == "--games" && i + 1 < argc) {
            options.games = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--jobs" && i + 1 < argc) {
            options.jobs = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--players" && i + 1 < argc) {
            // Only the first --players clears the defaults; later ones add to the list.
            if (!options.countsGiven) options.counts.clear();
            options.countsGiven = true;
            const int count = std::atoi(argv[++i]);
            // Other player counts are dropped without a message.
            if (count == 2 || count == 3 || count == 4 || count == 6) options.counts.push_back(count);
        } else if (arg == "--width" && i + 1 < argc) {
            options.sizes.width = std::atoi(argv[++i]);
        } else if (arg == "--depth" && i + 1 < argc) {
            options.sizes.depth = std::atoi(argv[++i]);
        } else if (arg == "--futures" && i + 1 < argc) {
            options.sizes.futures = std::atoi(argv[++i]);
        } else if (arg == "--rival" && i + 1 < argc) {
            options.sizes.rival = std::atoi(argv[++i]);
        } else if (arg == "--play-on") {
            options.playOn = true;
        } else if (arg == "--list") {
            options.list = true;
        } else if (arg == "--show-unfinished") {
            options.showUnfinished = true;
        } else if (arg == "--rules" && i + 1 < argc) {
            const std::string word = argv[++i];
            if (word == "all") {
                // Rule sets add up in the order given, and one named twice is played twice.
                options.ruleSets.insert(options.ruleSets.end(), KnownRuleSets.begin(), KnownRuleSets.end());
            } else if (word == "default") {
                options.ruleSets.push_back(DefaultRules);
            } else if (const std::optional<RuleSet> rules = readRuleSetWord(word)) {
                options.ruleSets.push_back(*rules);
            } else {
                std::fprintf(stderr, "unknown rules %s\n", word.c_str());
                return 2;
            }
        } else if (arg == "--seed" && i + 1 < argc) {
            // Read as unsigned, since a seed may lie above the range of an int.
            options.seed = static_cast<std::uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        } else {
            std::fprintf(stderr, "usage: %s [--part greedy2|first|baselines|levels|alone|selfplay]... [--games N] [--jobs N] [--seed N] [--players N]... [--width N] [--depth N] [--futures N] [--rival PERCENT] [--list] [--play-on] [--show-unfinished] [--rules WORD|default|all]...\n",
                         argv[0]);
            return 2;
        }
    }
    // Must come before the first part, because fort() reads the plan sizes through this pointer.
    TheOptions = &options;
    if (options.parts.empty()) options.parts = {"alone", "greedy2", "first", "levels", "selfplay"};
    bench::loadTemplate();
    std::printf("engine benchmark: %d games per match, %d jobs, seed %u\n", options.games, options.jobs, options.seed);
    if (options.ruleSets.empty()) options.ruleSets.push_back(DefaultRules);
    for (const RuleSet& rules : options.ruleSets) {
        // The parts receive the same options object, so this copy is how each of them learns its
        // rules.
        options.rules = rules;
        std::printf("\n== rules: %s ==\n", rulesName(rules).c_str());
        for (const std::string& part : options.parts) {
            // Besides the parts in the usage line, the level names débutant, moyen and fort each
            // run a single match of the levels part. An unknown name is reported when its turn
            // comes, and the remaining parts still run.
            if (part == "greedy2") partGreedy2(options);
            else if (part == "first") partFirst(options);
            else if (part == "baselines") partBaselines(options);
            else if (part == "levels") partLevels(options);
            else if (part == "débutant") partLevels(options, 1);
            else if (part == "moyen") partLevels(options, 2);
            else if (part == "fort") partLevels(options, 3);
            else if (part == "alone") partAlone(options);
            else if (part == "selfplay") partSelfPlay(options);
            else std::fprintf(stderr, "unknown part %s\n", part.c_str());
        }
    }
    // Printed after the last rule set, with the times of all rule sets together, since the key
    // does not hold the rules.
    timings.print();
    return 0;
}
