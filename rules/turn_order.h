// Finishing and turn order: who has filled their targets, who won, whose turn is next.
#pragma once

#include <cstdint>

#include "rules/board.h"
#include "rules/game_state.h"

// Runs the finish test for `player`; true when exactly one player is still active.
bool checkFinished(const Board& board, const BranchOwners& owners, ActiveFlags& flags, std::int16_t player,
                   std::int16_t& winner);

// Ends the current player's turn: finish test, game over, next active player, AwaitSelection.
void advanceTurn(GameState& game);
