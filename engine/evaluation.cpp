// What a position is worth to a player: the race of every player still playing, seen from one seat.
#include "engine/evaluation.h"

#include <algorithm>

namespace engine {
namespace {

// The branch whose target zone starts after hole `base`.
int targetBranchOf(int base) {
    for (int branch = 1; branch <= BranchCount; ++branch)
        if (TargetZoneBase[branch] == base) return branch;
    return 1;
}

// How far the branch has come from its start zone toward its target, in 1/64ths (0 at the
// start, 64 when home); the pieces of the branch bound for a start zone wall in what is left there.
int progress(const Position& position, const Distances& distances, int branch) {
    const int start = distances.startSum(branch), home = distances.homeSum(branch);
    if (start <= home) return 0;
    return std::clamp((start - position.branchDistance(branch)) * 64 / (start - home), 0, 64);
}

}  // namespace

namespace {

// For each zone, how urgent it is for the player's pieces to leave it, per row still to cross.
using ZoneFactors = std::array<int, BranchCount>;

ZoneFactors zoneFactors(const Position& position, const Distances& distances, int player) {
    ZoneFactors factors{};
    for (int zone = 0; zone < BranchCount; ++zone) {
        const int zoneBranch = targetBranchOf(zone * ZoneSize);
        const int zoneOwner = position.owners()[zoneBranch];
        if (zoneOwner == player || zoneOwner < 1 || zoneOwner > MaxPlayers || !position.playing(zoneOwner)) continue;
        factors[static_cast<std::size_t>(zone)] = (32 + progress(position, distances, zoneBranch)) / 2;
    }
    return factors;
}

int urgencyAt(const ZoneFactors& factors, const Distances& distances, int hole) {
    if (hole < 1 || hole > BranchCount * ZoneSize) return 0;
    const int zone = (hole - 1) / ZoneSize;
    const int factor = factors[static_cast<std::size_t>(zone)];
    if (factor == 0) return 0;
    // The deeper in the zone, the more turns it takes to get out: the tip counts four rows.
    return factor * std::max(1, distances.homeRows() - distances(targetBranchOf(zone * ZoneSize), hole));
}

}  // namespace

UrgencyTable urgencyTable(const Position& position, const Distances& distances, int player, const Weights& weights) {
    const ZoneFactors factors = zoneFactors(position, distances, player);
    UrgencyTable table{};
    for (int hole = 1; hole <= HoleCount; ++hole)
        table[static_cast<std::size_t>(hole)] = weights.leftBehind * urgencyAt(factors, distances, hole) / 64;
    return table;
}

int shutIn(const Board& board, const Position& position, const Distances& distances, TurnGenerator& generator,
           int player, const Weights& weights) {
    const MoveTables& tables = generator.tables();
    const auto ownerAt = [&](int hole) {
        const int branch = board[hole].occupant;
        if (!BranchOwners::holds(branch)) return 0;
        const int owner = position.owners()[branch];
        return owner >= 1 && owner <= MaxPlayers ? owner : 0;
    };
    const auto touches = [&](int hole, const auto& wall) {
        for (int d = 0; d < DirectionCount; ++d)
            if (tables.lineLength(hole, d) > 0 && wall(tables.line(hole, d)[0])) return true;
        return false;
    };
    const auto outside = [](int hole, int base) { return hole <= base || hole > base + ZoneSize; };
    // The player's own piece may go any way out; an opponent is only counted on to go forward.
    const auto cannotLeave = [&](int hole, int base, bool forward) {
        const int branch = board[hole].occupant;
        const int here = distances(branch, hole);
        const auto way = [&](int end) { return outside(end, base) && (!forward || distances(branch, end) < here); };
        // Most often a step out is free; the chains are searched only when none is.
        for (int d = 0; d < DirectionCount; ++d) {
            if (tables.lineLength(hole, d) == 0) continue;
            const int next = tables.line(hole, d)[0];
            if (board[next].occupant == EmptyHole && way(next)) return false;
        }
        return !generator.reaches(board, static_cast<std::int16_t>(hole), way);
    };
    const auto mine = [&](int hole) { return ownerAt(hole) == player; };
    const auto foreign = [&](int hole) { return board[hole].occupant != EmptyHole && ownerAt(hole) != player; };
    const auto leaving = [&](int hole, int zoneBranch) {
        const int owner = ownerAt(hole);
        return owner != 0 && owner != player && board[hole].occupant != zoneBranch && position.playing(owner);
    };
    // Opponents' pieces still to leave each of the player's target zones: while many are there,
    // those at the back may only be waiting for the others, as at the start of a game.
    std::array<int, BranchCount> toLeave{};
    for (int hole = 1; hole <= BranchCount * ZoneSize; ++hole) {
        const int zone = (hole - 1) / ZoneSize;
        const int zoneBranch = targetBranchOf(zone * ZoneSize);
        if (position.owners()[zoneBranch] == player && leaving(hole, zoneBranch)) ++toLeave[static_cast<std::size_t>(zone)];
    }
    // ... but when none of them has a way forward out, nobody is waiting for anybody: the wall
    // holds them all, and only the player can open it. Found once per zone, when first needed.
    std::array<int, BranchCount> allHeld{};  // 0 not looked at, 1 held, -1 some piece may go
    const auto everyOneHeld = [&](int base, int zoneBranch) {
        int& held = allHeld[static_cast<std::size_t>(base / ZoneSize)];
        if (held == 0) {
            held = 1;
            for (int hole = base + 1; hole <= base + ZoneSize && held == 1; ++hole)
                if (leaving(hole, zoneBranch) && !cannotLeave(hole, base, true)) held = -1;
        }
        return held == 1;
    };
    int count = 0;
    for (int hole = 1; hole <= BranchCount * ZoneSize; ++hole) {
        const int owner = ownerAt(hole);
        if (owner == 0) continue;
        const int base = (hole - 1) / ZoneSize * ZoneSize;
        const int zoneBranch = targetBranchOf(base);
        const int zoneOwner = position.owners()[zoneBranch];
        if (zoneOwner == player) {
            // An opponent's piece left on the player's target zone, walled in with the player's help.
            if (weights.shutInTheirs > 0 && leaving(hole, zoneBranch) && touches(hole, mine) &&
                (toLeave[static_cast<std::size_t>(base / ZoneSize)] <= weights.theirsLeftAtMost
                     ? cannotLeave(hole, base, true)
                     : everyOneHeld(base, zoneBranch)))
                count += weights.shutInTheirs;
        } else if (owner == player && zoneOwner >= 1 && zoneOwner <= MaxPlayers && position.playing(zoneOwner)) {
            // The player's own piece on a zone an opponent still playing must fill, walled in by others.
            if (weights.shutInOwn > 0 && touches(hole, foreign) && cannotLeave(hole, base, false)) count += weights.shutInOwn;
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
    int leftBehind = 0;
    const ZoneFactors factors = zoneFactors(position, distances, player);
    for (int i = 0; i < count; ++i) {
        const int hole = pieces[i];
        const int branch = board[hole].occupant;
        const int d = distances(branch, hole);
        total += d;
        last = std::max(last, d);
        leftBehind += urgencyAt(factors, distances, hole);
    }
    // A piece far behind the others has nobody left to jump over.
    const int behind = std::max(0, last - total / count - weights.stragglerSlack);
    return weights.distance * position.distance(player) + weights.square * position.squares(player) / 16 +
           weights.straggler * behind + weights.leftBehind * leftBehind / 64;
}

int evaluate(const Position& position, const Distances& distances, TurnGenerator& generator, int player,
             const Weights& weights, int ply) {
    if (position.finished(player)) return WinScore - ply;
    // A game that can never end is bad for the player whoever else it shuts out, so the walled-in
    // pieces count against the player to move only.
    const int mine = remainingWork(position, distances, player, weights) +
                     shutIn(position.board(), position, distances, generator, player, weights);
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
    return (strongest < 0 ? 0 : strongest * weights.opponents / 100) - mine;
}

}  // namespace engine
