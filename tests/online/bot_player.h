// A simple deterministic player for the online tests and benchmark: the whole turn that brings its
// pieces nearest to their targets, found among every step and jump chain the move rule allows.
#pragma once

#include <cstdint>
#include <vector>

#include "rules/game_state.h"

// Every whole turn of `player` in `game` as paths of holes (a step, or a chain of jumps by the
// shortest way to each hole it can end on), in the order of the holes they start and end on.
std::vector<std::vector<std::int16_t>> wholeTurns(const GameState& game, int player);

// The turn the bot plays: the one leaving the smallest sum of (cubed) distances from the player's
// pieces to the far tips of their targets; empty when the player has no move.
std::vector<std::int16_t> chooseTurn(const GameState& game, int player);

// Greedy players can block each other for ever near the end. A bot resigns once the game has gone
// on for this many moves per player and its best turn brings it no nearer, or when it has no move.
constexpr int StalledGameMovesPerPlayer = 60;
bool wouldResign(const GameState& game, int player, int movesPlayed);
