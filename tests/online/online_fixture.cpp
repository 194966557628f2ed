// What the online tests against a real server share: a server of their own, clients, whole games.
#include "tests/online/online_fixture.h"

#include <thread>

#include "online/room/hex_text.h"
#include "tests/support/template_file.h"

namespace onlinetest {

// Connects single clients and plays whole games with bots, reporting trouble as GoogleTest
// failures. For a game, botsForGame() makes one settings entry per seat, playInThreads() runs them
// at once and returns the results in the same order, and expectOneOutcome() holds each result
// against the first. SetUp() must have started the server and its room stream before urls() can
// supply the addresses these functions take.
TestClient connectClient(const std::vector<std::string>& servers, const RoomSecret& room, std::optional<SeatKey> key,
                         std::vector<LoggedEvent> knownLog, std::shared_ptr<RoomUpkeep> upkeep) {
    TestClient test;
    std::string error;
    ConnectionSettings connection;
    connection.servers = servers;
    test.connection = RoomConnection::open(connection, error);
    EXPECT_TRUE(test.connection) << error;
    // EXPECT_TRUE records the failure but carries on, so this return keeps a null connection from
    // being used. The caller gets an empty `client` and should check it before using ->.
    if (!test.connection) return test;
    RoomClientSettings settings;
    settings.room = room;
    settings.templateBoard = testsupport::templateBoard();
    settings.key = std::move(key);
    settings.knownLog = std::move(knownLog);
    settings.presenceInterval = std::chrono::milliseconds(100);
    settings.upkeep = std::move(upkeep);
    test.client = std::make_unique<RoomClient>(test.connection, settings);
    EXPECT_TRUE(test.client->start(error)) << error;
    return test;
}

std::vector<BotSettings> botsForGame(const std::vector<std::string>& servers, const RoomSecret& room, int players) {
    std::vector<BotSettings> bots(static_cast<std::size_t>(players));
    for (int seat = 1; seat <= players; ++seat) {
        BotSettings& bot = bots[static_cast<std::size_t>(seat - 1)];
        bot.servers = servers;
        bot.room = room;
        // The host's entry carries seat 0 with the player count and names instead of a seat to
        // claim: three players give seats 0, 2 and 3.
        bot.seat = seat == 1 ? 0 : seat;
        if (seat == 1) {
            bot.playerCount = players;
            bot.names = playerNames(players);
        }
    }
    return bots;
}

std::vector<BotResult> playInThreads(const std::vector<BotSettings>& bots) {
    std::vector<BotResult> results(bots.size());
    std::vector<std::thread> threads;
    // Each thread writes its own element of a vector already at full size, so no lock is needed.
    // The references stay valid because all threads are joined before the return.
    for (std::size_t i = 0; i < bots.size(); ++i)
        threads.emplace_back([&, i] { results[i] = runBot(bots[i]); });
    for (std::thread& thread : threads) thread.join();
    return results;
}

void expectOneOutcome(const std::vector<BotResult>& results) {
    // Guards results[0] below. ASSERT leaves only this function, so the calling test goes on.
    ASSERT_FALSE(results.empty());
    for (std::size_t i = 0; i < results.size(); ++i) {
        SCOPED_TRACE("bot of seat " + std::to_string(i + 1));
        EXPECT_TRUE(results[i].finished) << results[i].error;
        EXPECT_TRUE(results[i].game.gameOver);
        EXPECT_EQ(toHex(results[i].position), toHex(results[0].position));
        EXPECT_EQ(results[i].lastSeq, results[0].lastSeq);
        EXPECT_EQ(results[i].game.board, results[0].game.board);
        EXPECT_EQ(results[i].game.winner, results[0].game.winner);
        // A replay means a client fell out of step with the log, which a game between these bots
        // should not cause.
        EXPECT_EQ(results[i].replays, 0);
    }
}

void OnlineServerTest::SetUp() {
    // Skipping returns from SetUp() with `server` still null, and GoogleTest then does not run the
    // test body.
    if (!natsServerInstalled()) GTEST_SKIP() << "nats-server is not installed";
    server = std::make_unique<NatsServer>(folder.path() / "server", "trizelle-test");
    std::string error;
    ASSERT_TRUE(server->start(error)) << error;
    // One replica, as there is a single server to hold the stream.
    ASSERT_TRUE(setUpRoomStream(urls(), 1, std::chrono::seconds(30), error)) << error;
}

}  // namespace onlinetest
