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

// Many clients of a program on one thread of upkeep: each says it is here and plays as a client
// with a thread of its own does, and one that goes is no longer heard while the others still are.
TEST_F(OnlineGamesTest, ClientsSharingOneThreadOfUpkeepEachSayTheyAreHereAndPlay) {
    const auto upkeep = std::make_shared<RoomUpkeep>(1);
    constexpr int Rooms = 3;
    std::vector<SeatKey> keys;
    std::vector<TestClient> hosts, guests;
    for (int i = 0; i < Rooms; ++i) {
        const RoomSecret room = newRoomSecret();
        keys.push_back(SeatKey::generate());
        keys.push_back(SeatKey::generate());
        hosts.push_back(connectClient(urls(), room, keys[2 * i], {}, upkeep));
        guests.push_back(connectClient(urls(), room, keys[2 * i + 1], {}, upkeep));
        ASSERT_TRUE(hosts.back().client && guests.back().client);
    }
    const auto heardLately = [](const TestClient& client, const SeatKey& key) {
        for (const Presence& presence : client->present(std::chrono::milliseconds(500)))
            if (presence.key == key.publicKey()) return true;
        return false;
    };
    const auto waitFor = [](const auto& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return done();
    };
    EXPECT_TRUE(waitFor([&] {
        for (int i = 0; i < Rooms; ++i)
            if (!heardLately(hosts[i], keys[2 * i + 1]) || !heardLately(guests[i], keys[2 * i])) return false;
        return true;
    }));
    for (int i = 0; i < Rooms; ++i) {
        const SeatKey& host = keys[2 * i];
        const SeatKey& guest = keys[2 * i + 1];
        const auto wait = std::chrono::seconds(20);
        EXPECT_EQ(hosts[i]->submit([&](const RoomState&) { return std::optional(startEvent(host, 2, playerNames(2))); }, wait).outcome,
                  SubmitOutcome::Applied);
        EXPECT_TRUE(guests[i]->waitUntil([](const RoomState& state) { return state.started(); }, wait));
        EXPECT_EQ(guests[i]->submit([&](const RoomState&) { return std::optional(claimEvent(2, guest)); }, wait).outcome,
                  SubmitOutcome::Applied);
        EXPECT_TRUE(hosts[i]->waitUntil([](const RoomState& state) { return state.claimed(2); }, wait));
    }
    // The first room's guest goes: its host stops hearing it, the other rooms' hosts go on hearing theirs.
    guests[0].client.reset();
    EXPECT_TRUE(waitFor([&] { return !heardLately(hosts[0], keys[1]); }));
    for (int i = 1; i < Rooms; ++i) EXPECT_TRUE(heardLately(hosts[i], keys[2 * i + 1])) << "room " << i;
}

}  // namespace
}  // namespace onlinetest
