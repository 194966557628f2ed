// What a position is worth to a player: the race of every player still playing, seen from one seat.
#include "engine/evaluation.h"

#include <algorithm>

namespace engine {
namespace {

constexpr int opposite(int branch) { return (branch + 2) % BranchCount + 1; }

// How far the branch has come from its start zone toward its target, in 1/64ths (0 at the
// start, 64 when home); the pieces of the branch bound for a start zone wall in what is left there.
int progress(const Position& position, const Distances& distances, int branch) {
    const int start = distances.startSum(branch), home = distances.homeSum(branch);
    if (start <= home) return 0;
    return std::clamp((start - position.branchDistance(branch)) * 64 / (start - home), 0, 64);
}

}  // namespace

int shutIn(const Position& position, TurnGenerator& generator, int player) {
    constexpr int FewLeft = 3;
    const Board& board = position.board();
    int count = 0;
    std::array<std::int16_t, HoleCount> ends{};
    for (int branch = 1; branch <= BranchCount; ++branch) {
        if (position.owners()[branch] != player) continue;
        const int base = TargetZoneBase[branch];
        std::array<std::int16_t, ZoneSize> left{};
        int found = 0;
        for (int hole = base + 1; hole <= base + ZoneSize; ++hole) {
            const int owner = position.ownerAt(hole);
            if (board[hole].occupant != branch && owner != 0 && owner != player && position.playing(owner))
                left[static_cast<std::size_t>(found++)] = static_cast<std::int16_t>(hole);
        }
        if (found > FewLeft) continue;
        for (int i = 0; i < found; ++i) {
            const int turns = generator.turnEnds(board, left[static_cast<std::size_t>(i)], ends.data());
            bool out = false;
            for (int e = 0; e < turns && !out; ++e) {
                const int end = ends[static_cast<std::size_t>(e)];
                out = end <= base || end > base + ZoneSize;
            }
            count += !out;
        }
    }
    return count;
}

int remainingWork(const Position& position, const Distances& distances, int player, const Weights& weights) {
    if (position.finished(player)) return 0;
    const int count = position.pieceCount(player);
    if (count == 0) return 0;
    const std::int16_t* pieces = position.pieces(player);
    const Board& board = position.board();
    int last = 0;
    int total = 0;
    std::array<int, BranchCount + 1> inStart{};
    for (int i = 0; i < count; ++i) {
        const int hole = pieces[i];
        const int branch = board[hole].occupant;
        const int d = distances(branch, hole);
        total += d;
        last = std::max(last, d);
        inStart[static_cast<std::size_t>(branch)] += distances.inStart(branch, hole);
    }
    // A piece far behind the others has nobody left to jump over.
    const int behind = std::max(0, last - total / count - weights.stragglerSlack);
    // A piece still on its start zone when the branch bound for it comes near gets walled in, and
    // then neither player can finish.
    int leftBehind = 0;
    for (int branch = 1; branch <= BranchCount; ++branch)
        if (inStart[static_cast<std::size_t>(branch)] > 0)
            leftBehind += inStart[static_cast<std::size_t>(branch)] * progress(position, distances, opposite(branch));
    return weights.distance * position.distance(player) + weights.square * position.squares(player) / 16 +
           weights.straggler * behind + weights.leftBehind * leftBehind / 64;
}

int evaluate(const Position& position, const Distances& distances, TurnGenerator& generator, int player,
             const Weights& weights, int ply) {
    if (position.finished(player)) return WinScore - ply;
    // A game that can never end is bad for the player whoever else it shuts out, so the walled-in
    // pieces count against the player to move only.
    const int mine = remainingWork(position, distances, player, weights) +
                     weights.shutIn * shutIn(position, generator, player);
    int strongest = -1;
    for (int other = 1; other <= position.playerCount(); ++other) {
        if (other == player || !position.activeAtStart(other)) continue;
        // Finishing first is what wins; once someone has won, the others race for the places.
        if (position.finished(other)) {
            if (position.firstPlaceOpen()) return -(WinScore - ply);
            continue;
        }
        const int theirs = remainingWork(position, distances, other, weights);
        if (strongest < 0 || theirs < strongest) strongest = theirs;
    }
    return (strongest < 0 ? 0 : strongest) - mine;
}

}  // namespace engine
