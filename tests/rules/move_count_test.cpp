// The whole rule at once: counting every sequence of moves for two opposite branches, against
// figures counted independently.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "rules/board.h"
#include "rules/move_rule.h"
#include "tests/support/template_file.h"

using namespace testsupport;

namespace {

class MoveCounter {
public:
    explicit MoveCounter(const Board& board) : board_(board) {
        // Only holes on one of the three lines through a hole can be reached from it; they are
        // found from the positions, so the count does not rely on the links it tests.
        for (int from = 1; from <= HoleCount; ++from) {
            for (int to = 1; to <= HoleCount; ++to) {
                const int dx = board[to].x - board[from].x, dy = board[to].y - board[from].y;
                const bool onLine = (dy == 0 && dx != 0) || (dy != 0 && dx * 28 == dy * 25) || (dy != 0 && dx * 28 == -dy * 25);
                if (onLine) lines_[from].push_back(to);
            }
        }
    }

    // Every (start, end) pair a branch can play: one step, or a chain of jumps with the piece
    // moving as it jumps, ending anywhere but where it started.
    std::vector<std::pair<int, int>> moves(int branch) {
        std::vector<std::pair<int, int>> found;
        for (int start = 1; start <= HoleCount; ++start) {
            if (board_[start].occupant != branch) continue;
            std::set<int> ends;
            for (int to : lines_[start])
                if (board_[to].occupant == EmptyHole && checkMove(board_, start, to, PieceSelected)) ends.insert(to);
            // Further jumps from wherever a jump has led.
            std::set<int> reached = {start};
            std::vector<int> pending;
            for (int to : ends)
                if (isJump(start, to)) pending.push_back(to), reached.insert(to);
            board_[start].occupant = EmptyHole;
            while (!pending.empty()) {
                const int at = pending.back();
                pending.pop_back();
                board_[at].occupant = static_cast<std::int16_t>(branch);
                for (int to : lines_[at]) {
                    if (board_[to].occupant != EmptyHole || reached.count(to)) continue;
                    if (checkMove(board_, at, to, InJumpChain)) reached.insert(to), pending.push_back(to);
                }
                board_[at].occupant = EmptyHole;
            }
            board_[start].occupant = static_cast<std::int16_t>(branch);
            reached.erase(start);
            ends.insert(reached.begin(), reached.end());
            for (int end : ends) found.emplace_back(start, end);
        }
        return found;
    }

    long long sequences(int depth, int branch, int otherBranch) {
        if (depth == 0) return 1;
        long long total = 0;
        for (auto [from, to] : moves(branch)) {
            movePiece(board_, static_cast<std::int16_t>(from), static_cast<std::int16_t>(to));
            total += depth == 1 ? 1 : sequences(depth - 1, otherBranch, branch);
            movePiece(board_, static_cast<std::int16_t>(to), static_cast<std::int16_t>(from));
        }
        return total;
    }

private:
    bool isJump(int from, int to) const {
        for (std::int16_t link : {board_[from].upRight, board_[from].upLeft, board_[from].right, board_[from].left,
                                  board_[from].downRight, board_[from].downLeft})
            if (link == to) return false;
        return true;
    }

    Board board_;
    std::vector<int> lines_[HoleCount + 1];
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
