// The board of the template game file, read for the benchmarks (positions, links, starting pieces).
#pragma once

#include <string>

#include "rules/board.h"

namespace bench {

// The committed template, or the file named; ends the program with a message if it cannot be read.
Board templateBoard(const std::string& path = "");

// The template with only the pieces of the branches listed left on it.
Board boardWithBranches(const Board& full, std::initializer_list<int> branches);

}  // namespace bench
