// A first move on the template's board, to aim real clicks.
#include "template_board.h"

#include <algorithm>

namespace desktop_test {

Step firstStep(const Board& board, const std::vector<int>& branches) {
    for (int from = 1; from <= HoleCount; ++from) {
        const Hole& hole = board[from];
        if (std::find(branches.begin(), branches.end(), hole.occupant) == branches.end()) continue;
        for (const int to : {hole.upRight, hole.upLeft, hole.right, hole.left, hole.downRight, hole.downLeft})
            if (isHoleNumber(to) && board[to].occupant == EmptyHole) return {from, to};
    }
    return {};
}

}  // namespace desktop_test
