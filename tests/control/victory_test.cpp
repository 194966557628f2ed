// Games played to the end from near-finished saved games: the winner, the turn order around a
// finished player, and the victory screen's two key waits.
#include <gtest/gtest.h>

#include <string>

#include "control/game.h"
#include "platform/headless/headless.h"
#include "scenario.h"

namespace {

using scenario::GameFile;
using scenario::holeClick;
using scenario::Picture;

// Every hole empty, then `branch` on the ten holes after `base`.
void fillZone(GameFile& file, int base, int branch) {
    for (int h = base + 1; h <= base + 10; ++h) file.hole(h).occupant = branch;
}

bool anyColourAbove7(const Picture& p) {
    for (int c = 8; c <= 14; ++c)
        if (p.anyIn(c, 0, 0, 639, 479)) return true;
    return false;
}

class Victory : public ::testing::Test {
protected:
    scenario::GameFolder folder;

    // Two players: the first has 29 pieces home and the last one a step from hole 31.
    static GameFile nearlyWonByTheFirst() {
        GameFile f = GameFile::templateFile(testsupport::emptyBoard());
        f.names = {"Alice", "Bob"};
        f.finished = {3, 4, 5, 6};
        fillZone(f, 30, 1);
        fillZone(f, 20, 2);
        fillZone(f, 10, 3);
        f.hole(31).occupant = -1;
        f.hole(f.hole(31).links[1]).occupant = 1;
        fillZone(f, 0, 4);
        f.hole(7).occupant = -1;
        f.hole(61).occupant = 4;
        fillZone(f, 50, 5);
        fillZone(f, 40, 6);
        return f;
    }
    std::string lastStep() const {
        const GameFile f = nearlyWonByTheFirst();
        return scenario::loadGameNamed("NEAR.IND") + holeClick(f.hole(31).links[1]) + holeClick(31);
    }
    void SetUp() override {
        const GameFile f = nearlyWonByTheFirst();
        ASSERT_EQ(f.hole(f.hole(31).links[1]).y, f.hole(31).y - 28);
        ASSERT_GT(f.hole(31).links[1], 60);
        f.writeTo("NEAR.IND");
    }
};

TEST_F(Victory, LastPieceHomeEndsTheTwoPlayerGameAndNamesTheWinner) {
    EXPECT_EQ(scenario::play(lastStep() + "wait 500\n"), 0);
    const Picture p = scenario::capture();
    EXPECT_TRUE(game.gameOver);
    EXPECT_EQ(game.winner, 1);
    EXPECT_EQ(game.activeFlags[1], 0);
    EXPECT_EQ(game.board[31].occupant, 1);
    EXPECT_TRUE(scenario::victoryLineShows(p, "Alice"));
    EXPECT_TRUE(scenario::nameLineShows(p, "Alice"));
    // No random line before a key.
    EXPECT_FALSE(anyColourAbove7(p));
}

TEST_F(Victory, FirstKeyStartsTheLinesAndTheSecondGoesBackToTheMainMenu) {
    EXPECT_EQ(scenario::play(lastStep() + "key 65\nwait 300\n"), 0);
    EXPECT_TRUE(anyColourAbove7(scenario::capture()));
    EXPECT_EQ(game.playerNames[1].str(), "Alice");

    EXPECT_EQ(scenario::play(""), 0);
    const Picture menu = scenario::capture();
    EXPECT_EQ(scenario::play(lastStep() + "key 65\nwait 300\nkey 66\nwait 300\n"), 0);
    EXPECT_TRUE(scenario::capture().sameIn(menu, 0, 0, 639, 479));
    for (int p = 1; p <= 6; ++p) EXPECT_EQ(game.playerNames[p].str(), "??") << p;
    EXPECT_EQ(headless::cursorLevel(), 0);

    // The main menu answers again: a new game can start.
    EXPECT_EQ(scenario::play(lastStep() + "key 65\nwait 300\nkey 66\nwait 300\nmenu 6\n"), 1);
}

TEST_F(Victory, ExtendedKeyEndsBothWaitsAtOnce) {
    EXPECT_EQ(scenario::play(""), 0);
    const Picture menu = scenario::capture();
    EXPECT_EQ(scenario::play(lastStep() + "key f1\nwait 300\n"), 0);
    EXPECT_TRUE(scenario::capture().sameIn(menu, 0, 0, 639, 479));
    EXPECT_EQ(game.playerNames[1].str(), "??");
}

TEST_F(Victory, BreakAtTheKeyReadEndsWithStatus255) { EXPECT_EQ(scenario::play(lastStep() + "break\n"), 255); }

// Three players: the first and the second each a move or two from home, the third far away.
class ThreePlayers : public ::testing::Test {
protected:
    scenario::GameFolder folder;
    std::string start = scenario::loadGameNamed("THREE.IND");
    // The first player's last step, the second's two, the third's one.
    std::string first = holeClick(117) + holeClick(31);
    std::string secondOnItsWay = holeClick(66) + holeClick(61);
    std::string third = holeClick(91) + holeClick(92);
    std::string secondHome = holeClick(61) + holeClick(7);

    void SetUp() override {
        GameFile f = GameFile::templateFile(testsupport::emptyBoard());
        f.playerCount = 3;
        f.names = {"Ana", "Bruno", "Chlo\x82"};
        f.finished = {4, 5, 6};
        fillZone(f, 30, 1);
        f.hole(31).occupant = -1;
        f.hole(117).occupant = 1;
        fillZone(f, 20, 2);
        fillZone(f, 10, 3);
        fillZone(f, 0, 4);
        f.hole(7).occupant = -1;
        f.hole(66).occupant = 4;
        fillZone(f, 50, 5);
        f.hole(51).occupant = -1;
        f.hole(91).occupant = 5;
        fillZone(f, 40, 6);
        ASSERT_EQ(f.hole(31).links[1], 117);
        ASSERT_EQ(f.hole(7).links[5], 61);
        ASSERT_EQ(f.hole(61).links[5], 66);
        ASSERT_EQ(f.hole(91).links[2], 92);
        f.writeTo("THREE.IND");
    }
};

TEST_F(ThreePlayers, FirstFinisherWinsAndTheOthersPlayOnWithoutThem) {
    EXPECT_EQ(scenario::play(start + first), 0);
    EXPECT_FALSE(game.gameOver);
    EXPECT_EQ(game.winner, 1);
    EXPECT_EQ(game.activeFlags[1], 0);
    EXPECT_EQ(game.currentPlayer, 2);
    EXPECT_TRUE(scenario::nameLineShows(scenario::capture(), "Bruno"));

    EXPECT_EQ(scenario::play(start + first + secondOnItsWay + third), 0);
    EXPECT_FALSE(game.gameOver);
    EXPECT_EQ(game.currentPlayer, 2);  // the finished first player is skipped
    EXPECT_EQ(game.previousPlayer, 3);
    EXPECT_TRUE(scenario::nameLineShows(scenario::capture(), "Bruno"));

    EXPECT_EQ(scenario::play(start + first + secondOnItsWay + third + secondHome + "wait 300\n"), 0);
    const Picture p = scenario::capture();
    EXPECT_TRUE(game.gameOver);
    EXPECT_EQ(game.winner, 1);
    EXPECT_EQ(game.activeFlags[2], 0);
    EXPECT_EQ(game.activeFlags[3], 1);
    // The victory line names the first finisher; the name line still shows who moved last.
    EXPECT_TRUE(scenario::victoryLineShows(p, "Ana"));
    EXPECT_TRUE(scenario::nameLineShows(p, "Bruno"));
}

TEST_F(ThreePlayers, FinishedPlayersPiecesCannotBeSelected) {
    EXPECT_EQ(scenario::play(start + first + secondOnItsWay + holeClick(31)), 0);
    EXPECT_EQ(game.currentPlayer, 3);
    EXPECT_EQ(game.turnState, AwaitSelection);
}

}  // namespace
