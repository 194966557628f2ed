// The board and players model: holes, zones, branches, owners, active players and names.
#pragma once

#include <cstdint>

#include "rules/bounded_string.h"
#include "rules/one_based_array.h"
#include "rules/rule_set.h"

constexpr int HoleCount = 121;
constexpr int BranchCount = 6;
constexpr int MaxPlayers = 6;
constexpr int ZoneSize = 10;
constexpr std::int16_t NoHole = -1;
constexpr std::int16_t EmptyHole = -1;
constexpr std::int16_t NoOwner = -1;

// Field order of the record; a game file stores them in another order.
struct Hole {
    std::int16_t occupant = EmptyHole;
    std::int16_t upRight = 0;
    std::int16_t upLeft = 0;
    std::int16_t right = 0;
    std::int16_t left = 0;
    std::int16_t downRight = 0;
    std::int16_t downLeft = 0;
    std::int16_t x = 0;
    std::int16_t y = 0;

    friend bool operator==(const Hole&, const Hole&) = default;
};

using Board = OneBasedArray<Hole, HoleCount>;
using BranchOwners = OneBasedArray<std::int16_t, BranchCount>;
using ActiveFlags = OneBasedArray<std::uint8_t, MaxPlayers>;
using PlayerName = BoundedString<20>;
using PlayerNames = OneBasedArray<PlayerName, MaxPlayers>;

// Branch k's target zone is holes TargetZoneBase[k] + 1 .. TargetZoneBase[k] + 10.
inline constexpr OneBasedArray<std::int16_t, BranchCount> TargetZoneBase{{30, 20, 10, 0, 50, 40}};

constexpr bool isHoleNumber(int hole) { return hole >= 1 && hole <= HoleCount; }

// Whether `hole` lies on branch k's target zone (k from 1 to 6).
constexpr bool inTargetZone(int branch, int hole) {
    return hole > TargetZoneBase[branch] && hole <= TargetZoneBase[branch] + ZoneSize;
}
// The branch whose target zone holds `hole`, 0 for a hole on none (the centre).
constexpr int targetZoneBranch(int hole) {
    for (int branch = 1; branch <= BranchCount; ++branch)
        if (inTargetZone(branch, hole)) return branch;
    return 0;
}

// The first hole of branch k's start zone minus one (start zones are the opposite branch's targets).
constexpr std::int16_t startZoneBase(int branch) { return TargetZoneBase[(branch + 2) % BranchCount + 1]; }

// Sets the owners for a player count of 2, 3, 4 or 6 (any other count leaves them as they were)
// and makes players 1..playerCount active, every higher number inactive.
// Under rules of one branch a player, a two-player game gives player 1 branch 1 and player 2
// branch 4, top against bottom, and nobody the other four.
void assignBranches(std::int16_t playerCount, BranchOwners& owners, ActiveFlags& flags,
                    const RuleSet& rules = DefaultRules);

// The start of a new game under `rules`: with one branch a player at two players, the pieces of
// the branches nobody plays leave the board; otherwise the board stays as the template set it
// (in the four-player game the two unplayed branches stay where they start).
void clearUnplayedBranches(Board& board, const BranchOwners& owners, std::int16_t playerCount, const RuleSet& rules);

// Moves the piece in `from` to `to`; the same hole twice leaves the board unchanged.
void movePiece(Board& board, std::int16_t from, std::int16_t to);

// The selection rule: the current player may pick up the piece in `hole`.
bool mayPickUp(const Board& board, const BranchOwners& owners, std::int16_t hole, std::int16_t currentPlayer);
