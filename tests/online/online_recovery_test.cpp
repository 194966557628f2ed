// Games that go on through failures: a player's machine killed, the server killed, a cluster node lost.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "online/room/hex_text.h"
#include "tests/online/online_fixture.h"

namespace onlinetest {
namespace {

using OnlineRecoveryTest = OnlineServerTest;

constexpr auto Wait = std::chrono::seconds(60);

// A game that ends early also satisfies the wait, so a true result does not prove that play is
// still going on. A caller that needs a running game checks over() itself.
bool waitForMoves(const TestClient& watcher, int moves) {
    return watcher->waitUntil([&](const RoomState& room) { return room.movesPlayed() >= moves || room.over(); }, Wait);
}

// The online_bot program for one seat, started with `arguments`.
pid_t startBotProcess(const std::vector<std::string>& arguments) {
    const pid_t child = fork();
    if (child == 0) {
        // The pointers borrow from `arguments`, which lives on in the child's copy of memory until
        // execv replaces the process.
        std::vector<char*> argv{const_cast<char*>(TRIZELLE_ONLINE_BOT)};
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        // execv finds the end of the list by this null pointer.
        argv.push_back(nullptr);
        execv(TRIZELLE_ONLINE_BOT, argv.data());
        // Reached only when execv fails. _exit ends the child without running the exit handlers it
        // copied from the test process, and 127 then comes back through waitForProcess as a
        // nonzero code.
        _exit(127);
    }
    return child;
}

// Blocks until the child ends and reaps it. A child ended by a signal has no exit code and gives
// -1, so 0 means a normal, successful exit only.
int waitForProcess(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(OnlineRecoveryTest, APlayerKilledMidGameComesBackFromItsRecordAndTheGameEnds) {
    const RoomSecret room = newRoomSecret();
    std::vector<BotSettings> bots = botsForGame(urls(), room, 2);
    const SeatKey guestKey = SeatKey::generate();
    TestClient watcher = connectClient(urls(), room, std::nullopt);
    ASSERT_TRUE(watcher.client);

    BotResult hostResult;
    // The thread writes hostResult through the reference, so nothing may read it before
    // host.join().
    std::thread host([&] { hostResult = runBot(bots[0]); });
    const std::string record = (folder.path() / "guest.record").string();
    const std::string result = (folder.path() / "guest.result").string();
    // Both runs get the same key, seat and files, so the second process returns as the same
    // player. Only --resume is added for it.
    const std::vector<std::string> common{"--server", server->url(), "--room", toHex(room), "--key",
                                          guestKey.secretHex(), "--seat", "2", "--record", record, "--result", result};
    const pid_t first = startBotProcess(common);
    // Kept in a variable and checked further down, so that the child is killed and reaped even
    // when the wait fails.
    const bool midGame = waitForMoves(watcher, 30);
    // As a machine dies: no goodbye, no last words to the server.
    kill(first, SIGKILL);
    // Once the process is reaped it can no longer write the record, which is read next and then
    // handed to the second run.
    waitForProcess(first);
    ASSERT_TRUE(midGame);
    // Rules out the other way waitForMoves returns true: a finished game would leave nothing to
    // come back to.
    ASSERT_FALSE(watcher->inspect([](const RoomState& state) { return state.over(); }));
    const std::optional<ResumeRecord> kept = parseResumeRecord(testsupport::readFile(record));
    ASSERT_TRUE(kept);
    EXPECT_GT(kept->log.size(), 10u);

    std::vector<std::string> again = common;
    again.insert(again.end(), {"--resume", record});
    const pid_t second = startBotProcess(again);
    host.join();
    EXPECT_EQ(waitForProcess(second), 0) << testsupport::readFile(result);

    EXPECT_TRUE(hostResult.finished) << hostResult.error;
    EXPECT_TRUE(hostResult.game.gameOver);
    const std::string guestResult = testsupport::readFile(result);
    EXPECT_NE(guestResult.find("finished 1\n"), std::string::npos) << guestResult;
    EXPECT_NE(guestResult.find("position " + toHex(hostResult.position) + "\n"), std::string::npos) << guestResult;
    // The closing newline makes the number match to its end: with lastSeq 41, a line "last 410" is
    // not accepted.
    EXPECT_NE(guestResult.find("last " + std::to_string(hostResult.lastSeq) + "\n"), std::string::npos) << guestResult;
}

TEST_F(OnlineRecoveryTest, TheServerKilledMidGameLosesNothing) {
    const RoomSecret room = newRoomSecret();
    TestClient watcher = connectClient(urls(), room, std::nullopt);
    ASSERT_TRUE(watcher.client);
    std::vector<BotResult> results;
    // The game runs in its own thread so that this one can stop the server under it. `results` is
    // read only after the join.
    std::thread game([&] { results = playInThreads(botsForGame(urls(), room, 3)); });
    const bool midGame = waitForMoves(watcher, 30);
    const std::uint64_t readBefore = watcher->inspect([](const RoomState& state) { return state.lastSeq(); });
    server->kill();
    std::string error;
    // The outcome is asserted only after game.join(): an ASSERT returns from the test at once, and
    // destroying a thread still joinable ends the whole program.
    const bool restarted = server->start(error);
    game.join();
    ASSERT_TRUE(midGame);
    ASSERT_TRUE(restarted) << error;
    expectOneOutcome(results);
    // Events past the last one read before the kill show that play went on after the restart.
    EXPECT_GT(results[0].lastSeq, readBefore);
    // What was stored before the crash is still there: a late joiner reads the whole log to the same end.
    TestClient late = connectClient(urls(), room, std::nullopt);
    ASSERT_TRUE(late.client);
    EXPECT_TRUE(late->waitUntil([&](const RoomState& state) { return state.lastSeq() == results[0].lastSeq; }, Wait));
    // The watcher lived through the outage and the late client did not, so equal logs show that
    // the watcher neither missed nor repeated an event.
    EXPECT_EQ(late->resumeRecord().log, watcher->resumeRecord().log);
    EXPECT_EQ(late->inspect([](const RoomState& state) { return positionHash(state.game()); }), results[0].position);
}

// What the others said while the server was away went unheard: their silence counts only from the
// reconnection, or a machine back first would take over computers whose machines never left.
TEST_F(OnlineRecoveryTest, TheTimeListenedToTheRoomCountsAgainFromAReconnection) {
    const RoomSecret room = newRoomSecret();
    TestClient watcher = connectClient(urls(), room, std::nullopt);
    ASSERT_TRUE(watcher.client);
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    EXPECT_GE(watcher->listenedWithoutBreak(), std::chrono::milliseconds(500));

    server->kill();
    const auto cutOff = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The client notices the loss some time after the kill, so this polls until the time drops to
    // zero. The cutoff only ends the loop; the checks below decide.
    while (watcher->listenedWithoutBreak() > std::chrono::milliseconds(0) && std::chrono::steady_clock::now() < cutOff)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(watcher->listenedWithoutBreak(), std::chrono::milliseconds(0));
    EXPECT_FALSE(watcher->connected());
    // Makes the outage longer than the 500 ms limit checked after the return: a count that ran on
    // through it would already stand at 600 ms or more.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));

    std::string error;
    ASSERT_TRUE(server->start(error)) << error;
    const auto back = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Short steps, so that the value read below is taken soon after counting starts again and
    // stays well under 500 ms.
    while (watcher->listenedWithoutBreak() == std::chrono::milliseconds(0) && std::chrono::steady_clock::now() < back)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(watcher->connected());
    const std::chrono::milliseconds listened = watcher->listenedWithoutBreak();
    // The time before the loss is not added back in.
    EXPECT_LT(listened, std::chrono::milliseconds(500));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_GE(watcher->listenedWithoutBreak(), std::chrono::milliseconds(250));
}

TEST(OnlineClusterTest, AThreeNodeClusterPlaysOnWhenANodeStops) {
    if (!natsServerInstalled()) GTEST_SKIP() << "nats-server is not installed";
    testsupport::ScratchFolder folder("online-cluster");
    // All the ports are picked before any node starts, since each node is given the full list of
    // routes, its own included.
    const std::vector<int> routes{freePort(), freePort(), freePort()};
    std::vector<std::unique_ptr<NatsServer>> nodes;
    std::vector<std::string> urls;
    for (int i = 0; i < 3; ++i) {
        nodes.push_back(std::make_unique<NatsServer>(folder.path() / ("node" + std::to_string(i)), "node" + std::to_string(i)));
        nodes.back()->joinCluster(routes[static_cast<std::size_t>(i)], routes);
        std::string error;
        ASSERT_TRUE(nodes.back()->start(error)) << error;
        urls.push_back(nodes.back()->url());
    }
    std::string error;
    ASSERT_TRUE(setUpRoomStream(urls, 3, std::chrono::seconds(60), error)) << error;

    const RoomSecret room = newRoomSecret();
    TestClient watcher = connectClient(urls, room, std::nullopt);
    ASSERT_TRUE(watcher.client);
    std::vector<BotResult> results;
    std::thread game([&] { results = playInThreads(botsForGame(urls, room, 2)); });
    const bool midGame = waitForMoves(watcher, 30);
    // Of three nodes, two still form the majority JetStream needs to accept writes. Losing a
    // second would leave one, and the game could not go on.
    nodes[0]->kill();
    game.join();
    ASSERT_TRUE(midGame);
    expectOneOutcome(results);
    // The two nodes left hold the whole log.
    TestClient late = connectClient({urls[1], urls[2]}, room, std::nullopt);
    ASSERT_TRUE(late.client);
    EXPECT_TRUE(late->waitUntil([&](const RoomState& state) { return state.lastSeq() == results[0].lastSeq; }, Wait));
    EXPECT_EQ(late->inspect([](const RoomState& state) { return positionHash(state.game()); }), results[0].position);
}

}  // namespace
}  // namespace onlinetest
