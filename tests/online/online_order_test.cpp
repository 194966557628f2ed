// One order per room: racing publishers, forged and illegal events, and a client out of step.
#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <thread>

#include "online/room/hex_text.h"
#include "tests/online/bot_player.h"
#include "tests/online/online_fixture.h"
#include "tests/support/template_file.h"

namespace onlinetest {
namespace {

using OnlineOrderTest = OnlineServerTest;

std::vector<LoggedEvent> logOf(const TestClient& client) { return client->resumeRecord().log; }

TEST_F(OnlineOrderTest, RacingPublishersLeaveOneOrderThatEveryClientReads) {
    const RoomSecret room = newRoomSecret();
    constexpr int racers = 6;
    std::vector<SeatKey> keys;
    std::vector<TestClient> clients;
    for (int i = 0; i < racers; ++i) {
        keys.push_back(SeatKey::generate());
        clients.push_back(connectClient(urls(), room, keys.back()));
        ASSERT_TRUE(clients.back().client);
    }
    // Every racer would start the room; then every racer would claim seat 2.
    std::vector<SubmitResult> starts(racers), claims(racers);
    std::barrier line(racers);
    std::vector<std::thread> threads;
    for (int i = 0; i < racers; ++i)
        threads.emplace_back([&, i] {
            line.arrive_and_wait();
            starts[i] = clients[i]->submit(
                [&](const RoomState& state) -> std::optional<RoomEvent> {
                    if (state.started()) return std::nullopt;
                    return startEvent(keys[i], 2, playerNames(2));
                },
                std::chrono::seconds(30));
            clients[i]->waitUntil([](const RoomState& state) { return state.started(); }, std::chrono::seconds(30));
            line.arrive_and_wait();
            claims[i] = clients[i]->submit(
                [&](const RoomState& state) -> std::optional<RoomEvent> {
                    if (state.claimed(2)) return std::nullopt;
                    return claimEvent(2, keys[i]);
                },
                std::chrono::seconds(30));
        });
    for (std::thread& thread : threads) thread.join();

    int started = 0, claimed = 0;
    for (int i = 0; i < racers; ++i) {
        EXPECT_TRUE(starts[i].outcome == SubmitOutcome::Applied || starts[i].outcome == SubmitOutcome::NothingToDo)
            << starts[i].reason;
        EXPECT_TRUE(claims[i].outcome == SubmitOutcome::Applied || claims[i].outcome == SubmitOutcome::NothingToDo)
            << claims[i].reason;
        started += starts[i].outcome == SubmitOutcome::Applied;
        claimed += claims[i].outcome == SubmitOutcome::Applied;
    }
    EXPECT_EQ(started, 1);
    EXPECT_EQ(claimed, 1);
    // The server refused every publish that came second, so the log holds exactly the two winners.
    for (TestClient& client : clients) {
        ASSERT_TRUE(client->waitUntil([](const RoomState& state) { return state.claimed(2); }, std::chrono::seconds(30)));
        EXPECT_EQ(logOf(client), logOf(clients[0]));
        EXPECT_EQ(logOf(client).size(), 2u);
    }
}

TEST_F(OnlineOrderTest, ForgedAndIllegalEventsAreIgnoredByEveryone) {
    const RoomSecret room = newRoomSecret();
    const SeatKey host = SeatKey::generate();
    const SeatKey guest = SeatKey::generate();
    const SeatKey forger = SeatKey::generate();
    TestClient hostClient = connectClient(urls(), room, host);
    TestClient guestClient = connectClient(urls(), room, guest);
    TestClient watcher = connectClient(urls(), room, std::nullopt);
    // The forger holds the link, so it can write to the room, but no seat's key.
    TestClient forgerClient = connectClient(urls(), room, forger);
    ASSERT_TRUE(hostClient.client && guestClient.client && watcher.client && forgerClient.client);
    const auto wait = std::chrono::seconds(30);
    // The guest's seat is a computer's, which a member of the room may take over, and nobody else.
    const std::vector<std::string> names{"Joueur 1", "Ordinateur"};
    ASSERT_EQ(hostClient->submit([&](const RoomState&) { return std::optional(startEvent(host, 2, names)); }, wait).outcome,
              SubmitOutcome::Applied);
    ASSERT_TRUE(guestClient->waitUntil([](const RoomState& state) { return state.started(); }, wait));
    ASSERT_EQ(guestClient->submit([&](const RoomState&) { return std::optional(claimEvent(2, guest)); }, wait).outcome,
              SubmitOutcome::Applied);
    auto hostMove = [&](const RoomState& state) { return state.prepareMove(1, chooseTurn(state.game(), 1)); };
    ASSERT_TRUE(hostClient->waitUntil([](const RoomState& state) { return state.claimed(2); }, wait));
    const SubmitResult first = hostClient->submit(hostMove, wait);
    ASSERT_EQ(first.outcome, SubmitOutcome::Applied);

    // Now seat 2 is to play. Forgeries, each published after the last event as an honest one would be.
    const std::string roomName = hostClient->keys().name;
    std::uint64_t last = first.seq;
    for (const TestClient* client : {&guestClient, &watcher})
        ASSERT_TRUE((*client)->waitUntil([&](const RoomState& state) { return state.lastSeq() == last; }, wait));
    auto publish = [&](const std::string& text) {
        std::string error;
        ASSERT_TRUE(forgerClient->publishRaw(text, last, error)) << error;
        ASSERT_TRUE(watcher->waitUntil([&](const RoomState& state) { return state.lastSeq() > last; }, wait));
        last = watcher->inspect([](const RoomState& state) { return state.lastSeq(); });
    };
    const RoomEvent honest = *guestClient->inspect([](const RoomState& state) {
        return state.prepareMove(2, chooseTurn(state.game(), 2));
    });
    auto signedAs = [&](RoomEvent event, const SeatKey& key) {
        event.base = last;
        signEvent(event, roomName, key);
        return encodeEvent(event);
    };
    publish(signedAs(honest, forger));                   // the right move, the wrong key
    publish(signedAs(claimEvent(2, forger), forger));       // a taken seat claimed again
    publish(signedAs(claimEvent(1, forger), forger));       // the host's own seat, in the middle of the game
    RoomEvent wrongSeat = honest;
    wrongSeat.seat = 1;                                  // the guest moving the host's seat
    publish(signedAs(wrongSeat, guest));
    RoomEvent illegal = honest;
    illegal.path = {illegal.path.front(), illegal.path.front() == 1 ? std::int16_t{121} : std::int16_t{1}};
    publish(signedAs(illegal, guest));                   // the guest's key, a move the rules refuse
    RoomEvent handover;
    handover.kind = EventKind::Handover;
    handover.seat = 2;
    handover.key = forger.publicKey();
    publish(signedAs(handover, forger));                 // a computer's seat taken by a stranger
    handover.key = host.publicKey();
    publish(signedAs(handover, forger));                 // handed to a member, without its signature
    publish("trz1 nonsense");                            // no event at all
    {
        std::string error;                               // a replay of the host's move, copied as it was
        const std::vector<LoggedEvent> log = logOf(watcher);
        ASSERT_TRUE(forgerClient->publishRaw(log.back().text, last, error)) << error;
    }
    ASSERT_TRUE(watcher->waitUntil([&](const RoomState& state) { return state.lastSeq() > last; }, wait));

    // Nothing of it counted: the guest's own move is still the one to come, and it is taken.
    const SubmitResult real = guestClient->submit(
        [](const RoomState& state) { return state.prepareMove(2, chooseTurn(state.game(), 2)); }, wait);
    ASSERT_EQ(real.outcome, SubmitOutcome::Applied) << real.reason;
    for (const TestClient* client : {&hostClient, &guestClient, &watcher, &forgerClient}) {
        ASSERT_TRUE((*client)->waitUntil([&](const RoomState& state) { return state.lastSeq() == real.seq; }, wait));
        (*client)->inspect([&](const RoomState& state) {
            EXPECT_EQ(state.movesPlayed(), 2);
            EXPECT_EQ(state.game().currentPlayer, 1);
            EXPECT_EQ(positionHash(state.game()), honest.after);
            EXPECT_EQ(state.seatKey(2), guest.publicKey());
            EXPECT_EQ(state.seatKey(1), host.publicKey()) << "the host's seat stays the host's";
            return 0;
        });
    }
}

TEST_F(OnlineOrderTest, AClientOutOfStepReplaysTheLogAndCatchesUp) {
    const RoomSecret room = newRoomSecret();
    const SeatKey host = SeatKey::generate();
    TestClient hostClient = connectClient(urls(), room, host);
    ASSERT_TRUE(hostClient.client);
    const auto wait = std::chrono::seconds(30);
    // The host keeps both seats.
    ASSERT_EQ(hostClient->submit([&](const RoomState&) { return std::optional(startEvent(host, 2, playerNames(2), {})); },
                                 wait).outcome,
              SubmitOutcome::Applied);
    auto anyMove = [](const RoomState& state) {
        const int seat = state.game().currentPlayer;
        return state.prepareMove(seat, chooseTurn(state.game(), seat));
    };
    ASSERT_EQ(hostClient->submit(anyMove, wait).outcome, SubmitOutcome::Applied);

    // A kept record whose last move is another one than the log's (a damaged copy, signed all the same).
    std::vector<LoggedEvent> damaged = logOf(hostClient);
    RoomState before(testsupport::templateBoard(), hostClient->keys().name);
    before.apply(*decodeEvent(damaged[0].text), damaged[0].seq);
    const std::vector<std::vector<std::int16_t>> turns = wholeTurns(before.game(), 1);
    const std::vector<std::int16_t> chosen = chooseTurn(before.game(), 1);
    std::optional<RoomEvent> other;
    for (const auto& turn : turns)
        if (turn != chosen && !other) other = before.prepareMove(1, turn);
    ASSERT_TRUE(other);
    signEvent(*other, hostClient->keys().name, host);
    damaged[1].text = encodeEvent(*other);

    TestClient outOfStep = connectClient(urls(), room, std::nullopt, damaged);
    ASSERT_TRUE(outOfStep.client);
    const SubmitResult next = hostClient->submit(anyMove, wait);
    ASSERT_EQ(next.outcome, SubmitOutcome::Applied);
    ASSERT_TRUE(outOfStep->waitUntil([&](const RoomState& state) { return state.lastSeq() == next.seq; }, wait));
    EXPECT_EQ(outOfStep->replays(), 1);
    EXPECT_EQ(outOfStep->inspect([](const RoomState& state) { return positionHash(state.game()); }),
              hostClient->inspect([](const RoomState& state) { return positionHash(state.game()); }));
    EXPECT_EQ(logOf(outOfStep), logOf(hostClient));
}

}  // namespace
}  // namespace onlinetest
