// What must hold of the game record, and of the picture, whenever a game waits for a click.
#pragma once

#include <string>
#include <vector>

#include "rules/game_state.h"

namespace reliability {

// Every broken rule of a game in progress (or just ended), in words; empty when the record is
// sound. `geometry` is the template's board: no game changes its positions or links.
std::vector<std::string> brokenInvariants(const GameState& g, const Board& geometry);

// The rules a game file's content must keep, for a file the saver wrote.
std::vector<std::string> brokenSavedGame(const GameState& loaded, const Board& geometry);

// Holes whose square on the picture does not show their occupant. Holes under the dialog area
// are left out while a dialog covers it.
std::vector<std::string> pictureMismatches(const Board& board, bool dialogOpen);

}  // namespace reliability
