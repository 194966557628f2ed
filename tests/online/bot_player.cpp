// A simple deterministic player for the online tests and benchmark: the whole turn that brings its
// pieces nearest to their targets, found among every step and jump chain the move rule allows.
#include "bot_player.h"

#include <cstdlib>
#include <deque>
#include <limits>

#include "rules/move_rule.h"

namespace {

// Holes stand 25 px apart in half-columns and 28 px apart in rows.
int distance(const Hole& a, const Hole& b) {
    const int rows = std::abs(a.y - b.y) / 28;
    const int halfColumns = std::abs(a.x - b.x) / 25;
    return rows + std::max(0, (halfColumns - rows) / 2);
}

// The hole of branch k's target zone farthest from the centre of the star.
int targetTip(const Board& board, int branch) {
    const Hole centre{EmptyHole, 0, 0, 0, 0, 0, 0, 312, 232};
    int tip = TargetZoneBase[branch] + 1;
    for (int hole = TargetZoneBase[branch] + 1; hole <= TargetZoneBase[branch] + ZoneSize; ++hole)
        if (distance(board[hole], centre) > distance(board[tip], centre)) tip = hole;
    return tip;
}

long long score(const Board& board, const BranchOwners& owners, int player) {
    long long total = 0;
    for (int branch = 1; branch <= BranchCount; ++branch) {
        if (owners[branch] != player) continue;
        const Hole& tip = board[targetTip(board, branch)];
        for (const Hole& hole : board)
            if (hole.occupant == branch) {
                const int d = distance(hole, tip);
                total += d * d * d;
            }
    }
    return total;
}

using Link = std::int16_t Hole::*;
constexpr Link Links[] = {&Hole::upRight, &Hole::upLeft, &Hole::right, &Hole::left, &Hole::downRight, &Hole::downLeft};

std::vector<int> neighbours(const Board& board, int hole) {
    std::vector<int> found;
    for (Link link : Links)
        if (isHoleNumber(board[hole].*link)) found.push_back(board[hole].*link);
    return found;
}

// Where a jump from `hole` may land along each line: as far beyond the first piece met as that
// piece stands from the hole, every hole between being empty. The move rule has the last word.
std::vector<int> jumpLandings(const Board& board, int hole) {
    std::vector<int> found;
    for (Link link : Links) {
        int at = hole;
        int distance = 0;
        do {
            at = board[at].*link;
            ++distance;
        } while (isHoleNumber(at) && board[at].occupant == EmptyHole);
        if (!isHoleNumber(at)) continue;
        for (int step = 0; step < distance && isHoleNumber(at); ++step) {
            at = board[at].*link;
            if (isHoleNumber(at) && board[at].occupant != EmptyHole) at = 0;
        }
        if (isHoleNumber(at)) found.push_back(at);
    }
    return found;
}

}  // namespace

std::vector<std::vector<std::int16_t>> wholeTurns(const GameState& game, int player) {
    std::vector<std::vector<std::int16_t>> turns;
    for (int from = 1; from <= HoleCount; ++from) {
        if (!mayPickUp(game.board, game.branchOwners, static_cast<std::int16_t>(from), static_cast<std::int16_t>(player)))
            continue;
        Board lifted = game.board;
        lifted[from].occupant = EmptyHole;
        std::vector<std::vector<std::int16_t>> reached(HoleCount + 1);
        reached[from] = {static_cast<std::int16_t>(from)};
        std::deque<int> queue;
        for (int to : neighbours(lifted, from))
            if (lifted[to].occupant == EmptyHole && checkMove(lifted, static_cast<std::int16_t>(from),
                                                              static_cast<std::int16_t>(to), PieceSelected))
                reached[to] = {static_cast<std::int16_t>(from), static_cast<std::int16_t>(to)};
        // Chains go on from every hole a jump lands on, by jumps only.
        queue.push_back(from);
        while (!queue.empty()) {
            const int at = queue.front();
            queue.pop_front();
            for (int to : jumpLandings(lifted, at)) {
                if (!reached[to].empty()) continue;
                if (!checkMove(lifted, static_cast<std::int16_t>(at), static_cast<std::int16_t>(to), InJumpChain)) continue;
                reached[to] = reached[at];
                reached[to].push_back(static_cast<std::int16_t>(to));
                queue.push_back(to);
            }
        }
        for (int to = 1; to <= HoleCount; ++to)
            if (to != from && !reached[to].empty()) turns.push_back(reached[to]);
    }
    return turns;
}

std::vector<std::int16_t> chooseTurn(const GameState& game, int player) {
    std::vector<std::int16_t> best;
    long long bestScore = std::numeric_limits<long long>::max();
    for (const std::vector<std::int16_t>& turn : wholeTurns(game, player)) {
        Board board = game.board;
        movePiece(board, turn.front(), turn.back());
        const long long value = score(board, game.branchOwners, player);
        if (value < bestScore) {
            bestScore = value;
            best = turn;
        }
    }
    return best;
}

bool wouldResign(const GameState& game, int player, int movesPlayed) {
    const std::vector<std::int16_t> turn = chooseTurn(game, player);
    // A player walled in has no move at all: the game could not go on.
    if (turn.empty()) return true;
    if (movesPlayed < StalledGameMovesPerPlayer * game.playerCount) return false;
    Board board = game.board;
    movePiece(board, turn.front(), turn.back());
    return score(board, game.branchOwners, player) >= score(game.board, game.branchOwners, player);
}
