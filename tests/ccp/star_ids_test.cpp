// The table of the rating list's 121 ids and the game's holes: found from the template's places,
// checked here against the list's own coordinates and the template's links and zones.
#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "ccp/star_ids.h"
#include "rules/match_game.h"
#include "tests/support/template_file.h"

namespace {

// The list's ids in its own terms: axial (q, r), row by row from r = -8, q rising, inside the star.
std::vector<std::pair<int, int>> listCoordinates() {
    std::vector<std::pair<int, int>> ids;
    for (int r = -8; r <= 8; ++r)
        for (int q = -8; q <= 8; ++q) {
            const int s = -q - r;
            if ((q >= -4 && r >= -4 && s >= -4) || (q <= 4 && r <= 4 && s <= 4)) ids.emplace_back(q, r);
        }
    return ids;
}

TEST(StarIds, BuiltInBoardIsTheTemplate) {
    const std::optional<Board> board = ccp::builtInBoard();
    ASSERT_TRUE(board);
    EXPECT_EQ(*board, testsupport::templateBoard());
}

TEST(StarIds, EveryIdsNeighboursAreItsHolesLinks) {
    const Board& board = testsupport::templateBoard();
    const ccp::StarIds ids(board);
    ASSERT_TRUE(ids.sound());
    const std::vector<std::pair<int, int>> coordinates = listCoordinates();
    ASSERT_EQ(coordinates.size(), 121u);
    std::map<std::pair<int, int>, int> idAt;
    for (int id = 0; id < 121; ++id) idAt[coordinates[static_cast<std::size_t>(id)]] = id;
    struct Direction {
        int dq, dr;
        std::int16_t Hole::*link;
    };
    const Direction directions[] = {{1, 0, &Hole::right},    {-1, 0, &Hole::left},     {1, -1, &Hole::upRight},
                                    {0, -1, &Hole::upLeft}, {-1, 1, &Hole::downLeft}, {0, 1, &Hole::downRight}};
    for (int id = 0; id < 121; ++id) {
        const auto [q, r] = coordinates[static_cast<std::size_t>(id)];
        const std::int16_t hole = ids.hole(id);
        ASSERT_TRUE(isHoleNumber(hole)) << id;
        EXPECT_EQ(ids.id(hole), id);
        for (const Direction& d : directions) {
            const auto next = idAt.find({q + d.dq, r + d.dr});
            const std::int16_t linked = board[hole].*d.link;
            if (next == idAt.end())
                EXPECT_FALSE(isHoleNumber(linked)) << "id " << id << " has no neighbour (" << d.dq << "," << d.dr << ")";
            else
                EXPECT_EQ(linked, ids.hole(next->second)) << "id " << id << " toward (" << d.dq << "," << d.dr << ")";
        }
    }
}

TEST(StarIds, StartZonesAndGoalsAreTheBranchesOfTheMatch) {
    const Board& board = testsupport::templateBoard();
    const ccp::StarIds ids(board);
    for (int id = 0; id < 10; ++id) {
        EXPECT_EQ(board[ids.hole(id)].occupant, TopBranch) << id;
        EXPECT_EQ(board[ids.hole(120 - id)].occupant, BottomBranch) << 120 - id;
        // Each side's goal is the other's start.
        const int goalOfTop = ids.hole(120 - id);
        EXPECT_GT(goalOfTop, TargetZoneBase[TopBranch]);
        EXPECT_LE(goalOfTop, TargetZoneBase[TopBranch] + ZoneSize);
    }
}

TEST(StarIds, BoardOfOtherRowsGivesNoTable) {
    Board board = testsupport::templateBoard();
    board[5].y = static_cast<std::int16_t>(board[5].y + 28);  // a hole moved one row down
    EXPECT_FALSE(ccp::StarIds(board).sound());
}

}  // namespace
