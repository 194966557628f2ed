// What a position is worth to a player: the race of every player still playing, seen from one seat.
#pragma once

#include <array>

#include "engine/distances.h"
#include "engine/position.h"

namespace engine {

// Scores beyond this mean a player has finished in the search.
constexpr int WinScore = 1 << 28;
constexpr int Infinity = WinScore + (1 << 20);

struct Weights {
    int distance = 8;         // per step still to go
    int square = 16;          // per sixteenth of a piece's distance squared: the far ones first
    int straggler = 6;        // per step the last piece lies behind `stragglerSlack` steps
    int stragglerSlack = 5;   // ... beyond the others' average
    int leftBehind = 40;      // per row a piece must cross to leave a zone an opponent must fill, as that branch comes home
    int opponents = 100;      // percent: how much the strongest opponent's remaining work counts
    int shutInOwn = 240;      // per piece of the player's walled in on a zone an opponent must fill
    int shutInTheirs = 240;   // per opponent's piece walled in on one of the player's target zones
    int theirsLeftAtMost = ZoneSize;  // ... counted only while that many or fewer are left there
};

// How much the player still has to do, in the units of the weights: 0 once finished.
int remainingWork(const Position& position, const Distances& distances, int player, const Weights& weights);

// For a piece of the player's in each hole, its urgency to leave a zone an opponent must fill, in
// the units of the weights (the deeper in the zone and the nearer that opponent's branch is to
// coming home, the more).
using UrgencyTable = std::array<int, HoleCount + 1>;
UrgencyTable urgencyTable(const Position& position, const Distances& distances, int player, const Weights& weights);

// Pieces walled in on a zone they must leave, so that the player may never finish: an opponent's
// on one of the player's target zones with the player's pieces in the wall and no turn out that
// brings it nearer home (an opponent does not always step back to come out later), and the
// player's own on a zone an opponent must fill, with others' pieces in the wall and no turn out.
// Returned in the units of the weights.
int shutIn(const Board& board, const Position& position, const Distances& distances, TurnGenerator& generator,
           int player, const Weights& weights);

// The position seen from `player`: how far ahead of the strongest opponent still playing (or of
// nobody, alone on the board); the finish counts above everything else.
int evaluate(const Position& position, const Distances& distances, TurnGenerator& generator, int player,
             const Weights& weights, int ply);

}  // namespace engine
