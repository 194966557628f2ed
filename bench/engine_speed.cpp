// A fixed piece of the computer players' work, timed: whole-turn counting and the strong level's
// choices on set positions. bench/engine_web_ratio.sh runs it natively and in the web build.
//   engine_speed [--template FILE]
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "bench/template_board.h"
#include "engine/engine.h"
#include "rules/move_generation.h"
#include "rules/turn_order.h"

namespace {

// Times two fixed workloads and prints each with their sum: a recursive count of turn sequences,
// then the strong level's choices on positions reached by seeded random play. Both use one
// TurnGenerator and one buffer of moves, which the count divides among its depths and the random
// play overwrites from the start. Times are elapsed time, not processor time.
double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Each depth writes its list at `base` and the next one right behind it, so the caller's list
// survives the recursion. The buffer therefore needs room for `depth` full lists, and depth starts
// at 1 or more.
long long sequences(GameState& game, TurnGenerator& generator, std::vector<TurnMove>& moves, std::size_t base, int depth) {
    TurnMove* list = moves.data() + base;
    const int count = generator.playerTurns(game.board, game.branchOwners, game.currentPlayer, list);
    // The last turn is counted without being played; a player with no turn adds 0.
    if (depth == 1) return count;
    long long total = 0;
    const std::int16_t current = game.currentPlayer;
    for (int i = 0; i < count; ++i) {
        movePiece(game.board, list[i].from, list[i].to);
        // Swaps players 1 and 2 directly, so this count holds for two players only.
        game.currentPlayer = static_cast<std::int16_t>(3 - current);
        total += sequences(game, generator, moves, base + static_cast<std::size_t>(count), depth - 1);
        game.currentPlayer = current;
        // Undoes the turn by moving the piece back; the rest of the list was made for this board.
        movePiece(game.board, list[i].to, list[i].from);
    }
    return total;
}

}  // namespace

int main(int argc, char** argv) {
    std::string templateFile;
    for (int i = 1; i < argc; ++i)
        if (!std::strcmp(argv[i], "--template") && i + 1 < argc) templateFile = argv[++i];
    const Board board = bench::templateBoard(templateFile);

    // Whole turns of branches 1 and 4 alone, four turns deep: 145,924 sequences.
    GameState race = bench::newGame(bench::boardWithBranches(board, {1, 4}), 2);
    TurnGenerator generator(race.board);
    std::vector<TurnMove> moves(4 * MaxPlayerTurns);
    auto start = std::chrono::steady_clock::now();
    const long long counted = sequences(race, generator, moves, 0, 4);
    const double perftMs = millisecondsSince(start);

    // The strong level's turn on positions met after random play, at every player count.
    start = std::chrono::steady_clock::now();
    int choices = 0;
    std::uint64_t work = 0;
    for (int players : {2, 3, 4, 6}) {
        for (std::uint32_t seed = 1; seed <= 3; ++seed) {
            GameState game = bench::newGame(board, players);
            std::mt19937 random(seed);
            // Seed 3 with four players plays 120 turns, 30 each.
            for (int t = 0; t < 10 * static_cast<int>(seed) * players; ++t) {
                const int count = generator.playerTurns(game.board, game.branchOwners, game.currentPlayer, moves.data());
                if (count == 0) break;
                // A plain remainder rather than a library distribution, whose results differ
                // between standard libraries: native and web builds then meet the same positions.
                const TurnMove m = moves[static_cast<std::size_t>(random() % static_cast<unsigned>(count))];
                movePiece(game.board, m.from, m.to);
                advanceTurn(game);
            }
            engine::Thinker thinker(game, engine::Level::Strong, seed);
            while (!thinker.think(1u << 16)) {
            }
            work += thinker.workDone();
            if (!thinker.choice().empty()) ++choices;
        }
    }
    // Includes the random play that set up the positions, not the thinking alone.
    const double thinkMs = millisecondsSince(start);
    std::printf("perft depth 4: %lld sequences in %.1f ms\n", counted, perftMs);
    std::printf("fort: %d turns chosen in %.1f ms, %.0f work units per ms\n", choices, thinkMs,
                static_cast<double>(work) / thinkMs);
    std::printf("total %.1f ms\n", perftMs + thinkMs);
    return 0;
}
