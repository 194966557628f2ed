// The board of the template game file, read for the benchmarks (positions, links, starting pieces), and new games on it.
#pragma once

#include <string>

#include "rules/board.h"
#include "rules/game_state.h"

namespace bench {

// The committed template, or the file named; ends the program with a message if it cannot be read.
Board templateBoard(const std::string& path = "");

// The template with only the pieces of the branches listed left on it.
Board boardWithBranches(const Board& full, std::initializer_list<int> branches);

// A game on `board` for that many players under `rules`, player 1 to move (the branches nobody
// plays under those rules taken off).
GameState newGame(const Board& board, int players, const RuleSet& rules = DefaultRules);

}  // namespace bench
