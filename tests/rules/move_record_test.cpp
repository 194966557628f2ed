// The move record: turns kept in the order they were played, take-backs that keep what they
// undid, and the position a turn was played from told from its path.
#include <gtest/gtest.h>

#include <vector>

#include "rules/move_record.h"

namespace {

// A position told apart from the others by its player to move and one piece.
GamePosition position(std::int16_t toMove, std::int16_t pieceAt) {
    GamePosition p;
    for (std::int16_t& occupant : p.occupants) occupant = EmptyHole;
    p.occupants[pieceAt] = 1;
    p.currentPlayer = toMove;
    return p;
}

RecordedTurn turn(std::int16_t seat, std::int16_t from, std::int16_t to) {
    return {seat, {from, to}, position(seat, from), position(seat % 2 + 1, to)};
}

TEST(MoveRecord, BeginsAtItsStartWithNothingPlayed) {
    MoveRecord record;
    record.addTurn(turn(1, 7, 12));
    record.begin(position(2, 30));
    EXPECT_EQ(record.start(), position(2, 30));
    EXPECT_EQ(record.current(), position(2, 30));
    EXPECT_TRUE(record.turns().empty());
    EXPECT_TRUE(record.takeBacks().empty());
}

TEST(MoveRecord, KeepsTheTurnsInOrderAndStandsAfterTheLast) {
    MoveRecord record;
    record.begin(position(1, 7));
    const std::vector<RecordedTurn> played{turn(1, 7, 12), turn(2, 12, 17), turn(1, 17, 23)};
    for (const RecordedTurn& t : played) record.addTurn(t);
    EXPECT_EQ(record.turns(), played);
    EXPECT_EQ(record.current(), played.back().after);
    EXPECT_EQ(record.start(), position(1, 7));
}

TEST(MoveRecord, ATakeBackKeepsWhatItUndidAndWhenItHappened) {
    MoveRecord record;
    record.begin(position(1, 7));
    const RecordedTurn first = turn(1, 7, 12), second = turn(2, 12, 17), third = turn(1, 17, 23);
    record.addTurn(first);
    record.addTurn(second);
    record.addTurn(third);
    record.takeBackTo(1);
    EXPECT_EQ(record.turns(), std::vector<RecordedTurn>{first});
    EXPECT_EQ(record.current(), first.after);
    ASSERT_EQ(record.takeBacks().size(), 1u);
    EXPECT_EQ(record.takeBacks()[0], (TakeBack{1, {second, third}, 3}));

    // Played on and taken back to the start: the count of turns played goes on across take-backs.
    const RecordedTurn again = turn(2, 12, 18);
    record.addTurn(again);
    record.takeBackTo(0);
    EXPECT_TRUE(record.turns().empty());
    EXPECT_EQ(record.current(), record.start());
    ASSERT_EQ(record.takeBacks().size(), 2u);
    EXPECT_EQ(record.takeBacks()[1], (TakeBack{0, {first, again}, 4}));
}

TEST(MoveRecord, ATakeBackPastTheLastTurnTakesNothing) {
    MoveRecord record;
    record.begin(position(1, 7));
    record.takeBackTo(0);
    record.addTurn(turn(1, 7, 12));
    record.takeBackTo(1);
    EXPECT_EQ(record.turns().size(), 1u);
    EXPECT_TRUE(record.takeBacks().empty());
}

TEST(MoveRecord, FindsTheLastTurnOfASeat) {
    MoveRecord record;
    record.begin(position(1, 7));
    for (const RecordedTurn& t : {turn(1, 7, 12), turn(2, 12, 17), turn(1, 17, 23), turn(2, 23, 28)}) record.addTurn(t);
    EXPECT_EQ(record.lastTurnWhere([](std::int16_t seat) { return seat == 1; }), 2u);
    EXPECT_EQ(record.lastTurnWhere([](std::int16_t seat) { return seat == 2; }), 3u);
    EXPECT_EQ(record.lastTurnWhere([](std::int16_t seat) { return seat == 3; }), std::nullopt);
}

struct BeforeCase {
    const char* what;
    std::vector<std::int16_t> path;
    std::vector<std::int16_t> piecesAfter;   // where branch 1 stands when the turn has ended
    std::vector<std::int16_t> piecesBefore;  // where it stood when the turn began
};

class PositionBeforeTurn : public ::testing::TestWithParam<BeforeCase> {};

TEST_P(PositionBeforeTurn, PutsThePieceBackAtTheStartOfItsPath) {
    const BeforeCase& c = GetParam();
    GamePosition ended;
    for (std::int16_t& occupant : ended.occupants) occupant = EmptyHole;
    for (const std::int16_t hole : c.piecesAfter) ended.occupants[hole] = 1;
    ended.occupants[60] = 4;  // another branch's piece, jumped over or not, stays
    ended.currentPlayer = 2;
    ended.activeFlags[1] = 1;
    GamePosition expected = ended;
    for (std::int16_t& occupant : expected.occupants)
        if (occupant == 1) occupant = EmptyHole;
    for (const std::int16_t hole : c.piecesBefore) expected.occupants[hole] = 1;
    EXPECT_EQ(positionBeforeTurn(ended, c.path), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, PositionBeforeTurn,
    ::testing::Values(BeforeCase{"step", {7, 12}, {12, 8}, {7, 8}}, BeforeCase{"chain", {4, 12, 22, 34}, {34, 8}, {4, 8}},
                      BeforeCase{"chain_back_to_its_start", {4, 12, 4}, {4, 8}, {4, 8}},
                      BeforeCase{"pass", {}, {4, 8}, {4, 8}}, BeforeCase{"no_hole", {0, 12}, {12}, {12}}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
