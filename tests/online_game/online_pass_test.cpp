// A computer seat walled in on an online game: its machine passes through the room, and every
// machine goes on with the next player, as a game at one machine does.
#include <gtest/gtest.h>

#include <algorithm>

#include "files/game_file.h"
#include "online/room/room_state.h"
#include "tests/online/room_bot.h"
#include "tests/online/walled_in.h"
#include "tests/online_game/online_game_fixture.h"

namespace onlinegame {
namespace {

const std::vector<std::string> Names{"Ordinateur 1", "J2"};

// The shipped template with the walled-in position instead of the new game's.
std::string walledInTemplate() {
    const testsupport::TemplateFile& shipped = testsupport::shippedTemplate();
    StoredGame game;
    game.currentPlayer = static_cast<std::int16_t>(shipped.currentPlayer);
    game.turnState = static_cast<TurnState>(shipped.turnState);
    game.playerCount = static_cast<std::int16_t>(shipped.playerCount);
    for (std::size_t i = 0; i < shipped.names.size(); ++i) game.playerNames[static_cast<int>(i) + 1] = shipped.names[i];
    for (int player = 1; player <= MaxPlayers; ++player)
        game.activeFlags[player] = std::count(shipped.finished.begin(), shipped.finished.end(), player) ? 0 : 1;
    game.winner = static_cast<std::int16_t>(shipped.winner);
    game.board = shipped.board;
    // Written as the template is, every field but the pieces.
    EXPECT_EQ(gameFileText(game), testsupport::readFile(testsupport::templatePath()));
    game.board = onlinetest::walledInBoard();
    return gameFileText(game);
}

// The room's game from the walled-in position after the computer's pass, J2's move, and so on.
struct WalledInRoom {
    SeatKey key = SeatKey::generate();
    RoomState room{onlinetest::walledInBoard(), "plan"};
    std::uint64_t seq = 0;

    WalledInRoom() { apply(onlinetest::startEvent(key, 2, Names, {})); }
    void apply(RoomEvent event) {
        event.base = room.lastSeq();
        signEvent(event, "plan", key);
        ASSERT_EQ(room.apply(event, ++seq).verdict, Verdict::Accepted);
    }
    void play(const std::vector<std::int16_t>& path) {
        const std::optional<RoomEvent> event = room.prepareMove(room.game().currentPlayer, path);
        ASSERT_TRUE(event);
        apply(*event);
    }
};

using WalledIn = OnlineGameTest;

TEST_F(WalledIn, AComputerWithNoTurnPassesThroughTheRoomAndBothMachinesGoOn) {
    // The computer passes, J2 moves, the computer passes, both save, J2 moves, the computer passes.
    WalledInRoom plan;
    plan.play({});
    const std::vector<std::int16_t> first = onlinetest::turnKeepingTheWall(plan.room.game());
    ASSERT_FALSE(first.empty());
    plan.play(first);
    plan.play({});
    const std::string expected = gameFileText(plan.room.game());
    const std::vector<std::int16_t> second = onlinetest::turnKeepingTheWall(plan.room.game());
    ASSERT_FALSE(second.empty());

    // J2's machine hosts (its first turn waits for its clicks); the computer's machine joins.
    const Board& board = testsupport::templateBoard();
    TwinScript people(board), computer(board);
    people.setUp(Names);
    computer.ownPass();
    people.remotePass();
    people.ownMove(first);
    computer.remoteMove(first);
    computer.ownPass();
    people.remotePass();
    people.saveAtOwnTurn(CopyName);
    computer.saveDuringNextShow(CopyName);
    people.ownMove(second);
    computer.remoteMove(second);
    computer.ownPass();
    people.remotePass();

    Twin& hostTwin = twin("people", people.text());
    // Long enough for the last pass's opening pause.
    Twin& guestTwin = twin("computer", computer.text() + "wait 5000\n");
    const std::string fixture = walledInTemplate();
    testsupport::writeFile(hostTwin.folder() / "trizel2.ind", fixture);
    testsupport::writeFile(guestTwin.folder() / "trizel2.ind", fixture);
    hostTwin.start(hostArguments(Names[1], "5"));
    link_ = hostTwin.link(std::chrono::seconds(30));
    ASSERT_FALSE(link_.empty()) << hostTwin.err();
    guestTwin.start(guestArguments(link_, Names[0], "5"));

    // J2's script runs out at its next turn; the computer's machine then waits for J2 in vain.
    EXPECT_EQ(hostTwin.wait(Bound), 0) << hostTwin.err();
    EXPECT_EQ(guestTwin.wait(Bound), 75) << guestTwin.err();
    EXPECT_EQ(hostTwin.file(CopyName), expected) << hostTwin.err();
    EXPECT_EQ(guestTwin.file(CopyName), expected) << guestTwin.err();
    const std::vector<std::string> log = hostTwin.recordedEvents();
    EXPECT_EQ(guestTwin.recordedEvents(), log);
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& text) { return text.find(" pass 1 ") != std::string::npos; }), 3)
        << "each of the computer's turns is a pass in the log";
}

}  // namespace
}  // namespace onlinegame
