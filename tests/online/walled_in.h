// A position in which a player has no turn at all, for the tests of a computer that must pass.
#pragma once

#include <cstdint>
#include <vector>

#include "rules/board.h"
#include "rules/game_state.h"

namespace onlinetest {

// The template's holes with branches 1 and 4 on their start points, every hole branch 1 could
// step or jump to filled with more of branch 4, and no other piece: in a two-player game the
// first player (branches 1 to 3) is walled in, the second (4 to 6) is not.
Board walledInBoard();
// Branch 1 can go nowhere on `board`.
bool walledIn(const Board& board);
// A whole turn of the second player after which the first is still walled in (empty if none).
std::vector<std::int16_t> turnKeepingTheWall(const GameState& game);

}  // namespace onlinetest
