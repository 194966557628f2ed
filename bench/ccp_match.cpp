// trizelle-engine against our players from the published baselines, under the rating list's
// rules, through our referee: each start position played twice, the colours swapped, the score
// with its 95% interval and the Elo difference it means, and the program's slowest answer.
//   ccp_match [--opponent alphabeta|greedy] [--openings N] [--movetime MS] [--jobs N] [--level L]
//             [--depth D] [--beam B] [--seed N]
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/ccp/match_players.h"
#include "tests/ccp/referee.h"

namespace {

// Plays a match on several threads and prints its statistics. The options are read and every
// opening is built before the workers start, so the workers share the openings without a lock.
// Each worker draws game numbers from an atomic counter, sets up two fresh seats for the game,
// lets the referee play it and adds the result to one tally under a mutex. Only after all workers
// have joined is the tally turned into a score, an interval and Elo figures.
struct Options {
    std::string opponent = "alphabeta";
    int openings = 10;  // the initial position and openings of 4 to 24 plies
    int moveTime = 1000;
    int jobs = 4;
    int level = 3;
    referee::AlphaBetaSettings alphaBeta;
    std::uint32_t seed = 1;
};

// A short opening: plies of random forward-leaning turns from the start, the same for a seed.
struct Opening {
    GameState game;
    int ply = 0;
};

// Index 0 is the initial position; any other index plays a random sequence from its own generator,
// so an opening does not depend on how many others are made.
Opening makeOpening(int index, std::uint32_t seed) {
    const GameState start = matchGame(matchStartBoard(referee::board()), 1);
    if (index == 0) return {start, 0};
    // Unsigned arithmetic wraps instead of overflowing; seed 1 and index 3 give 7922.
    std::mt19937 random(seed * 7919u + static_cast<std::uint32_t>(index));
    const int plies = 4 + 2 * std::uniform_int_distribution<int>(0, 10)(random);  // 4..24, even: player 0 to move
    MatchRecord record(start, 0);
    for (int p = 0; p < plies; ++p) {
        // This draw is made on every ply, even when the greedy turn is then replaced. The order of
        // the draws fixes the opening, so reordering them changes the openings of every seed.
        const TurnPath path = referee::greedyTurn(record, static_cast<std::uint32_t>(random()));
        // Half of the plies greedy, the others any forward turn, so that the openings differ.
        TurnGenerator generator(record.game().board, RatingListRules);
        // The generator writes through a bare pointer, so the buffer has its full size beforehand;
        // only the first count entries are used.
        std::vector<TurnMove> moves(MaxPlayerTurns);
        const int count = generator.playerTurns(record.game().board, record.game().branchOwners, record.game().currentPlayer, moves.data());
        // Only the ends of the greedy path are kept, which is the form the generator's turns have,
        // so either can be played below.
        TurnMove move{path.start(), path.end()};
        if (random() % 2 == 0 && count > 0) move = moves[random() % static_cast<unsigned>(count)];
        // A game that is already decided is no start position; this index then falls back to the
        // initial position.
        if (record.play(move).result != MatchResult::Playing) return {start, 0};
    }
    return {record.game(), record.ply()};
}

struct Tally {
    double points = 0;
    double squares = 0;
    int games = 0, wins = 0, draws = 0, losses = 0, faults = 0;
    long slowest = 0;
    std::vector<std::string> notes;
};

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Moves on to the following argument and reads it as a number. A missing value or a word
        // gives 0, which most options then raise to 1.
        const auto next = [&] { return i + 1 < argc ? std::atoi(argv[++i]) : 0; };
        if (arg == "--opponent" && i + 1 < argc) o.opponent = argv[++i];
        else if (arg == "--openings") o.openings = std::max(1, next());
        else if (arg == "--movetime") o.moveTime = std::max(1, next());
        else if (arg == "--jobs") o.jobs = std::max(1, next());
        else if (arg == "--level") o.level = next();
        else if (arg == "--depth") o.alphaBeta.depth = std::max(1, next());
        else if (arg == "--beam") o.alphaBeta.beam = std::max(1, next());
        else if (arg == "--seed") o.seed = static_cast<std::uint32_t>(next());
        else {
            std::fprintf(stderr, "usage: %s [--opponent alphabeta|greedy] [--openings N] [--movetime MS] [--jobs N] [--level L] [--depth D] [--beam B] [--seed N]\n", argv[0]);
            return 2;
        }
    }
    // The list's marks of the players ours are written after: greedy 481, depth-3 alpha-beta 737.
    const double mark = o.opponent == "greedy" ? 481 : 737;
    std::printf("trizelle-engine level %d, %d ms a move, against %s", o.level, o.moveTime, o.opponent.c_str());
    if (o.opponent == "alphabeta") std::printf(" (depth %d, beam %d, transposition table)", o.alphaBeta.depth, o.alphaBeta.beam);
    std::printf("; %d start positions, both colours\n", o.openings);
    // Shows the heading before the long match even when the output goes to a pipe.
    std::fflush(stdout);

    std::vector<Opening> openings;
    for (int i = 0; i < o.openings; ++i) openings.push_back(makeOpening(i, o.seed));
    const int games = 2 * o.openings;
    Tally tally;
    std::mutex lock;
    // Hands each game number to exactly one worker, whatever the speed of the games.
    std::atomic<int> nextGame{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < o.jobs; ++t)
        threads.emplace_back([&] {
            // Each worker stops at its first number past the end, so 20 games on 4 workers leave
            // the counter at 24.
            for (int g = nextGame++; g < games; g = nextGame++) {
                // Games 6 and 7 both start from opening 3, with the program first in game 6 and
                // second in game 7.
                const Opening& opening = openings[static_cast<std::size_t>(g / 2)];
                const bool programFirst = g % 2 == 0;
                referee::ProcessSeat program(TRIZELLE_ENGINE, o.moveTime,
                                             {"setoption name Level value " + std::to_string(o.level),
                                              "setoption name Seed value " + std::to_string(o.seed + static_cast<std::uint32_t>(g))});
                // The greedy player's number depends on the seed and the ply but not on the game;
                // the program's seed above changes with each game.
                referee::FunctionSeat other([&](const MatchRecord& r) {
                    return o.opponent == "greedy" ? referee::greedyTurn(r, o.seed + static_cast<std::uint32_t>(r.ply()))
                                                  : referee::alphaBetaTurn(r, o.alphaBeta);
                });
                // The referee reports by order of play, so swapping the seats also swaps which
                // result means a win and which slowest time is the program's.
                const referee::GameResult result = programFirst ? referee::playGame(program, other, opening.game, opening.ply)
                                                                : referee::playGame(other, program, opening.game, opening.ply);
                const MatchResult programWins = programFirst ? MatchResult::FirstWins : MatchResult::SecondWins;
                const double points = result.result == programWins ? 1 : result.result == MatchResult::Draw ? 0.5 : 0;
                const auto slowest = (programFirst ? result.slowest : result.slowestSecond).count();
                // Taken only once the game is over, so that games run side by side; held to the
                // end of the round, it also keeps the printed lines whole.
                const std::lock_guard guard(lock);
                tally.points += points;
                tally.squares += points * points;
                ++tally.games;
                // 1, 0.5 and 0 are exact in binary, so comparing them with == is sound here.
                tally.wins += points == 1, tally.draws += points == 0.5, tally.losses += points == 0;
                tally.faults += result.faulty != 0;
                tally.slowest = std::max<long>(tally.slowest, slowest);
                char note[200];
                std::snprintf(note, sizeof note, "  game %2d: opening %2d, program %s: %s (%s) after %d plies, its slowest answer %ld ms",
                              g, g / 2, programFirst ? "first " : "second", points == 1 ? "win " : points == 0 ? "loss" : "draw",
                              result.reason.c_str(), result.plies, static_cast<long>(slowest));
                std::printf("%s\n", note);
                std::fflush(stdout);
            }
        });
    // After the joins the tally can be read without the lock.
    for (std::thread& t : threads) t.join();

    // Wilson's interval for the share of points: sound near 0% and 100% too.
    const double n = tally.games;
    // There is at least one opening and so at least two games, which keeps n above zero.
    const double mean = tally.points / n;
    const double z = 1.96, z2 = z * z;
    // The centre is drawn towards one half, the more so the fewer the games: 15 points from 20
    // games give 0.710 with a half width of 0.178, so 53.1% to 88.8%.
    const double centre = (mean + z2 / (2 * n)) / (1 + z2 / n);
    // With a mean of 0 or 1 the first term vanishes, and the second still leaves the interval some
    // width.
    const double half = z * std::sqrt(mean * (1 - mean) / n + z2 / (4 * n * n)) / (1 + z2 / n);
    const double low = std::max(0.0, centre - half), high = std::min(1.0, centre + half);
    // A share of 0.75 gives -400 * log10(1/3), printed as +191. The ends are answered first, since
    // they would lead to a division by zero or the logarithm of zero.
    const auto elo = [](double s) {
        if (s >= 1) return std::string("+inf");
        if (s <= 0) return std::string("-inf");
        char text[32];
        std::snprintf(text, sizeof text, "%+.0f", -400 * std::log10(1 / s - 1));
        return std::string(text);
    };
    // The same difference added to the opponent's mark: 0.75 against the greedy player's 481 gives
    // 672.
    const auto rating = [&](double s) {
        if (s >= 1 || s <= 0) return elo(s);
        char text[32];
        std::snprintf(text, sizeof text, "%.0f", mark - 400 * std::log10(1 / s - 1));
        return std::string(text);
    };
    std::printf("\nscore %.1f / %d = %.1f%% (95%% interval %.1f%% to %.1f%%); +%d =%d -%d; %d lost by a fault\n",
                tally.points, tally.games, 100 * mean, 100 * low, 100 * high, tally.wins, tally.draws, tally.losses,
                tally.faults);
    std::printf("Elo difference %s (interval %s to %s); on the list's scale, the opponent at %.0f: %s (%s to %s)\n",
                elo(mean).c_str(), elo(low).c_str(), elo(high).c_str(), mark, rating(mean).c_str(), rating(low).c_str(),
                rating(high).c_str());
    std::printf("the program's slowest answer %ld ms against %d ms a move\n", tally.slowest, o.moveTime);
    return 0;
}
