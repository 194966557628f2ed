// Players of the rating list's game from the published baselines: greedy, and alpha-beta with a table.
#include "match_players.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace referee {
namespace {

// Rows to go to the far row of the player's goal: the top branch heads down, the bottom one up.
int rowsToGo(const Board& board, int hole, int player) {
    // Rows are 28 pixels apart, the top tip at the smallest height and the bottom one 16 rows lower.
    static const std::pair<int, int> span = [&] {
        // The lambda runs once, on the first board handed in, and its result serves every later
        // call, so all boards passed here must share one geometry.
        int top = 1 << 30, bottom = -(1 << 30);
        for (const Hole& h : board) top = std::min<int>(top, h.y), bottom = std::max<int>(bottom, h.y);
        return std::pair{top, bottom};
    }();
    const int row = (board[hole].y - span.first) / 28;
    const int rows = (span.second - span.first) / 28;
    // A hole three rows below the top tip has row 3 of 16: player 1, heading down, still has 13
    // rows to go from it, player 2 has 3.
    return player == 1 ? rows - row : row;
}

// Positive when the turn brings the piece nearer its goal, zero for a sideways turn, negative for
// a retreat.
int gain(const Board& board, TurnMove move, int player) {
    return rowsToGo(board, move.from, player) - rowsToGo(board, move.to, player);
}

// Scrambles seed and move into a number that orders equal gains: the same seed gives the same
// order each time. Start and end sit in separate halves, so a turn and its reverse differ.
std::uint32_t mix(std::uint32_t seed, TurnMove move) {
    std::uint32_t h = seed * 0x9e3779b9u ^ (static_cast<std::uint32_t>(move.from) << 16) ^ static_cast<std::uint32_t>(move.to);
    h ^= h >> 16, h *= 0x7feb352du, h ^= h >> 15, h *= 0x846ca68bu, h ^= h >> 16;
    return h;
}

// The generator writes through a plain pointer, so the list is first given room for the largest
// possible count, then cut to the count returned.
std::vector<TurnMove> turnsOf(TurnGenerator& generator, const GameState& game, int player) {
    std::vector<TurnMove> moves(MaxPlayerTurns);
    moves.resize(static_cast<std::size_t>(generator.playerTurns(game.board, game.branchOwners, static_cast<std::int16_t>(player), moves.data())));
    return moves;
}

// Far above any count of rows: ten pieces with 16 rows each come to 160, so a decided game
// outweighs every evaluation.
constexpr int Won = 1'000'000;

// Negamax on a private copy of the game: turns are played on it and taken back, so the caller's
// record is untouched. The table lives as long as the object, which is one turn's search.
class AlphaBeta {
public:
    AlphaBeta(const GameState& game, const AlphaBetaSettings& settings)
        : game_(game), settings_(settings), generator_(game.board, RatingListRules) {}

    // The answer stays an empty move when the search returns before choosing, as it does when the
    // other side is already home or the mover has no turn.
    TurnMove best() {
        TurnMove chosen{};
        search(settings_.depth, -Won * 2, Won * 2, game_.currentPlayer, &chosen);
        return chosen;
    }

private:
    struct Entry {
        // Plies still to search when the entry was stored; it can only answer a search that needs
        // no more than that.
        int depth;
        int value;
        int bound;  // 0 exact, 1 at least, -1 at most
        TurnMove move;
    };

    // The mover's rows to go less the other's: lower is better for the mover, so negated.
    int evaluate(int player) const {
        int own = 0, theirs = 0;
        for (int hole = 1; hole <= HoleCount; ++hole) {
            const std::int16_t occupant = game_.board[hole].occupant;
            if (occupant == TopBranch) (player == 1 ? own : theirs) += rowsToGo(game_.board, hole, 1);
            if (occupant == BottomBranch) (player == 2 ? own : theirs) += rowsToGo(game_.board, hole, 2);
        }
        return theirs - own;
    }

    // The player to move is part of the key because values are told from the mover's side: the
    // same pieces with the other side to move need another entry.
    std::uint64_t key(int player) const {
        std::uint64_t h = 1469598103934665603u ^ static_cast<std::uint64_t>(player);
        for (int hole = 1; hole <= HoleCount; ++hole) h = (h ^ static_cast<std::uint64_t>(game_.board[hole].occupant + 2)) * 1099511628211u;
        return h;
    }

    // Returns the value for `player` with `depth` plies left; `chosen` is given at the root alone.
    int search(int depth, int alpha, int beta, int player, TurnMove* chosen) {
        const int other = 3 - player;
        // Tested before the depth, so a win on the last ply is seen. The remaining depth makes
        // quicker wins count more: a loss with two plies left is -1000002, with none left
        // -1000000.
        if (allHome(game_, other)) return -Won - depth;
        if (depth == 0) return evaluate(player);
        const std::uint64_t k = key(player);
        const auto found = table_.find(k);
        TurnMove hashed{};
        if (found != table_.end()) {
            const Entry& e = found->second;
            hashed = e.move;
            // A value stored as a bound is enough only if it settles this window: at least beta,
            // or at most alpha. The root goes on regardless, since it must fill in a move.
            if (!chosen && e.depth >= depth &&
                (e.bound == 0 || (e.bound > 0 && e.value >= beta) || (e.bound < 0 && e.value <= alpha)))
                return e.value;
        }
        std::vector<TurnMove> moves = turnsOf(generator_, game_, player);
        if (moves.empty()) return 0;
        // The table's move comes first, then the largest gains, which makes early cutoffs
        // likelier. Being stable, the sort leaves equal gains in the generator's order.
        std::stable_sort(moves.begin(), moves.end(), [&](TurnMove a, TurnMove b) {
            if ((a == hashed) != (b == hashed)) return a == hashed;
            return gain(game_.board, a, player) > gain(game_.board, b, player);
        });
        // Cut only after sorting, so the table's move survives whatever it gains. The beam must be
        // at least 1, since the first move is read below.
        if (moves.size() > static_cast<std::size_t>(settings_.beam)) moves.resize(static_cast<std::size_t>(settings_.beam));
        // The loop raises alpha, but the bound stored at the end must be judged against the window
        // as it was on entry.
        const int start = alpha;
        int bestValue = -Won * 2;
        TurnMove bestMove = moves.front();
        for (const TurnMove move : moves) {
            movePiece(game_.board, move.from, move.to);
            // The child sees the window from the other side: 5 to 10 here becomes -10 to -5 there.
            const int value = -search(depth - 1, -beta, -alpha, other, nullptr);
            movePiece(game_.board, move.to, move.from);
            if (value > bestValue) bestValue = value, bestMove = move;
            alpha = std::max(alpha, value);
            if (alpha >= beta) break;
        }
        // With a window of 0 to 5, a best of -3 is stored as at most, 7 as at least and 3 as
        // exact.
        table_[k] = Entry{depth, bestValue, bestValue <= start ? -1 : bestValue >= beta ? 1 : 0, bestMove};
        if (chosen) *chosen = bestMove;
        return bestValue;
    }

    GameState game_;
    AlphaBetaSettings settings_;
    TurnGenerator generator_;
    std::unordered_map<std::uint64_t, Entry> table_;
};

}  // namespace

TurnPath greedyTurn(const MatchRecord& record, std::uint32_t seed) {
    const GameState& game = record.game();
    TurnGenerator generator(game.board, RatingListRules);
    const std::vector<TurnMove> moves = turnsOf(generator, game, game.currentPlayer);
    if (moves.empty()) return {};
    const auto better = [&](TurnMove a, TurnMove b) {
        const int ga = gain(game.board, a, game.currentPlayer), gb = gain(game.board, b, game.currentPlayer);
        // Ordered as "less than" for max_element: the larger gain wins, and the mixed number
        // decides only between equal gains.
        return ga != gb ? ga < gb : mix(seed, a) < mix(seed, b);
    };
    return generator.pathOf(game.board, *std::max_element(moves.begin(), moves.end(), better));
}

TurnPath alphaBetaTurn(const MatchRecord& record, const AlphaBetaSettings& settings) {
    const GameState& game = record.game();
    const TurnMove move = AlphaBeta(game, settings).best();
    if (move == TurnMove{}) return {};
    TurnGenerator generator(game.board, RatingListRules);
    return generator.pathOf(game.board, move);
}

}  // namespace referee
