// The whole rule at once: counting every sequence of moves for two opposite branches, against
// figures counted independently.
#include <gtest/gtest.h>

#include <vector>

#include "rules/board.h"
#include "rules/move_generation.h"
#include "tests/support/template_file.h"

using namespace testsupport;

namespace {

// Counts sequences of whole turns, the two branches taking turns; the pieces of the other
// branches are off the board, so each player moves one branch.
class MoveCounter {
public:
    explicit MoveCounter(const Board& board) : board_(board), generator_(board), moves_(8 * MaxPlayerTurns) {
        ActiveFlags flags;
        assignBranches(2, owners_, flags);  // branch 1 is player 1's, branch 4 player 2's
    }

    long long sequences(int depth, int branch, int otherBranch) {
        return count(depth, owners_[branch], owners_[otherBranch], 0);
    }

private:
    long long count(int depth, std::int16_t player, std::int16_t other, std::size_t base) {
        if (depth == 0) return 1;
        TurnMove* list = moves_.data() + base;
        const int found = generator_.playerTurns(board_, owners_, player, list);
        long long total = 0;
        for (int i = 0; i < found; ++i) {
            const TurnMove move = list[i];
            movePiece(board_, move.from, move.to);
            total += depth == 1 ? 1 : count(depth - 1, other, player, base + static_cast<std::size_t>(found));
            movePiece(board_, move.to, move.from);
        }
        return total;
    }

    Board board_;
    TurnGenerator generator_;
    BranchOwners owners_{};
    std::vector<TurnMove> moves_;
};

Board twoBranchBoard() {
    Board board = templateBoard();
    for (Hole& h : board)
        if (h.occupant != 1 && h.occupant != 4) h.occupant = EmptyHole;
    return board;
}

struct Depth {
    int depth;
    long long sequences;
};

void PrintTo(const Depth& d, std::ostream* os) { *os << "depth " << d.depth; }

class MoveSequences : public ::testing::TestWithParam<Depth> {};

TEST_P(MoveSequences, MatchTheIndependentCount) {
    MoveCounter counter(twoBranchBoard());
    EXPECT_EQ(counter.sequences(GetParam().depth, 1, 4), GetParam().sequences) << "depth " << GetParam().depth;
}

INSTANTIATE_TEST_SUITE_P(Depths, MoveSequences,
                         ::testing::Values(Depth{1, 14}, Depth{2, 196}, Depth{3, 5348}, Depth{4, 145924}));

TEST(MoveSequencesBoard, LeavesTheBoardAsItFoundIt) {
    const Board board = twoBranchBoard();
    MoveCounter counter(board);
    counter.sequences(3, 4, 1);
    // A second count from the same counter gives the same figure only if every move was undone.
    EXPECT_EQ(counter.sequences(2, 1, 4), 196);
}

}  // namespace
