// The move rule: steps to a neighbour and the jumps a rule set allows along a line.
#pragma once

#include <cstdint>

#include "rules/board.h"
#include "rules/game_state.h"
#include "rules/rule_set.h"

// True when the piece in fromHole may move to toHole. Steps count only with PieceSelected;
// neither ownership nor an empty target is tested here. The jump is the one `rules` allow, and
// under a locked goal the piece in fromHole never leaves its target zone once on it.
bool checkMove(const Board& board, std::int16_t fromHole, std::int16_t toHole, TurnState turnState,
               const RuleSet& rules = DefaultRules);

// The move a click asks for: toHole is empty and the piece in fromHole may move there.
bool mayMoveTo(const Board& board, std::int16_t fromHole, std::int16_t toHole, TurnState turnState,
               const RuleSet& rules = DefaultRules);
