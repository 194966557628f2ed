// A first move on the template's board, to aim real clicks.
#pragma once

#include <vector>

#include "rules/board.h"

namespace desktop_test {

struct Step {
    int from = 0;
    int to = 0;
};

// The first hole holding a piece of one of `branches` with an empty neighbour, and that neighbour.
Step firstStep(const Board& board, const std::vector<int>& branches);

}  // namespace desktop_test
