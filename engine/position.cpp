// The position a search plays on: the board, who still plays, and running sums kept move by move.
#include "engine/position.h"

#include <algorithm>

namespace engine {

// Keeps the totals a search reads, so that playing a turn costs a few additions instead of a scan
// of the board. The constructor fills them from the whole board; make() then changes each by the
// difference the moved piece makes, and unmake() is make() with the ends swapped, so turns are
// taken back in reverse order. Owners outside 1 to MaxPlayers are skipped because owners index the
// tables.
Position::Position(const GameState& game, const Distances& distances, const RuleSet& rules)
    : distances_(distances), antiBlock_(rules.antiBlock), board_(game.board), owners_(game.branchOwners), // A count from a damaged file must not index outside the tables.
      playerCount_(std::clamp<int>(game.playerCount, 0, MaxPlayers)),
      firstPlaceOpen_(game.winner == 0) {
    for (int player = 1; player <= MaxPlayers; ++player)
        active_[static_cast<std::size_t>(player)] = player <= playerCount_ && game.activeFlags[player] == 1;
    for (int branch = 1; branch <= BranchCount; ++branch) {
        const int owner = owners_[branch];
        if (owner < 1 || owner > MaxPlayers) continue;
        needed_[static_cast<std::size_t>(owner)] += ZoneSize;
        distance_[static_cast<std::size_t>(owner)] -= distances.homeSum(branch);
    }
    for (int hole = 1; hole <= HoleCount; ++hole) {
        const int branch = board_[hole].occupant;
        if (branch == EmptyHole) continue;
        hash_ ^= ZobristKeys.piece(hole, branch);
        countBlocker(hole, branch, 1);
        if (BranchOwners::holds(branch)) branchDistance_[static_cast<std::size_t>(branch)] += distances(branch, hole);
        const int owner = ownerAt(hole);
        if (owner == 0) continue;
        auto& list = pieces_[static_cast<std::size_t>(owner)];
        int& count = count_[static_cast<std::size_t>(owner)];
        slot_[static_cast<std::size_t>(hole)] = static_cast<std::int16_t>(count);
        list[static_cast<std::size_t>(count++)] = static_cast<std::int16_t>(hole);
        distance_[static_cast<std::size_t>(owner)] += distances(branch, hole);
        squares_[static_cast<std::size_t>(owner)] += distances(branch, hole) * distances(branch, hole);
        if (distances.inTarget(branch, hole)) ++home_[static_cast<std::size_t>(owner)];
    }
}

int Position::ownerAt(int hole) const {
    const int branch = board_[hole].occupant;
    if (!BranchOwners::holds(branch)) return 0;
    const int owner = owners_[branch];
    return owner >= 1 && owner <= MaxPlayers ? owner : 0;
}

// A piece from another branch of the zone's own owner is not a blocker. With anti-blocage
// finished() adds this count to the pieces at home: of 10 needed, 7 home and 3 blockers finish the
// player.
void Position::countBlocker(int hole, int branch, int change) {
    const int zone = targetZoneBranch(hole);
    if (zone == 0 || branch == zone) return;
    const int owner = owners_[zone];
    if (owner < 1 || owner > MaxPlayers) return;
    if (BranchOwners::holds(branch) && owners_[branch] == owner) return;
    blockers_[static_cast<std::size_t>(owner)] += change;
}

void Position::make(TurnMove move) {
    if (move.from == move.to || !isHoleNumber(move.from) || !isHoleNumber(move.to)) return;
    const int branch = board_[move.from].occupant;
    hash_ ^= ZobristKeys.piece(move.from, branch) ^ ZobristKeys.piece(move.to, branch);
    countBlocker(move.from, branch, -1);
    countBlocker(move.to, branch, 1);
    // Must be read before movePiece() empties the starting hole, or the player's sums and list
    // would not follow the piece.
    const int owner = ownerAt(move.from);
    movePiece(board_, move.from, move.to);
    if (!BranchOwners::holds(branch)) return;
    branchDistance_[static_cast<std::size_t>(branch)] += distances_(branch, move.to) - distances_(branch, move.from);
    if (owner == 0) return;
    const auto p = static_cast<std::size_t>(owner);
    // Going from 12 steps to 9 changes the distance by -3 and the squares by 81 - 144 = -63; the
    // swapped turn adds both back.
    const int to = distances_(branch, move.to), from = distances_(branch, move.from);
    distance_[p] += to - from;
    squares_[p] += to * to - from * from;
    home_[p] += int(distances_.inTarget(branch, move.to)) - int(distances_.inTarget(branch, move.from));
    // The piece keeps its slot, so make() and unmake() leave the list's order alone.
    const std::int16_t slot = slot_[static_cast<std::size_t>(move.from)];
    pieces_[p][static_cast<std::size_t>(slot)] = move.to;
    slot_[static_cast<std::size_t>(move.to)] = slot;
}

}  // namespace engine
