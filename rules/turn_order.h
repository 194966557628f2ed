// Finishing and turn order: who has filled their targets, who won, whose turn is next.
#pragma once

#include <cstdint>

#include "rules/board.h"
#include "rules/game_state.h"
#include "rules/rule_set.h"

// Whether `player`'s target zones are filled as the rules count them: every hole of every zone the
// player moves into holding a piece of that zone's own branch; or, with anti-blocage, every hole
// holding either such a piece or one that is not the player's (anyone else's, whether that player
// still races, has finished or is nobody's), with at least one of the latter. A player who owns no
// branch has nothing left to fill, as the finish test always counted it.
bool targetsFilled(const Board& board, const BranchOwners& owners, std::int16_t player, const RuleSet& rules = DefaultRules);

// Runs the finish test for `player`; true when exactly one player is still active.
bool checkFinished(const Board& board, const BranchOwners& owners, ActiveFlags& flags, std::int16_t player,
                   std::int16_t& winner, const RuleSet& rules = DefaultRules);

// Ends the current player's turn under game.rules: the finish test of the player who moved, then,
// with anti-blocage, of every other player still active in turn order (a turn may complete
// someone else's blocked zone); game over, next active player, AwaitSelection.
void advanceTurn(GameState& game);
