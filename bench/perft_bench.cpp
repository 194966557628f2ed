// Counts every sequence of whole turns from the template (perft), with the move generator and with
// checkMove asked about every hole on a line, and prints the counts and nodes per second.
//   perft_bench [--depth N] [--full] [--template FILE]
// Without --full only branches 1 and 4 stand on the board (the figures 14, 196, 5,348, 145,924...);
// with it every branch does. Two players; the turn passes as advanceTurn passes it.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/figures.h"
#include "bench/template_board.h"
#include "rules/move_generation.h"
#include "rules/move_rule.h"
#include "rules/turn_order.h"

namespace {

// Whole turns found the slow way: every hole on a line through the piece (from the positions) is
// put to checkMove, with the target empty, and chains are followed the same way.
class CheckMoveTurns {
public:
    explicit CheckMoveTurns(const Board& board) {
        for (int from = 1; from <= HoleCount; ++from)
            for (int to = 1; to <= HoleCount; ++to) {
                const int dx = board[to].x - board[from].x, dy = board[to].y - board[from].y;
                if ((dy == 0 && dx != 0) || (dy != 0 && (dx * 28 == dy * 25 || dx * 28 == -dy * 25)))
                    lines_[from].push_back(static_cast<std::int16_t>(to));
            }
    }

    int playerTurns(Board& board, const BranchOwners& owners, std::int16_t player, TurnMove* out) {
        int count = 0;
        for (std::int16_t start = 1; start <= HoleCount; ++start) {
            if (!mayPickUp(board, owners, start, player)) continue;
            ++stamp_;
            listed_[start] = landed_[start] = stamp_;
            int pending = 0;
            for (std::int16_t to : lines_[start]) {
                if (board[to].occupant != EmptyHole || !checkMove(board, start, to, PieceSelected)) continue;
                listed_[to] = stamp_;
                out[count++] = TurnMove{start, to};
                if (!checkMove(board, start, to, InJumpChain)) continue;  // a step: the whole move
                landed_[to] = stamp_;
                stack_[pending++] = to;
            }
            const std::int16_t piece = board[start].occupant;
            board[start].occupant = EmptyHole;
            while (pending > 0) {
                const std::int16_t at = stack_[--pending];
                for (std::int16_t to : lines_[at]) {
                    if (landed_[to] == stamp_ || board[to].occupant != EmptyHole || !checkMove(board, at, to, InJumpChain))
                        continue;
                    landed_[to] = stamp_;
                    stack_[pending++] = to;
                    // A hole a step reaches is listed already.
                    if (listed_[to] != stamp_) out[count++] = TurnMove{start, to};
                    listed_[to] = stamp_;
                }
            }
            board[start].occupant = piece;
        }
        return count;
    }

private:
    std::vector<std::int16_t> lines_[HoleCount + 1];
    std::int16_t stack_[HoleCount + 1] = {};
    unsigned listed_[HoleCount + 1] = {};  // ends found, valid where equal to the stamp
    unsigned landed_[HoleCount + 1] = {};  // holes a jump has reached
    unsigned stamp_ = 0;
};

class FastTurns {
public:
    explicit FastTurns(const Board& board) : generator_(board) {}
    int playerTurns(Board& board, const BranchOwners& owners, std::int16_t player, TurnMove* out) {
        return generator_.playerTurns(board, owners, player, out);
    }

private:
    TurnGenerator generator_;
};

template <typename Turns>
long long perft(GameState& game, Turns& turns, std::vector<TurnMove>& moves, std::size_t base, int depth) {
    TurnMove* list = moves.data() + base;
    const int count = turns.playerTurns(game.board, game.branchOwners, game.currentPlayer, list);
    if (depth == 1) return count;
    long long total = 0;
    for (int i = 0; i < count; ++i) {
        const TurnMove move = list[i];
        const std::int16_t current = game.currentPlayer, previous = game.previousPlayer, winner = game.winner;
        const ActiveFlags flags = game.activeFlags;
        const bool over = game.gameOver;
        movePiece(game.board, move.from, move.to);
        advanceTurn(game);
        total += game.gameOver ? 1 : perft(game, turns, moves, base + static_cast<std::size_t>(count), depth - 1);
        movePiece(game.board, move.to, move.from);
        game.currentPlayer = current, game.previousPlayer = previous, game.winner = winner;
        game.activeFlags = flags, game.gameOver = over, game.turnState = AwaitSelection;
    }
    return total;
}

template <typename Turns>
void run(const char* name, GameState game, int depth) {
    Turns turns(game.board);
    std::vector<TurnMove> moves(static_cast<std::size_t>(depth) * MaxPlayerTurns);
    for (int d = 1; d <= depth; ++d) {
        // Processor time: other work on the machine does not count.
        const double start = bench::processorSeconds(getpid());
        const long long nodes = perft(game, turns, moves, 0, d);
        const double seconds = bench::processorSeconds(getpid()) - start;
        std::printf("%-22s depth %d: %12lld nodes  %8.3f s  %7.2f million nodes/s\n", name, d, nodes, seconds,
                    seconds > 0 ? static_cast<double>(nodes) / seconds / 1e6 : 0.0);
        std::fflush(stdout);
    }
}

}  // namespace

int main(int argc, char** argv) {
    int depth = 5;
    bool full = false;
    std::string templateFile;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--depth") && i + 1 < argc) {
            depth = std::atoi(argv[++i]);
        } else if (!std::strcmp(argv[i], "--full")) {
            full = true;
        } else if (!std::strcmp(argv[i], "--template") && i + 1 < argc) {
            templateFile = argv[++i];
        } else {
            std::fprintf(stderr, "usage: %s [--depth N] [--full] [--template FILE]\n", argv[0]);
            return 2;
        }
    }
    GameState game;
    game.board = bench::templateBoard(templateFile);
    if (!full) game.board = bench::boardWithBranches(game.board, {1, 4});
    game.playerCount = 2;
    game.currentPlayer = 1;
    game.turnState = AwaitSelection;
    assignBranches(game.playerCount, game.branchOwners, game.activeFlags);
    std::printf("perft from the template, two players, %s\n", full ? "every branch" : "branches 1 and 4");
    run<FastTurns>("move generator", game, depth);
    run<CheckMoveTurns>("checkMove on each hole", game, depth);
    return 0;
}
