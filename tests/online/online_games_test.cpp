// Whole games through a real server: one bot per seat, every client ends at the same position.
#include <gtest/gtest.h>

#include <thread>

#include "tests/online/online_fixture.h"

namespace onlinetest {
namespace {

using OnlineGamesTest = OnlineServerTest;

TEST_F(OnlineGamesTest, BotsOfEverySeatPlayWholeGamesOfEveryPlayerCount) {
    // The four games share the server at once, as rooms do.
    std::vector<RoomSecret> rooms;
    std::vector<std::thread> games;
    std::vector<std::vector<BotResult>> results(4);
    const int counts[] = {2, 3, 4, 6};
    for (int i = 0; i < 4; ++i) rooms.push_back(newRoomSecret());
    for (int i = 0; i < 4; ++i)
        games.emplace_back([&, i] { results[i] = playInThreads(botsForGame(urls(), rooms[i], counts[i])); });
    for (std::thread& game : games) game.join();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(std::to_string(counts[i]) + " players");
        ASSERT_EQ(results[i].size(), static_cast<std::size_t>(counts[i]));
        expectOneOutcome(results[i]);
        int moves = 0;
        for (const BotResult& result : results[i]) {
            EXPECT_GT(result.moves, 0) << "each bot played its own seat";
            moves += result.moves;
        }
        EXPECT_GT(moves, 50);
    }
    // A late joiner reads each log from its start and comes to the same end.
    for (int i = 0; i < 4; ++i) {
        TestClient late = connectClient(urls(), rooms[i], std::nullopt);
        ASSERT_TRUE(late.client);
        EXPECT_TRUE(late->waitUntil([&](const RoomState& room) { return room.lastSeq() == results[i][0].lastSeq; },
                                    std::chrono::seconds(30)));
        EXPECT_EQ(late->inspect([](const RoomState& room) { return positionHash(room.game()); }), results[i][0].position);
    }
}

TEST_F(OnlineGamesTest, PresenceIsHeardFromEveryClientOfTheRoomOnly) {
    const RoomSecret room = newRoomSecret();
    const SeatKey a = SeatKey::generate();
    const SeatKey b = SeatKey::generate();
    TestClient first = connectClient(urls(), room, a);
    TestClient second = connectClient(urls(), room, b);
    TestClient elsewhere = connectClient(urls(), newRoomSecret(), SeatKey::generate());
    ASSERT_TRUE(first.client && second.client && elsewhere.client);
    auto hears = [](const TestClient& client, const SeatKey& key) {
        for (const Presence& presence : client->present(std::chrono::seconds(5)))
            if (presence.key == key.publicKey()) return true;
        return false;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Each client's own presence comes back to it through the room service like the others'.
    while (!(hears(first, b) && hears(second, a) && hears(first, a)) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(hears(first, b));
    EXPECT_TRUE(hears(second, a));
    EXPECT_TRUE(hears(first, a)) << "a client hears itself too";
    EXPECT_FALSE(hears(elsewhere, a));
}

}  // namespace
}  // namespace onlinetest
