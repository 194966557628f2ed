// What a position is worth to a player: the race of every player still playing, seen from one seat.
#pragma once

#include "engine/distances.h"
#include "engine/position.h"

namespace engine {

// Scores beyond this mean a player has finished in the search.
constexpr int WinScore = 1 << 28;
constexpr int Infinity = WinScore + (1 << 20);

struct Weights {
    int distance = 8;         // per step still to go
    int square = 8;           // per sixteenth of a piece's distance squared: the far ones first
    int straggler = 6;        // per step the last piece lies behind `stragglerSlack` steps
    int stragglerSlack = 5;   // ... beyond the others' average
    int leftBehind = 48;      // per piece on its start zone, as the branch bound for it comes home
    int shutIn = 240;         // per opponent's piece walled in on one of the player's target zones
};

// How much the player still has to do, in the units of the weights: 0 once finished.
int remainingWork(const Position& position, const Distances& distances, int player, const Weights& weights);

// An opponent's pieces left on one of the player's target zones (a few, once the rest have gone)
// with no turn that takes them out: the player could never finish while they stay, and an
// opponent does not always step back to come out later.
int shutIn(const Position& position, TurnGenerator& generator, int player);

// The position seen from `player`: how far ahead of the strongest opponent still playing (or of
// nobody, alone on the board); the finish counts above everything else.
int evaluate(const Position& position, const Distances& distances, TurnGenerator& generator, int player,
             const Weights& weights, int ply);

}  // namespace engine
