// The move rule on the template board: steps, jumps along the three lines, and boards from damaged files.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "rules/move_rule.h"
#include "tests/support/template_file.h"

using namespace testsupport;

namespace {

// Displacement between a hole and its neighbour, in the units of Hole's x and y. A positive dy
// leads down: the down-right diagonal adds 28 to y for every 25 added to x, the up-right one takes
// 28 away.
struct Offset {
    const char* name;
    int dx, dy;
};

// The three lines of the lattice, each walked left to right.
const Offset Lines[] = {{"row", 50, 0}, {"down-right diagonal", 25, 28}, {"up-right diagonal", 25, -28}};
// The three lines again, each in both directions, so every step or short jump is tried from either
// end. The names appear only in failure messages; the tests find the target through dx and dy, not
// through a link of the same name.
const Offset Neighbours[] = {{"upRight", 25, -28}, {"upLeft", -25, -28},  {"right", 50, 0},
                             {"left", -50, 0},     {"downRight", 25, 28}, {"downLeft", -25, 28}};
// Used where the answer must hold or fail in each state. The jump tests take only PieceSelected
// and InJumpChain, the two states in which a jump is expected to be legal.
const TurnState AllStates[] = {TurnOver, AwaitSelection, PieceSelected, InJumpChain};

// Reads both holes from the board, so from and to must be valid hole numbers. The test that passes
// numbers off the board prints the bare numbers instead.
std::string describe(const Board& board, int from, int to) {
    return "from hole " + std::to_string(from) + " (" + std::to_string(board[from].x) + "," +
           std::to_string(board[from].y) + ") to hole " + std::to_string(to) + " (" + std::to_string(board[to].x) +
           "," + std::to_string(board[to].y) + ")";
}

// The longest run of holes along a line, found from the positions alone.
std::vector<int> longestRun(const Board& board, const Offset& line) {
    // Returns hole numbers from left to right, so run[0] is the left end and run[k] lies k steps
    // from it. Working from positions rather than links keeps the expected line independent of the
    // links that the damage tests alter.
    std::vector<int> best;
    for (int hole = 1; hole <= HoleCount; ++hole) {
        if (holeAtCorner(board, board[hole].x - line.dx, board[hole].y - line.dy) != 0) continue;  // not a run's start
        std::vector<int> run;
        // holeAtCorner gives 0 where no hole lies, which ends the run. The offset must not be (0,
        // 0), or the walk would stay on one hole forever.
        for (int h = hole; h != 0; h = holeAtCorner(board, board[h].x + line.dx, board[h].y + line.dy)) run.push_back(h);
        // The strict comparison keeps the first of several equally long runs, the one whose left
        // end has the lowest hole number, so each call picks the same line.
        if (run.size() > best.size()) best = run;
    }
    return best;
}

TEST(CheckMoveSteps, ToEachNeighbourOnlyRightAfterSelection) {
    const Board boards[] = {emptyBoard(), templateBoard()};  // targets empty and occupied alike
    int steps = 0;
    for (const Board& board : boards) {
        for (int from = 1; from <= HoleCount; ++from) {
            for (const Offset& n : Neighbours) {
                const int to = holeAtCorner(board, board[from].x + n.dx, board[from].y + n.dy);
                if (to == 0) continue;
                ++steps;
                // A step is legal in PieceSelected alone. InJumpChain must refuse it, so a chain
                // of jumps cannot go on with a single step, whether the target is empty or not.
                for (TurnState state : AllStates)
                    EXPECT_EQ(checkMove(board, from, to, state), state == PieceSelected)
                        << n.name << " step " << describe(board, from, to) << " in state " << state;
            }
        }
    }
    // Each direction splits the 121 holes into 17 lines, and a line of n holes has n - 1 neighbour
    // pairs, which leaves 121 - 17 = 104 pairs. Times 3 directions, 2 ways and 2 boards, that
    // makes 1248 steps. A wrong count means the lookup by position missed holes.
    EXPECT_EQ(steps, 2 * 2 * 3 * (121 - 17));  // every neighbour pair, both ways, on both boards
}

TEST(CheckMoveJumps, OverAnAdjacentPieceInEveryDirectionFromEveryHole) {
    int jumps = 0;
    for (int from = 1; from <= HoleCount; ++from) {
        for (const Offset& n : Neighbours) {
            Board board = emptyBoard();
            const int over = holeAtCorner(board, board[from].x + n.dx, board[from].y + n.dy);
            // The second lookup runs only when there is a hole to jump over, so 0 is never used as
            // a board index. At the rim either lookup may give 0, and the direction is then
            // skipped.
            const int to = over ? holeAtCorner(board, board[over].x + n.dx, board[over].y + n.dy) : 0;
            if (to == 0) continue;
            ++jumps;
            board[from].occupant = 1;
            // The target is tried empty and occupied with the same expected answers, because
            // checkMove does not judge who stands there. Refusing an occupied target is left to
            // mayMoveTo, tested at the end.
            for (std::int16_t target : {EmptyHole, std::int16_t{4}}) {
                board[to].occupant = target;
                // Emptied on each pass, since the pass for the first target ends with branch 6
                // still standing here and the check below needs nothing to jump.
                board[over].occupant = EmptyHole;
                EXPECT_FALSE(checkMove(board, from, to, InJumpChain)) << "nothing to jump, " << describe(board, from, to);
                // Runs through all six branches, including 1, the moving piece's own: a player may
                // jump over their own pieces as well as those of others.
                for (std::int16_t jumped = 1; jumped <= 6; ++jumped) {
                    board[over].occupant = jumped;
                    for (TurnState state : {PieceSelected, InJumpChain})
                        EXPECT_TRUE(checkMove(board, from, to, state))
                            << n.name << " jump over branch " << jumped << ", " << describe(board, from, to);
                }
            }
        }
    }
    // Guards against a test that passes by trying nothing, as it would if holeAtCorner found no
    // holes and every direction were skipped.
    EXPECT_GT(jumps, 0);
}

// A move between two holes `distance` steps apart on a line, with pieces on the holes between
// whose positions (1 = next to the left end) are listed.
struct JumpCase {
    int distance;
    // Positions run from 1 to distance - 1 and count from the left end even when the move goes
    // right to left. With distance 4 and start 3, the ends are run[3] and run[7], and position 2
    // is run[5].
    std::vector<int> occupied;
    bool legal;
};

std::string describe(const JumpCase& c) {
    std::string s = std::to_string(c.distance) + " holes away, pieces between at {";
    for (int p : c.occupied) s += " " + std::to_string(p);
    return s + " }";
}

// GoogleTest finds this overload through the type's namespace, so it has to stay beside JumpCase.
// Without it a failing case would be shown as raw bytes.
void PrintTo(const JumpCase& c, std::ostream* os) { *os << describe(c); }

class CheckMoveAlongLines : public ::testing::TestWithParam<JumpCase> {};

// Slides each pattern along the longest run of every line. Distance 2 fits at 11 starts, distance
// 12 only at start 0, and each placement is tried with and without outside pieces, in both
// directions, and with the target empty and occupied.
TEST_P(CheckMoveAlongLines, GivesTheSameAnswerEverywhereOnEveryLineBothWays) {
    const JumpCase& c = GetParam();
    int tried = 0;
    for (const Offset& line : Lines) {
        const std::vector<int> run = longestRun(templateBoard(), line);
        // The cases of distance 12 need 13 holes in the run. On a shorter one they would drop out
        // of the loop below without a failure.
        ASSERT_EQ(run.size(), 13u) << line.name;
        for (int start = 0; start + c.distance < static_cast<int>(run.size()); ++start) {
            const int left = run[start], right = run[start + c.distance];
            for (bool clutterOutside : {false, true}) {
                for (bool leftToRight : {true, false}) {
                    for (std::int16_t target : {EmptyHole, std::int16_t{3}}) {
                        Board board = emptyBoard();
                        // Fills the rest of the run beyond both ends. Only the holes between from
                        // and to may count, so these pieces must not change the answer.
                        if (clutterOutside)
                            for (int i = 0; i < static_cast<int>(run.size()); ++i)
                                if (i < start || i > start + c.distance) board[run[i]].occupant = 6;
                        // Gives the listed pieces branches 1, 2, 3 in turn, so patterns with
                        // several pieces mix branches. The legal answer depends on where the
                        // pieces stand, not on whose they are.
                        for (std::size_t k = 0; k < c.occupied.size(); ++k)
                            board[run[start + c.occupied[k]]].occupant = static_cast<std::int16_t>(k % 6 + 1);
                        // Swapping the ends mirrors the pattern for the mover: at distance 4, a
                        // piece at position 1 is next to the start going right, but next to the
                        // target going left.
                        const int from = leftToRight ? left : right, to = leftToRight ? right : left;
                        board[from].occupant = 2;
                        board[to].occupant = target;
                        ++tried;
                        for (TurnState state : {PieceSelected, InJumpChain})
                            EXPECT_EQ(checkMove(board, from, to, state), c.legal)
                                << line.name << ", " << describe(c) << ", " << describe(board, from, to)
                                << (clutterOutside ? ", pieces beyond both ends" : "")
                                << (target == EmptyHole ? "" : ", target occupied") << ", state " << state;
                    }
                }
            }
        }
    }
    EXPECT_GT(tried, 0);
}

// Legal rows have an even distance and exactly one piece, at distance / 2: 12 with {6} passes,
// while {6, 11} fails for the extra piece. Odd distances have no middle hole, so the rows try the
// holes on either side of it, such as 3 and 4 for distance 7.
INSTANTIATE_TEST_SUITE_P(
    Patterns, CheckMoveAlongLines,
    ::testing::Values(
        // Short jumps.
        JumpCase{2, {1}, true}, JumpCase{2, {}, false},
        // Four holes away: only the middle one of the three between may hold a piece.
        JumpCase{4, {2}, true}, JumpCase{4, {1}, false}, JumpCase{4, {3}, false}, JumpCase{4, {1, 2}, false},
        JumpCase{4, {2, 3}, false}, JumpCase{4, {1, 3}, false}, JumpCase{4, {1, 2, 3}, false}, JumpCase{4, {}, false},
        // Six holes away.
        JumpCase{6, {3}, true}, JumpCase{6, {2}, false}, JumpCase{6, {4}, false}, JumpCase{6, {3, 4}, false},
        JumpCase{6, {1, 3}, false}, JumpCase{6, {3, 5}, false}, JumpCase{6, {}, false},
        // The longest jumps of the board.
        JumpCase{8, {4}, true}, JumpCase{8, {3}, false}, JumpCase{10, {5}, true}, JumpCase{10, {5, 9}, false},
        JumpCase{12, {6}, true}, JumpCase{12, {1}, false}, JumpCase{12, {6, 11}, false}, JumpCase{12, {1, 6}, false},
        JumpCase{12, {}, false},
        // An odd number of holes away never is a jump, whatever stands between.
        JumpCase{3, {1}, false}, JumpCase{3, {2}, false}, JumpCase{3, {1, 2}, false}, JumpCase{3, {}, false},
        JumpCase{5, {2}, false}, JumpCase{5, {3}, false}, JumpCase{7, {3}, false}, JumpCase{7, {4}, false},
        JumpCase{11, {5}, false}, JumpCase{11, {6}, false}));

// Pairs of holes on no line of the lattice (or on one, too close for a jump), with a piece on the
// hole halfway between when there is one.
struct OffLine {
    const char* name;
    int dx, dy;
    // Set for pairs that are direct neighbours: they are legal as a step in PieceSelected and
    // illegal in the other states, with no piece needed between them.
    bool stepWithSelection;
};

void PrintTo(const OffLine& c, std::ostream* os) { *os << c.name; }

class CheckMoveOffTheLines : public ::testing::TestWithParam<OffLine> {};

TEST_P(CheckMoveOffTheLines, IsIllegal) {
    const OffLine& c = GetParam();
    int tried = 0;
    for (int from = 1; from <= HoleCount; ++from) {
        Board board = emptyBoard();
        const int to = holeAtCorner(board, board[from].x + c.dx, board[from].y + c.dy);
        if (to == 0) continue;
        ++tried;
        board[from].occupant = 1;
        // Sums are kept doubled so that a midpoint is looked up only when both halves are whole.
        // An offset of 75 in x gives an odd sum and no midpoint, while (0, 112) has a hole at (0,
        // 56). The piece put there makes the pair look like a jump in everything but its
        // direction.
        const int twiceX = board[from].x + board[to].x, twiceY = board[from].y + board[to].y;
        if (twiceX % 2 == 0 && twiceY % 2 == 0)
            if (int middle = holeAtCorner(board, twiceX / 2, twiceY / 2)) board[middle].occupant = 5;
        for (TurnState state : AllStates) {
            const bool expected = c.stepWithSelection && state == PieceSelected;
            EXPECT_EQ(checkMove(board, from, to, state), expected) << c.name << ", " << describe(board, from, to);
            // Reversed, the move starts on an empty hole and ends on the piece, yet the same
            // answer is expected: checkMove does not ask for a piece at the start.
            EXPECT_EQ(checkMove(board, to, from, state), expected) << c.name << ", reversed " << describe(board, to, from);
        }
    }
    // Every offset must join at least one pair of holes on the board, otherwise its case would
    // prove nothing.
    EXPECT_GT(tried, 0) << c.name;
}

// A diagonal keeps 25 in x to 28 in y, so 56 down belongs with 50 across, and (100, 56) is on no
// line. The rows of three holes do follow a line, but an odd distance is no jump and is too long
// for a step.
INSTANTIATE_TEST_SUITE_P(Pairs, CheckMoveOffTheLines,
                         ::testing::Values(OffLine{"straight below", 0, 56, false},
                                           OffLine{"four rows straight below", 0, 112, false},
                                           OffLine{"six rows straight above", 0, -168, false},
                                           OffLine{"two rows down, four columns right", 100, 56, false},
                                           OffLine{"two rows down, four columns left", -100, 56, false},
                                           OffLine{"two rows up, four columns right", 100, -56, false},
                                           OffLine{"two rows down, six columns right", 150, 56, false},
                                           OffLine{"four rows down, two columns right", 50, 112, false},
                                           OffLine{"four rows down, eight columns right", 200, 112, false},
                                           OffLine{"one row down, three columns right", 75, 28, false},
                                           OffLine{"three rows up, one column left", -25, -84, false},
                                           OffLine{"one hole along a row", 50, 0, true},
                                           OffLine{"one hole down the diagonal", 25, 28, true},
                                           OffLine{"three holes along a row", 150, 0, false},
                                           OffLine{"three holes up the diagonal", 75, -84, false}));

// A hole lies 0 steps from itself on every line, which is an even distance, so this case needs its
// own check in every state.
TEST(CheckMoveEdges, EqualHolesAreNeverAMove) {
    const Board boards[] = {emptyBoard(), templateBoard()};
    for (const Board& board : boards)
        for (std::int16_t hole = 1; hole <= HoleCount; ++hole)
            for (TurnState state : AllStates) EXPECT_FALSE(checkMove(board, hole, hole, state)) << hole;
}

TEST(CheckMoveEdges, HoleNumbersOffTheBoardAreNeverAMove) {
    // The numbers a missing link may hold are never taken for holes.
    const Board& board = templateBoard();
    // Holes are numbered 1 to 121, so 0 and 122 are the nearest numbers outside, and the last two
    // are the limits of 16 bits. Each is tried as start and as target.
    for (std::int16_t outside : {0, -1, 122, 200, 32767, -32768}) {
        for (std::int16_t hole : {1, 61, 121}) {
            for (TurnState state : AllStates) {
                EXPECT_FALSE(checkMove(board, outside, hole, state)) << outside << " -> " << hole;
                EXPECT_FALSE(checkMove(board, hole, outside, state)) << hole << " -> " << outside;
            }
        }
        // Both ends are equal and off the board at once, in the state that allows the most moves.
        EXPECT_FALSE(checkMove(board, outside, outside, PieceSelected));
    }
}

TEST(CheckMoveEdges, TheRuleChangesNothing) {
    Board board = templateBoard();
    board[65].occupant = 3;
    const Board before = board;
    // Goes through all 121 * 121 pairs, legal or not, and ignores the answers; only the comparison
    // with the copy afterwards matters.
    for (int from = 1; from <= HoleCount; ++from)
        for (int to = 1; to <= HoleCount; ++to) checkMove(board, from, to, InJumpChain);
    EXPECT_EQ(board, before);
}

// A board read from a file may hold any links. Each case damages one link of the otherwise legal
// jump from the left end of the longest run to four holes on, over the piece in the middle.
struct DamagedLink {
    const char* name;
    int line;        // index into Lines
    int hole;        // position along the run whose link is damaged
    bool stopLink;   // damage the right end's link back instead of a walk link
    int value;       // the damaged link
    // Hole numbers along a run differ from line to line, so a link to a real hole is given by
    // position and turned into a number in the test. When this is 0 or more, value is ignored.
    int toPosition;  // or, when not -1, the hole at this position along the run
};

// Adds the value and the line, since the same case names come back for each of the three lines.
void PrintTo(const DamagedLink& c, std::ostream* os) { *os << c.name << " (" << c.value << ") on " << Lines[c.line].name; }

class CheckMoveOnDamagedBoards : public ::testing::TestWithParam<DamagedLink> {};

TEST_P(CheckMoveOnDamagedBoards, IsIllegalAndStaysOnTheBoard) {
    const DamagedLink& c = GetParam();
    const Offset& line = Lines[c.line];
    Board board = emptyBoard();
    const std::vector<int> run = longestRun(board, line);
    ASSERT_EQ(run.size(), 13u);
    const int from = run[0], over = run[2], to = run[4];
    board[from].occupant = 1;
    board[over].occupant = 4;
    // Shows that the jump is legal before the damage, so a refusal afterwards can come only from
    // the one link changed.
    ASSERT_TRUE(checkMove(board, from, to, InJumpChain)) << "the undamaged jump";

    // Picks the links by line: walk leads from the left end to the right one, back leads the
    // opposite way. They must match the order of Lines, or the damage would hit a link that the
    // jump does not use.
    std::int16_t Hole::*walk = c.line == 0 ? &Hole::right : c.line == 1 ? &Hole::downRight : &Hole::upRight;
    std::int16_t Hole::*back = c.line == 0 ? &Hole::left : c.line == 1 ? &Hole::upLeft : &Hole::downLeft;
    const int value = c.toPosition >= 0 ? run[c.toPosition] : c.value;
    Hole& damaged = board[run[c.hole]];
    (c.stopLink ? damaged.*back : damaged.*walk) = static_cast<std::int16_t>(value);

    // One damaged link must spoil the jump in both directions, so the answer for the reversed move
    // has to depend on the same links as the forward one.
    for (TurnState state : {PieceSelected, InJumpChain}) {
        EXPECT_FALSE(checkMove(board, from, to, state)) << c.name << " on the " << line.name;
        EXPECT_FALSE(checkMove(board, to, from, state)) << c.name << " on the " << line.name << ", reversed";
    }
}

std::vector<DamagedLink> damagedLinks() {
    std::vector<DamagedLink> cases;
    for (int line = 0; line < 3; ++line) {
        for (int value : {0, -1, 122, 32767, -32768}) {
            cases.push_back({"a walk link leading off the board", line, 1, false, value, -1});
            cases.push_back({"the first walk link leading off the board", line, 0, false, value, -1});
            // Without its stop link the walk runs past the end to the edge of the board.
            cases.push_back({"the stop link leading off the board", line, 4, true, value, -1});
        }
        // The jump goes from position 0 to 4 over the piece at 2. This link and the next two make
        // a walk that circles without reaching the target, so the test also shows that checkMove
        // returns. The last one goes from 1 to 3 and never meets the piece.
        cases.push_back({"a hole linked to itself", line, 1, false, 0, 1});
        cases.push_back({"a walk link back to the moving piece", line, 1, false, 0, 0});
        cases.push_back({"a walk link from the piece back before it", line, 2, false, 0, 1});
        cases.push_back({"a walk link skipping the piece", line, 1, false, 0, 3});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Links, CheckMoveOnDamagedBoards, ::testing::ValuesIn(damagedLinks()));

// Positions far apart, as a file may hold: the distances do not fit 16 bits.
struct FarCase {
    const char* name;
    // a is the left end, b the right end and m the piece between them, which need not stand
    // halfway.
    int ax, ay, mx, my, bx, by;
    bool legal;
};

void PrintTo(const FarCase& c, std::ostream* os) { *os << c.name; }

class CheckMoveFarApart : public ::testing::TestWithParam<FarCase> {};

TEST_P(CheckMoveFarApart, ComputesDistancesWithoutOverflow) {
    const FarCase& c = GetParam();
    Board board = emptyBoard();
    // Clears every link and position, so only the three holes set up below are joined and no walk
    // can stray onto the template's links.
    for (Hole& h : board) h = Hole{EmptyHole, 0, 0, 0, 0, 0, 0, 0, 0};
    Hole& a = board[1];
    Hole& m = board[2];
    Hole& b = board[3];
    a.x = static_cast<std::int16_t>(c.ax), a.y = static_cast<std::int16_t>(c.ay);
    m.x = static_cast<std::int16_t>(c.mx), m.y = static_cast<std::int16_t>(c.my);
    b.x = static_cast<std::int16_t>(c.bx), b.y = static_cast<std::int16_t>(c.by);
    // Links along every line, so that whichever line the rule picks, its walk meets the piece.
    for (std::int16_t Hole::*walk : {&Hole::right, &Hole::downRight, &Hole::upRight}) a.*walk = 2, m.*walk = 3;
    for (std::int16_t Hole::*back : {&Hole::left, &Hole::upLeft, &Hole::downLeft}) b.*back = 2, m.*back = 1;
    a.occupant = 1;
    m.occupant = 2;
    // Two links join the ends although they lie far more than two steps apart, so a legal answer
    // has to come from the positions, with the links used only to find the piece.
    EXPECT_EQ(checkMove(board, 1, 3, InJumpChain), c.legal) << c.name;
    EXPECT_EQ(checkMove(board, 3, 1, InJumpChain), c.legal) << c.name << ", reversed";
}

// The row spans 65400, which is 1308 steps of 50 but would wrap to -136 in 16 bits. The legal
// diagonals span 58500 by 65520, 2340 steps by either measure. The flat one spans 64000 by 65520,
// 2560 steps against 2340, so it is on no line.
INSTANTIATE_TEST_SUITE_P(
    Positions, CheckMoveFarApart,
    ::testing::Values(FarCase{"row across the whole 16-bit range", -32700, 0, 0, 0, 32700, 0, true},
                      FarCase{"down-right diagonal across the range", -29250, -32760, 0, 0, 29250, 32760, true},
                      FarCase{"up-right diagonal across the range", -29250, 32760, 0, 0, 29250, -32760, true},
                      FarCase{"piece off the middle", -32700, 0, 100, 0, 32700, 0, false},
                      FarCase{"row at the extremes, not a multiple of 100", -32768, 0, 0, 0, 32767, 0, false},
                      FarCase{"diagonal too flat for the lattice", -32000, -32760, 0, 0, 32000, 32760,
                              false}));

}  // namespace

namespace {

// A click's move: the rule's answer where the target is empty, never onto a piece or off the board.
TEST(MayMoveTo, IsTheRuleOnEmptyTargetsOnly) {
    const Board board = templateBoard();
    int empty = 0;
    int occupied = 0;
    for (int from = 1; from <= HoleCount; ++from) {
        for (int to = 1; to <= HoleCount; ++to) {
            for (TurnState state : AllStates) {
                const bool rule = checkMove(board, from, to, state);
                const bool free = board[to].occupant == EmptyHole;
                (free ? empty : occupied) += rule ? 1 : 0;
                EXPECT_EQ(mayMoveTo(board, from, to, state), rule && free) << describe(board, from, to);
            }
        }
    }
    // Both counts must be above 0: without legal moves onto pieces, mayMoveTo could simply repeat
    // checkMove and still pass.
    EXPECT_GT(empty, 0) << "the template offers moves";
    EXPECT_GT(occupied, 0) << "the rule alone allows moves onto pieces, which a click may not make";
    // These numbers have no hole whose occupant the test could compare, so refusal is expected
    // outright, for the target and for the start.
    for (const int off : {0, -1, HoleCount + 1}) {
        EXPECT_FALSE(mayMoveTo(board, 1, static_cast<std::int16_t>(off), PieceSelected));
        EXPECT_FALSE(mayMoveTo(board, static_cast<std::int16_t>(off), 1, PieceSelected));
    }
}

}  // namespace
