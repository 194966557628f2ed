// The program run twice in one process, as the tests run it: the second run starts as the first did,
// with nothing of the earlier game left behind.
#include <gtest/gtest.h>

#include <string>

#include "control/game.h"
#include "control/game_record.h"
#include "opening.h"
#include "scenario.h"

namespace {

using scenario::holeClick;

class ProgramStart : public ::testing::Test {
protected:
    scenario::GameFolder folder;
    opening::Opening o;

    void SetUp() override { o.check(); }
};

// The first run plays a turn of a game of two people; the second stays at the main menu, where no
// game has begun: it has no record of the first run's turn.
TEST_F(ProgramStart, ASecondRunKeepsNoRecordOfTheFirstRunsGame) {
    ASSERT_EQ(scenario::play(scenario::newTwoPlayerGame("Alice", "Bob") + holeClick(o.stepFrom) + holeClick(o.stepTo)),
              0);
    ASSERT_EQ(gameRecord().turns().size(), 1u) << "the first run's turn is recorded";

    ASSERT_EQ(scenario::play("wait 500\n"), 0);
    EXPECT_TRUE(gameRecord().turns().empty());
    EXPECT_TRUE(gameRecord().takeBacks().empty());
    EXPECT_TRUE(completedPath().empty());
    EXPECT_EQ(game.playerCount, GameState{}.playerCount);
}

// Two different games one after the other: the second, of three people, records its own turn alone.
TEST_F(ProgramStart, TheSecondGameRecordsOnlyItsOwnTurns) {
    ASSERT_EQ(scenario::play(scenario::newTwoPlayerGame("Alice", "Bob") + holeClick(o.stepFrom) + holeClick(o.stepTo)),
              0);
    ASSERT_EQ(scenario::play(scenario::newTwoPlayerGame("Carol", "Dan")), 0);
    EXPECT_TRUE(gameRecord().turns().empty());
    EXPECT_EQ(game.playerNames[1].str(), "Carol");
}

}  // namespace
