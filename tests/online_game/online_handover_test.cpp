// A computer seat whose machine dies mid-game: another machine of the room plays it on, the game
// ends on the others as planned, and the machine that comes back only watches.
#include <gtest/gtest.h>

#include <algorithm>
#include <future>

#include "engine/engine.h"
#include "files/game_file.h"
#include "online/room/hex_text.h"
#include "online/room/position_hash.h"
#include "online/room/room_keys.h"
#include "online/room/room_link.h"
#include "tests/online/room_bot.h"
#include "tests/online_game/online_game_fixture.h"

namespace onlinegame {
namespace {

constexpr int ComputerSeat = 2;
const std::vector<std::string> Names{"J1", "Ordinateur 1", "J3"};

// The game as the room will play it: the people's turns the beginner engine's, the computer's the
// turns any machine of this room chooses for it, with the seed the room gives.
PlannedGame planForRoom(const std::string& roomName) {
    return planGame(3, 1000, [&](const GameState& game, std::size_t index) {
        if (game.currentPlayer != ComputerSeat) return engineTurn(game, index);
        const std::uint32_t seed = computerSeed(roomName, game, static_cast<int>(index));
        const TurnPath turn = engine::chooseTurn(game, engine::Level::Beginner, seed);
        return std::vector<std::int16_t>(turn.holes.begin(), turn.holes.begin() + turn.length);
    });
}

// The people's machines: every move drawn or played, both saving just before the last move of a
// person, then waiting long enough for the computer's last moves to be drawn.
std::vector<TwinScript> peoplesScripts(const PlannedGame& plan, std::size_t& saveAt) {
    std::vector<TwinScript> scripts(2, TwinScript(testsupport::templateBoard()));
    saveAt = 0;
    for (std::size_t i = 0; i < plan.moves.size(); ++i)
        if (plan.moves[i].seat != ComputerSeat) saveAt = i;
    for (std::size_t i = 0; i < plan.moves.size(); ++i) {
        const PlannedMove& move = plan.moves[i];
        for (int person : {1, 3}) {
            TwinScript& script = scripts[person == 1 ? 0 : 1];
            const bool mine = move.seat == person;
            if (i == saveAt) {
                if (mine)
                    script.saveAtOwnTurn(CopyName);
                else
                    script.saveDuringNextShow(CopyName);
            }
            if (mine)
                script.ownMove(move.path);
            else
                script.remoteMove(move.path);
        }
    }
    return scripts;
}

// Longer than every move's drawing: a script that lasts past the game's end.
std::string waitThroughTheGame(const PlannedGame& plan) {
    std::uint64_t total = 10'000;
    for (const PlannedMove& move : plan.moves) total += 300 + 500 * move.path.size();
    return "wait " + std::to_string(total) + "\n";
}

std::vector<std::string> eventsOfKind(const std::vector<std::string>& log, const std::string& kind) {
    std::vector<std::string> found;
    for (const std::string& text : log)
        if (text.find(" " + kind + " ") != std::string::npos) found.push_back(text);
    return found;
}

// The key word of a claim or handover event: the word before the signature.
std::string keyWord(const std::string& text) {
    const std::size_t end = text.rfind(' ');
    const std::size_t start = text.rfind(' ', end - 1) + 1;
    return text.substr(start, end - start);
}

TEST_F(OnlineGameTest, AComputerWhoseMachineLeftIsPlayedOnByAnotherMachineAndTheGameEnds) {
    TwinScript hostScript(testsupport::templateBoard());
    hostScript.setUp(Names);
    // The host holds the computer's seat and nothing else; its script outlasts the game.
    Twin& host = twin("host", hostScript.text() + "wait 100000000\n");
    host.start(hostArguments(Names[ComputerSeat - 1]));
    link_ = host.link(std::chrono::seconds(30));
    ASSERT_FALSE(link_.empty()) << host.err();
    const std::optional<RoomLink> link = parseRoomLink(link_);
    ASSERT_TRUE(link);
    const PlannedGame plan = planForRoom(deriveRoomKeys(link->room).name);
    ASSERT_TRUE(plan.over);
    ASSERT_GT(plan.moves.size(), 30u);
    std::size_t saveAt = 0;
    const std::vector<TwinScript> scripts = peoplesScripts(plan, saveAt);
    const std::string tail = waitThroughTheGame(plan);
    Twin& first = twin("first", scripts[0].text() + tail);
    Twin& third = twin("third", scripts[1].text() + tail);
    first.start(guestArguments(link_, Names[0]));
    third.start(guestArguments(link_, Names[2]));

    onlinetest::TestClient watcher = onlinetest::connectClient(urls(), link->room, std::nullopt);
    ASSERT_TRUE(watcher.client);
    const bool midGame = watcher->waitUntil([](const RoomState& room) { return room.movesPlayed() >= 12; },
                                            std::chrono::seconds(60));
    host.kill();
    ASSERT_TRUE(midGame);
    const PublicKey hostKey = watcher->inspect([](const RoomState& room) { return room.host(); });
    // The machine that dies holds the computer's seat: some machine must take it.
    ASSERT_TRUE(watcher->waitUntil([&](const RoomState& room) { return room.seatKey(ComputerSeat) != hostKey; },
                                   std::chrono::seconds(30)));
    const int handedAt = watcher->inspect([](const RoomState& room) { return room.movesPlayed(); });
    EXPECT_LT(handedAt, static_cast<int>(plan.moves.size()));

    // Back with its record, the old holder finds its seat played by another and watches.
    host.rewrite(tail);
    host.start(guestArguments(link_, Names[ComputerSeat - 1]));

    GameState saved = positionAfter(plan, saveAt);
    for (int seat = 1; seat <= 3; ++seat) saved.playerNames[seat] = Names[static_cast<std::size_t>(seat - 1)];
    const std::string expected = gameFileText(saved);
    for (Twin* machine : {&first, &third, &host}) {
        EXPECT_EQ(machine->wait(Bound), 0) << machine->err();
        EXPECT_EQ(machine->err(), "");
    }
    EXPECT_EQ(first.file(CopyName), expected) << first.err();
    EXPECT_EQ(third.file(CopyName), expected) << third.err();
    EXPECT_TRUE(watcher->inspect([](const RoomState& room) { return room.over(); }));

    const std::vector<std::string> log = first.recordedEvents();
    EXPECT_EQ(third.recordedEvents(), log);
    EXPECT_EQ(host.recordedEvents(), log);
    EXPECT_EQ(eventsOfKind(log, "move").size(), plan.moves.size());
    // One handover, sent by the machine with the lowest key of those present: the two people's.
    // (The next in line waits 3 s longer, since it came into the room too.)
    const std::vector<std::string> handovers = eventsOfKind(log, "handover");
    const std::vector<std::string> claims = eventsOfKind(log, "claim");
    ASSERT_EQ(handovers.size(), 1u);
    ASSERT_EQ(claims.size(), 2u) << "the people's: the host's seats are its own from the start";
    EXPECT_NE(handovers[0].find(" handover 2 "), std::string::npos) << handovers[0];
    std::vector<std::string> peoplesKeys;
    for (const std::string& claim : claims)
        if (claim.find(" claim 2 ") == std::string::npos) peoplesKeys.push_back(keyWord(claim));
    ASSERT_EQ(peoplesKeys.size(), 2u);
    EXPECT_EQ(keyWord(handovers[0]), std::min(peoplesKeys[0], peoplesKeys[1]));
}

// A key below any other the test will meet: two zero bytes first.
SeatKey lowKey() {
    for (;;) {
        SeatKey key = SeatKey::generate();
        if (key.publicKey()[0] == 0 && key.publicKey()[1] == 0) return key;
    }
}

// The member with the lowest key is a client that never sends a handover (as a page does not):
// the next machine in line takes the computer over a little later.
TEST_F(OnlineGameTest, WhenTheLowestKeyDoesNotTakeTheComputerTheNextInLineDoes) {
    const std::vector<std::string> names{"Ordinateur 1", "Ordinateur 1", "J3"};
    TwinScript hostScript(testsupport::templateBoard());
    hostScript.setUp(names);
    // The host's script lasts some twenty turns of its clock; the guest's outlasts a whole game.
    Twin& host = twin("host", hostScript.text() + "wait 30000\n");
    Twin& guest = twin("guest", "wait 1000000\n");
    host.start(hostArguments(names[0], "15"));
    link_ = host.link(std::chrono::seconds(30));
    ASSERT_FALSE(link_.empty()) << host.err();
    const std::optional<RoomLink> link = parseRoomLink(link_);
    ASSERT_TRUE(link);
    guest.start(guestArguments(link_, names[1], "15"));
    onlinetest::BotSettings bot;
    bot.servers = urls();
    bot.room = link->room;
    bot.key = lowKey();
    bot.seat = 3;
    bot.bound = std::chrono::seconds(120);
    std::future<onlinetest::BotResult> person = std::async(std::launch::async, [&] { return onlinetest::runBot(bot); });

    EXPECT_EQ(host.wait(Bound), 0) << host.err();
    EXPECT_EQ(guest.wait(Bound), 0) << guest.err();
    const onlinetest::BotResult result = person.get();
    EXPECT_TRUE(result.finished) << result.error;
    const std::vector<std::string> log = guest.recordedEvents();
    const std::vector<std::string> handovers = eventsOfKind(log, "handover");
    const std::vector<std::string> claims = eventsOfKind(log, "claim");
    ASSERT_EQ(handovers.size(), 1u);
    ASSERT_EQ(claims.size(), 2u) << "the people's: the host's seats are its own from the start";
    const std::string botKey = toHex(bot.key.publicKey());
    for (const std::string& claim : claims) {
        if (keyWord(claim) != botKey) {
            EXPECT_LT(botKey, keyWord(claim));
        }
    }
    // The host's seat went to the guest, the second key in line, not to the silent lowest one.
    EXPECT_NE(handovers[0].find(" handover 1 "), std::string::npos) << handovers[0];
    for (const std::string& claim : claims) {
        if (claim.find(" claim 2 ") != std::string::npos) {
            EXPECT_EQ(keyWord(handovers[0]), keyWord(claim));
        }
    }
}

}  // namespace
}  // namespace onlinegame
