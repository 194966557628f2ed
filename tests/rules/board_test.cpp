// Branch owners for each player count, moving pieces and the selection rule.
#include <gtest/gtest.h>

#include <array>

#include "rules/board.h"
#include "tests/support/template_file.h"

using namespace testsupport;

namespace {

// Checks how branches are dealt to players, how a piece changes holes and who may pick it up. The
// pick-up tests need an owner table first, filled by assignBranches or written out by hand,
// because the rule goes from a hole to its occupant and from there to that branch's owner. Tests
// that alter a board build their own from templateBoard, so no change reaches another test.
// Branches, players and holes count from 1, while the expected rows are plain arrays counting from
// 0.
constexpr std::int16_t Untouched = 9;

// One row of expectations: owners[0] is the owner of branch 1, and flags[0] is the flag of player
// 1.
struct AssignCase {
    std::int16_t playerCount;
    std::array<std::int16_t, 6> owners;
    std::array<int, 6> flags;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the same namespace as AssignCase.
void PrintTo(const AssignCase& c, std::ostream* os) { *os << c.playerCount << " players"; }

class AssignBranches : public ::testing::TestWithParam<AssignCase> {};

TEST_P(AssignBranches, SetsOwnersAndFlagsForTheCount) {
    const AssignCase& c = GetParam();
    BranchOwners owners;
    // No player has number 9, so an entry that assignBranches leaves alone can be told from one it
    // writes.
    owners.items.fill(Untouched);
    ActiveFlags flags;
    // 7 is neither 0 nor 1, so a flag that was never written fails the comparison even where 0 is
    // expected.
    flags.items.fill(7);
    assignBranches(c.playerCount, owners, flags);
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(owners[k], c.owners[k - 1]) << "branch " << k;
        EXPECT_EQ(flags[k], c.flags[k - 1]) << "player " << k;
    }
}

constexpr std::int16_t U = Untouched;
// A flag is 1 for each player k up to the count: 5 sets the first five, 0 and -3 set none, 7 and
// 32767 set all six. Owners change for 2, 3, 4 and 6 only. With four players, branches 2 and 5 get
// -1 and the other four go to players 1 to 4.
INSTANTIATE_TEST_SUITE_P(Counts, AssignBranches,
                         ::testing::Values(AssignCase{2, {1, 1, 1, 2, 2, 2}, {1, 1, 0, 0, 0, 0}},
                                           AssignCase{3, {1, 1, 2, 2, 3, 3}, {1, 1, 1, 0, 0, 0}},
                                           AssignCase{4, {1, -1, 2, 3, -1, 4}, {1, 1, 1, 1, 0, 0}},
                                           AssignCase{6, {1, 2, 3, 4, 5, 6}, {1, 1, 1, 1, 1, 1}},
                                           // Counts a file may hold: owners stay, flags follow the count.
                                           AssignCase{5, {U, U, U, U, U, U}, {1, 1, 1, 1, 1, 0}},
                                           AssignCase{1, {U, U, U, U, U, U}, {1, 0, 0, 0, 0, 0}},
                                           AssignCase{0, {U, U, U, U, U, U}, {0, 0, 0, 0, 0, 0}},
                                           AssignCase{-3, {U, U, U, U, U, U}, {0, 0, 0, 0, 0, 0}},
                                           AssignCase{7, {U, U, U, U, U, U}, {1, 1, 1, 1, 1, 1}},
                                           AssignCase{32767, {U, U, U, U, U, U}, {1, 1, 1, 1, 1, 1}}));

TEST(AssignBranchesOwners, EveryPlayerOwnsABranchAndNobodyStartsOnOwnTargets) {
    for (std::int16_t count : {2, 3, 4, 6}) {
        BranchOwners owners;
        ActiveFlags flags;
        assignBranches(count, owners, flags);
        for (int player = 1; player <= count; ++player) {
            bool ownsOne = false;
            for (int k = 1; k <= 6; ++k) {
                // Owner -1 in the four-player game matches no player here, so branches 2 and 5
                // drop out.
                if (owners[k] != player) continue;
                ownsOne = true;
                // None of the player's branches starts where one of the player's branches must go.
                for (int j = 1; j <= 6; ++j) {
                    // Every pair is compared, not just a branch with itself: with two players each
                    // owns three branches, which makes nine pairs per player.
                    if (owners[j] == player) {
                        EXPECT_NE(startZoneBase(k), TargetZoneBase[j]) << count << " players";
                    }
                }
            }
            EXPECT_TRUE(ownsOne) << "player " << player << " of " << count;
        }
    }
}

int piecesOf(const Board& board, int branch) {
    int n = 0;
    for (const Hole& h : board) n += h.occupant == branch;
    return n;
}

TEST(MovePiece, CarriesThePieceAndEmptiesItsHole) {
    Board board = templateBoard();
    const Board before = board;
    movePiece(board, 1, 61);
    // The destination takes the branch number and the source becomes empty; the comparison after
    // the return move also covers holes 62 and up, which the loop skips.
    EXPECT_EQ(board[61].occupant, 1);
    EXPECT_EQ(board[1].occupant, EmptyHole);
    for (int hole = 2; hole <= 60; ++hole) EXPECT_EQ(board[hole], before[hole]) << hole;
    // Taking the move back.
    movePiece(board, 61, 1);
    EXPECT_EQ(board, before);
}

// A move that writes the destination and then empties the source would lose the piece when both
// are the same hole.
TEST(MovePiece, SameHoleTwiceKeepsThePiece) {
    Board board = templateBoard();
    const Board before = board;
    movePiece(board, 5, 5);
    EXPECT_EQ(board, before);
}

TEST(MovePiece, IgnoresHoleNumbersOutsideTheBoard) {
    // 0 and 122 lie just outside the board, and the extremes of int16_t lie far outside. A bad
    // number at either end must cancel the whole move, not half of it.
    for (auto [from, to] : {std::pair<std::int16_t, std::int16_t>{0, 61}, {1, 0}, {-1, 61}, {1, 122}, {32767, 61},
                            {-32768, 61}, {1, -32768}}) {
        Board board = templateBoard();
        const Board before = board;
        movePiece(board, from, to);
        EXPECT_EQ(board, before) << from << " -> " << to;
    }
}

TEST(MovePiece, KeepsTenPiecesOfEachBranchThroughAGame) {
    Board board = templateBoard();
    // Pieces travel from the points through the centre, each move into an empty hole.
    for (int round = 0; round < 3; ++round) {
        for (int zone = 0; zone < 6; ++zone) {
            // In round 0, zone 0 sends hole 1 to 61 and zone 5 sends 51 to 76. The factor 3 leaves
            // room for three rounds, so the landing holes, 61 to 78, never coincide.
            const int from = zone * 10 + 1 + round, to = 61 + zone * 3 + round;
            movePiece(board, from, to);
        }
        // Each piece goes on to the hole just left in the next zone.
        for (int zone = 0; zone < 6; ++zone) movePiece(board, 61 + zone * 3 + round, (zone + 1) % 6 * 10 + 1 + round);
    }
    for (int branch = 1; branch <= 6; ++branch) EXPECT_EQ(piecesOf(board, branch), 10) << "branch " << branch;
    EXPECT_EQ(board[11].occupant, 1);  // branch 1's piece from hole 1 went on to hole 11
    EXPECT_EQ(board[1].occupant, 2);   // and branch 2's from hole 51 to hole 1
}

TEST(MayPickUp, OnlyTheOwnersPiecesForEveryCount) {
    const Board& board = templateBoard();
    for (std::int16_t count : {2, 3, 4, 6}) {
        BranchOwners owners;
        ActiveFlags flags;
        assignBranches(count, owners, flags);
        for (int hole = 1; hole <= HoleCount; ++hole) {
            // Players beyond the count are asked about too; they own no branch, so each hole must
            // refuse them.
            for (std::int16_t player = 1; player <= 6; ++player) {
                const int occupant = board[hole].occupant;
                // The test for an empty hole comes first, so that owners is indexed by a branch
                // number only.
                const bool expected = occupant != EmptyHole && owners[occupant] == player;
                EXPECT_EQ(mayPickUp(board, owners, static_cast<std::int16_t>(hole), player), expected)
                    << count << " players, hole " << hole << ", player " << player;
            }
        }
    }
}

TEST(MayPickUp, UnplayedBranchesOfTheFourPlayerGameNeverMove) {
    Board board = templateBoard();
    BranchOwners owners;
    ActiveFlags flags;
    assignBranches(4, owners, flags);
    for (int hole = 1; hole <= HoleCount; ++hole) {
        if (board[hole].occupant != 2 && board[hole].occupant != 5) continue;
        // Player -1 is the telling case: the unplayed branches have owner -1, so comparing owner
        // with player alone would let it pick them up.
        for (std::int16_t player : {-1, 0, 1, 2, 3, 4, 5, 6}) EXPECT_FALSE(mayPickUp(board, owners, hole, player));
    }
}

TEST(MayPickUp, RefusesEmptyHolesStrayOccupantsAndHolesOffTheBoard) {
    Board board = templateBoard();
    BranchOwners owners{{1, 1, 1, 2, 2, 2}};
    EXPECT_FALSE(mayPickUp(board, owners, 61, 1));  // empty
    EXPECT_FALSE(mayPickUp(board, owners, 61, -1));
    for (std::int16_t hole : {0, -1, 122, 32767, -32768}) EXPECT_FALSE(mayPickUp(board, owners, hole, 1)) << hole;
    // Occupants that no game writes, but a file may hold.
    for (std::int16_t stray : {0, 7, -2, 32767, -32768}) {
        // 0 and 7 lie just outside branches 1 to 6. Such an occupant must be refused before it
        // serves as an index into the owners.
        board[61].occupant = stray;
        for (std::int16_t player : {-1, 0, 1, 2}) EXPECT_FALSE(mayPickUp(board, owners, 61, player)) << stray;
    }
}

}  // namespace
