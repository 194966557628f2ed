// Saved games one move away from a finish, so that random play reaches winners and game ends.
#include "endgame_files.h"

#include <set>
#include <stdexcept>

#include "in_process_game.h"

namespace reliability {
namespace {

// Builds game states by placing pieces straight on a copy of the given board, then saves them
// under fixed names. The board's links are kept and its occupants replaced. Pieces are placed in
// three passes whose order matters: whole zones are filled first, then one piece per nearly
// finished player steps out, and last the final player's pieces take centre holes the second pass
// did not reserve. If a pass finds no suitable hole it throws, so no half-built game is returned.
bool isCentre(int hole) { return hole > 6 * ZoneSize && hole <= HoleCount; }

// The order decides which centre hole is tried first. A link need not be a hole number, so callers
// check it before using it as an index.
std::vector<int> linksOf(const Hole& h) { return {h.upRight, h.upLeft, h.right, h.left, h.downRight, h.downLeft}; }

}  // namespace

GameState nearlyFinishedGame(const Board& geometry, int playerCount, bool secondFinished) {
    GameState g;
    g.board = geometry;
    for (Hole& h : g.board) h.occupant = EmptyHole;
    g.playerCount = static_cast<std::int16_t>(playerCount);
    // Has to come before the passes below, which all read branchOwners.
    assignBranches(g.playerCount, g.branchOwners, g.activeFlags);
    g.currentPlayer = 1;
    g.turnState = AwaitSelection;
    for (int p = 1; p <= playerCount; ++p) g.playerNames[p] = "Joueur " + std::to_string(p);
    // Player 2 is marked inactive and the winner; the second pass skips it, so its pieces all stay
    // on their targets.
    if (secondFinished) {
        g.activeFlags[2] = 0;
        g.winner = 2;
    }
    std::set<int> used;
    for (int branch = 1; branch <= BranchCount; ++branch) {
        const int owner = g.branchOwners[branch];
        // An occupant is a branch number, not a player number. Pieces of a branch without an owner
        // stay in its start zone.
        if (owner == NoOwner) {
            for (int h = startZoneBase(branch) + 1; h <= startZoneBase(branch) + ZoneSize; ++h) g.board[h].occupant = branch;
        } else if (owner < playerCount) {
            for (int h = TargetZoneBase[branch] + 1; h <= TargetZoneBase[branch] + ZoneSize; ++h) g.board[h].occupant = branch;
        }
    }
    // One piece of each nearly finished player steps out of its target zone into the centre.
    std::set<int> doneBranch;
    for (int branch = 1; branch <= BranchCount; ++branch) {
        const int owner = g.branchOwners[branch];
        if (owner == NoOwner || owner >= playerCount || (secondFinished && owner == 2)) continue;
        // The set holds player numbers, so a player with several branches moves a piece out of the
        // first one only.
        if (doneBranch.count(owner) != 0) continue;
        bool placed = false;
        for (int h = TargetZoneBase[branch] + 1; h <= TargetZoneBase[branch] + ZoneSize && !placed; ++h) {
            for (int link : linksOf(g.board[h])) {
                if (isCentre(link) && used.count(link) == 0 && g.board[link].occupant == EmptyHole) {
                    g.board[link].occupant = static_cast<std::int16_t>(branch);
                    g.board[h].occupant = EmptyHole;
                    used.insert(link);
                    // Reserving the neighbours keeps later pieces from standing beside this one
                    // and blocking its way.
                    for (int next : linksOf(g.board[link]))
                        if (isHoleNumber(next)) used.insert(next);
                    placed = true;
                    break;
                }
            }
        }
        if (!placed) throw std::logic_error("no centre hole beside the target zone");
        doneBranch.insert(owner);
    }
    // The last player's pieces wait in the centre, clear of the holes just used.
    for (int branch = 1; branch <= BranchCount; ++branch) {
        if (g.branchOwners[branch] != playerCount) continue;
        int placed = 0;
        // Goes down from the highest hole and stops where the zones begin, the same bound as in
        // isCentre.
        for (int h = HoleCount; h > 6 * ZoneSize && placed < ZoneSize; --h) {
            if (g.board[h].occupant == EmptyHole && used.count(h) == 0) {
                g.board[h].occupant = static_cast<std::int16_t>(branch);
                used.insert(h);
                ++placed;
            }
        }
        if (placed != ZoneSize) throw std::logic_error("no room in the centre");
    }
    return g;
}

std::vector<std::string> writeNearlyFinishedGames(const Board& geometry) {
    std::vector<std::string> names;
    for (int count : {2, 3, 4, 6}) {
        const std::string name = "END" + std::to_string(count) + ".IND";
        if (saveState(nearlyFinishedGame(geometry, count, false), name) != 0) throw std::runtime_error("cannot save " + name);
        names.push_back(name);
        // With two players, player 2 is also the last one, whose pieces stand in the centre, so it
        // cannot be the finished one.
        if (count == 2) continue;
        const std::string done = "DONE" + std::to_string(count) + ".IND";
        if (saveState(nearlyFinishedGame(geometry, count, true), done) != 0) throw std::runtime_error("cannot save " + done);
        names.push_back(done);
    }
    return names;
}

}  // namespace reliability
