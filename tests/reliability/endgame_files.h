// Saved games one move away from a finish, so that random play reaches winners and game ends.
#pragma once

#include <string>
#include <vector>

#include "rules/game_state.h"

namespace reliability {

// A game for `playerCount` players in which every player but the last has all pieces on their
// targets except one, which stands on a centre hole next to the one empty target hole; the last
// player's pieces stand in the centre. With `secondFinished`, player 2 has already finished and won.
GameState nearlyFinishedGame(const Board& geometry, int playerCount, bool secondFinished);

// Writes such games as END2.IND ... and DONE3.IND ... in the current directory; gives their names.
std::vector<std::string> writeNearlyFinishedGames(const Board& geometry);

}  // namespace reliability
