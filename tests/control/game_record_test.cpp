// The game's move record, kept as whole games are played: each turn's seat, path and positions,
// chains, passes, take-backs with and without computer seats, and the start of a loaded game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/game.h"
#include "control/game_record.h"
#include "opening.h"
#include "rules/board_click.h"
#include "rules/turn_order.h"
#include "scenario.h"
#include "tests/support/template_file.h"

namespace {

using scenario::GameFile;
using scenario::holeClick;
using scenario::menuClick;
using Path = std::vector<std::int16_t>;

// The computer's show at a pace of 1000 (selection 600 ms after the person's move, a hop every
// 1000 ms): the first wait falls inside it, the second after it.
const std::vector<std::string> SlowPace{"1000"};
const std::string DuringTheShow = "wait 200\n";
const std::string AfterTheShow = "wait 20000\n";

std::vector<std::int16_t> occupantsOf(const GameFile& file) {
    std::vector<std::int16_t> occupants;
    for (int hole = 1; hole <= HoleCount; ++hole) occupants.push_back(static_cast<std::int16_t>(file.hole(hole).occupant));
    return occupants;
}

std::vector<std::int16_t> occupantsOf(const GamePosition& position) {
    return {position.occupants.begin(), position.occupants.end()};
}

std::vector<std::int16_t> seatsOf(const std::vector<RecordedTurn>& turns) {
    std::vector<std::int16_t> seats;
    for (const RecordedTurn& turn : turns) seats.push_back(turn.seat);
    return seats;
}

// Every turn begins where the one before it ended, and the last ends where the game stands.
void expectUnbroken(const MoveRecord& record) {
    GamePosition at = record.start();
    for (std::size_t i = 0; i < record.turns().size(); ++i) {
        EXPECT_EQ(record.turns()[i].before, at) << "turn " << i;
        at = record.turns()[i].after;
    }
    EXPECT_EQ(at, positionOf(game));
    EXPECT_EQ(record.current(), positionOf(game));
}

// The turn played again from its position before, click by click as the computer's show makes
// them (each jump but the last with the right button): it ends in its position after.
void expectReplays(const RecordedTurn& turn, const GameState& setting) {
    GameState replay = setting;
    putPosition(turn.before, replay);
    replay.turnState = AwaitSelection;
    const std::size_t length = turn.path.size();
    if (!turn.passed()) {
        applyClick(replay, turn.path[0], 1);
        for (std::size_t i = 1; i < length; ++i)
            applyClick(replay, turn.path[i], i + 1 == length ? 1 : 2);
    } else {
        replay.turnState = TurnOver;
    }
    ASSERT_EQ(replay.turnState, TurnOver);
    advanceTurn(replay);
    EXPECT_EQ(positionOf(replay), turn.after);
}

class GameRecord : public ::testing::Test {
protected:
    scenario::GameFolder folder;
    opening::Opening o;
    std::string people = scenario::newTwoPlayerGame("Alice", "Bob");
    std::string computer = scenario::newTwoPlayerGame("Alice", "Ordinateur 1");
    std::string aliceSteps = holeClick(o.stepFrom) + holeClick(o.stepTo);
    std::string bobSteps = holeClick(o.foreign) + holeClick(o.foreignStepTo);
    int secondTo = o.board.hole(o.secondOwn).links[opening::DownLeft];
    std::string aliceSecond = holeClick(o.secondOwn) + holeClick(secondTo);
    std::string undo = menuClick(4);

    void SetUp() override { o.check(); }
};

TEST_F(GameRecord, KeepsEachTurnWithItsSeatPathAndPositions) {
    ASSERT_EQ(scenario::play(people + aliceSteps + bobSteps), 0);
    const MoveRecord& record = gameRecord();
    EXPECT_EQ(occupantsOf(record.start()), occupantsOf(o.board));
    EXPECT_EQ(record.start().currentPlayer, 1);
    EXPECT_FALSE(record.start().gameOver);
    ASSERT_EQ(record.turns().size(), 2u);
    EXPECT_EQ(record.turns()[0].seat, 1);
    EXPECT_EQ(record.turns()[0].path, (Path{static_cast<std::int16_t>(o.stepFrom), static_cast<std::int16_t>(o.stepTo)}));
    EXPECT_EQ(occupantsOf(record.turns()[0].after), occupantsOf(o.afterStep()));
    EXPECT_EQ(record.turns()[0].after.currentPlayer, 2);
    EXPECT_EQ(record.turns()[0].after.previousPlayer, 1);
    EXPECT_EQ(record.turns()[1].seat, 2);
    EXPECT_EQ(record.turns()[1].path,
              (Path{static_cast<std::int16_t>(o.foreign), static_cast<std::int16_t>(o.foreignStepTo)}));
    EXPECT_TRUE(record.takeBacks().empty());
    expectUnbroken(record);
}

// Right-click jumps keep the chain open; the path holds every hole it landed in, also when it
// comes back to where it began, and a deselected piece leaves nothing in it.
TEST_F(GameRecord, KeepsAChainHopByHop) {
    const auto jumpFrom = static_cast<std::int16_t>(o.jumpFrom), stepTo = static_cast<std::int16_t>(o.stepTo);
    ASSERT_EQ(scenario::play(people + holeClick(o.jumpFrom) + holeClick(o.stepTo, 2) + holeClick(o.stepTo)), 0);
    ASSERT_EQ(gameRecord().turns().size(), 1u);
    EXPECT_EQ(gameRecord().turns()[0].path, (Path{jumpFrom, stepTo}));

    ASSERT_EQ(scenario::play(people + holeClick(o.secondOwn) + holeClick(o.foreign) + holeClick(o.jumpFrom) +
                             holeClick(o.stepTo, 2) + holeClick(o.jumpFrom, 2) + holeClick(o.jumpFrom)),
              0);
    ASSERT_EQ(gameRecord().turns().size(), 1u);
    const RecordedTurn& back = gameRecord().turns()[0];
    EXPECT_EQ(back.path, (Path{jumpFrom, stepTo, jumpFrom}));
    EXPECT_EQ(occupantsOf(back.before), occupantsOf(back.after));
    EXPECT_EQ(back.after.currentPlayer, 2);
    expectUnbroken(gameRecord());
}

TEST_F(GameRecord, TheTakeBackOfOneMoveGoesBackAlongIt) {
    ASSERT_EQ(scenario::play(people + aliceSteps + bobSteps + undo), 0);
    const MoveRecord& record = gameRecord();
    ASSERT_EQ(record.turns().size(), 1u);
    ASSERT_EQ(record.takeBacks().size(), 1u);
    EXPECT_EQ(record.takeBacks()[0].kept, 1u);
    EXPECT_EQ(seatsOf(record.takeBacks()[0].undone), (std::vector<std::int16_t>{2}));
    EXPECT_EQ(occupantsOf(positionOf(game)), occupantsOf(record.current()));
    EXPECT_EQ(game.currentPlayer, 2);

    // Bob plays another move instead, from the position of the game's own take-back: the record's
    // pieces and player to move, the previous player kept as Bob's taken-back move left it.
    const std::string again = holeClick(32) + holeClick(o.board.hole(32).links[opening::UpLeft]);
    ASSERT_EQ(scenario::play(people + aliceSteps + bobSteps + undo + again), 0);
    ASSERT_EQ(gameRecord().turns().size(), 2u);
    const RecordedTurn& first = gameRecord().turns()[0];
    const RecordedTurn& second = gameRecord().turns()[1];
    EXPECT_EQ(second.path.front(), 32);
    EXPECT_EQ(occupantsOf(second.before), occupantsOf(first.after));
    EXPECT_EQ(second.before.currentPlayer, 2);
    EXPECT_EQ(second.before.previousPlayer, 2);
    EXPECT_EQ(second.after, positionOf(game));
}

TEST_F(GameRecord, TheRoundTakeBackUndoesTheComputersReplyWithThePersonsMove) {
    const std::string twoRounds = computer + aliceSteps + AfterTheShow + aliceSecond + AfterTheShow;
    ASSERT_EQ(scenario::play(twoRounds), 0);
    ASSERT_EQ(seatsOf(gameRecord().turns()), (std::vector<std::int16_t>{1, 2, 1, 2}));
    const RecordedTurn reply = gameRecord().turns()[1];
    EXPECT_GE(reply.path.size(), 2u);
    expectUnbroken(gameRecord());

    ASSERT_EQ(scenario::play(twoRounds + undo), 0);
    const MoveRecord& record = gameRecord();
    EXPECT_EQ(seatsOf(record.turns()), (std::vector<std::int16_t>{1, 2}));
    EXPECT_EQ(record.turns()[1], reply);
    ASSERT_EQ(record.takeBacks().size(), 1u);
    EXPECT_EQ(record.takeBacks()[0].kept, 2u);
    EXPECT_EQ(seatsOf(record.takeBacks()[0].undone), (std::vector<std::int16_t>{1, 2}));
    expectUnbroken(record);

    ASSERT_EQ(scenario::play(twoRounds + undo + undo), 0);
    EXPECT_TRUE(gameRecord().turns().empty());
    EXPECT_EQ(gameRecord().takeBacks().size(), 2u);
    expectUnbroken(gameRecord());
}

TEST_F(GameRecord, TheTakeBackDuringTheComputersTurnUndoesThePersonsMove) {
    ASSERT_EQ(scenario::play(computer + aliceSteps + DuringTheShow + undo + AfterTheShow, SlowPace), 0);
    const MoveRecord& record = gameRecord();
    EXPECT_TRUE(record.turns().empty());
    ASSERT_EQ(record.takeBacks().size(), 1u);
    ASSERT_EQ(record.takeBacks()[0].undone.size(), 1u);
    EXPECT_EQ(record.takeBacks()[0].undone[0].path,
              (Path{static_cast<std::int16_t>(o.stepFrom), static_cast<std::int16_t>(o.stepTo)}));
    expectUnbroken(record);
}

// A computer seat whose branches have no piece left finds no turn: it passes, nothing moves.
TEST_F(GameRecord, AComputerWithNoTurnPasses) {
    GameFile file = o.board;
    for (scenario::HoleLine& hole : file.holes)
        if (hole.occupant >= 1 && hole.occupant <= 3) hole.occupant = -1;
    file.names = {"Ordinateur 1", "Bob"};
    file.finished = {3, 4, 5, 6};
    file.writeTo("PASS.IND");
    ASSERT_EQ(scenario::play(scenario::loadGameNamed("PASS.IND") + "wait 1000\n" + bobSteps + "wait 1000\n"), 0);
    const MoveRecord& record = gameRecord();
    ASSERT_EQ(seatsOf(record.turns()), (std::vector<std::int16_t>{1, 2, 1}));
    for (const std::size_t pass : {0u, 2u}) {
        const RecordedTurn& turn = record.turns()[pass];
        EXPECT_TRUE(turn.passed()) << pass;
        EXPECT_EQ(occupantsOf(turn.before), occupantsOf(turn.after)) << pass;
        EXPECT_EQ(turn.after.currentPlayer, 2) << pass;
    }
    EXPECT_FALSE(record.turns()[1].passed());
    expectUnbroken(record);

    // Bob takes back his round: his move, and the pass after it.
    ASSERT_EQ(scenario::play(scenario::loadGameNamed("PASS.IND") + "wait 1000\n" + bobSteps + "wait 1000\n" + undo), 0);
    EXPECT_EQ(seatsOf(gameRecord().turns()), (std::vector<std::int16_t>{1}));
    EXPECT_EQ(game.currentPlayer, 2);
    EXPECT_EQ(occupantsOf(positionOf(game)), occupantsOf(file));
}

TEST_F(GameRecord, ALoadedGameStartsItAtItsOwnPosition) {
    GameFile saved = o.afterStep();
    saved.currentPlayer = 2;
    saved.finished = {3, 4, 5, 6};
    saved.writeTo("SAVED.IND");
    for (const std::string& before : {std::string(), people + aliceSteps + bobSteps}) {
        ASSERT_EQ(scenario::play(before + scenario::loadGameNamed("SAVED.IND")), 0);
        const MoveRecord& record = gameRecord();
        EXPECT_EQ(occupantsOf(record.start()), occupantsOf(saved));
        EXPECT_EQ(record.start().currentPlayer, 2);
        EXPECT_EQ(record.start().activeFlags, (ActiveFlags{{1, 1, 0, 0, 0, 0}}));
        EXPECT_FALSE(record.start().gameOver);
        EXPECT_TRUE(record.turns().empty());
        EXPECT_TRUE(record.takeBacks().empty());
        EXPECT_EQ(record.start(), positionOf(game));
    }
}

// The record kept by hand, as the game loop keeps it, for what the room does to the position.
class RecordUnderTheRoom : public ::testing::Test {
protected:
    scenario::GameFolder folder;
    opening::Opening o;

    void SetUp() override {
        o.check();
        game = GameState{};
        game.board = testsupport::templateBoard();
        game.playerCount = 2;
        assignBranches(2, game.branchOwners, game.activeFlags);
        game.currentPlayer = game.previousPlayer = 1;
        startGameRecord();
        play({static_cast<std::int16_t>(o.stepFrom), static_cast<std::int16_t>(o.stepTo)});
        play({static_cast<std::int16_t>(o.foreign), static_cast<std::int16_t>(o.foreignStepTo)});
    }
    static void play(const Path& path) {
        movePiece(game.board, path.front(), path.back());
        game.turnState = TurnOver;
        handOverTurn(path);
        endTurn();
    }
    // The room's position as the game adopts it: the previous player is the one to move.
    static void adopt(const GamePosition& room) {
        putPosition(room, game);
        game.previousPlayer = room.currentPlayer;
        game.turnState = AwaitSelection;
        followRoomPosition();
    }
};

TEST_F(RecordUnderTheRoom, ThePositionItStandsAtChangesNothing) {
    adopt(gameRecord().current());
    EXPECT_EQ(gameRecord().turns().size(), 2u);
    EXPECT_TRUE(gameRecord().takeBacks().empty());
}

TEST_F(RecordUnderTheRoom, AnEarlierPositionOfItsTurnsIsATakeBack) {
    const std::vector<RecordedTurn> played = gameRecord().turns();
    adopt(played[0].before);
    EXPECT_TRUE(gameRecord().turns().empty());
    ASSERT_EQ(gameRecord().takeBacks().size(), 1u);
    EXPECT_EQ(gameRecord().takeBacks()[0].undone, played);
}

TEST_F(RecordUnderTheRoom, AnyOtherPositionStartsItAgain) {
    GamePosition resigned = gameRecord().current();
    resigned.activeFlags[2] = 0;
    resigned.gameOver = true;
    resigned.winner = 1;
    adopt(resigned);
    EXPECT_EQ(gameRecord().start(), positionOf(game));
    EXPECT_TRUE(gameRecord().turns().empty());
    EXPECT_TRUE(gameRecord().takeBacks().empty());
}

TEST_F(RecordUnderTheRoom, AMoveTheRoomRefusedIsNeitherKeptNorHandedOnAgain) {
    const GamePosition standing = gameRecord().current();
    movePiece(game.board, 8, 13);
    handOverTurn({8, 13});
    adopt(standing);
    EXPECT_TRUE(completedPath().empty());
    // A turn over that nobody handed over moved nothing: it goes by as a pass.
    game.turnState = TurnOver;
    endTurn();
    ASSERT_EQ(gameRecord().turns().size(), 3u);
    EXPECT_TRUE(gameRecord().turns()[2].passed());
    EXPECT_EQ(gameRecord().turns()[2].seat, 1);
    EXPECT_EQ(game.currentPlayer, 2);
}

// Six computers to the end: every turn of the record plays again from its own position to the
// next, as a replay will play it.
TEST(WholeGameRecord, EveryTurnReplaysFromItsPositionToTheNext) {
    scenario::GameFolder folder;
    std::string script = "menu 1\nclick 405 205\n";
    for (int player = 1; player <= 6; ++player) script += "type Ordinateur 1\nkey down\n";
    ASSERT_EQ(scenario::play(script + "click 315 347\nclick 315 347\nwait 200000\n", {"1"}), 0);
    ASSERT_TRUE(game.gameOver);
    const MoveRecord& record = gameRecord();
    EXPECT_GT(record.turns().size(), 60u);
    expectUnbroken(record);
    for (const RecordedTurn& turn : record.turns()) {
        expectReplays(turn, game);
        if (::testing::Test::HasFailure()) break;
    }
    EXPECT_TRUE(record.turns().back().after.gameOver);
}

}  // namespace
