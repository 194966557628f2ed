// What the game sees of the room's log over NATS: after a move made from another position, or
// from a damaged resume record, every honest move of the log reaches the game.
#include <gtest/gtest.h>

#include "online/room_client.h"
#include "tests/online/bot_player.h"
#include "tests/online/online_fixture.h"
#include "tests/support/template_file.h"

namespace {

using namespace onlinetest;

constexpr auto Wait = std::chrono::seconds(30);
constexpr int HonestMovesAfter = 4;

std::optional<RoomEvent> anyMove(const RoomState& state) {
    const int seat = state.game().currentPlayer;
    return state.prepareMove(seat, chooseTurn(state.game(), seat));
}

// A client of the room, whose core makes the game's happenings of the log, as on the desktop.
struct Listener {
    std::shared_ptr<RoomConnection> connection;
    std::unique_ptr<RoomClient> client;

    Listener(const std::vector<std::string>& servers, const RoomSecret& room, std::vector<LoggedEvent> record) {
        std::string error;
        ConnectionSettings connectionSettings;
        connectionSettings.servers = servers;
        connection = RoomConnection::open(connectionSettings, error);
        EXPECT_TRUE(connection) << error;
        if (!connection) return;
        RoomClientSettings settings;
        settings.room = room;
        settings.templateBoard = testsupport::templateBoard();
        settings.key = SeatKey::generate();
        settings.knownLog = std::move(record);
        client = std::make_unique<RoomClient>(connection, std::move(settings));
        EXPECT_TRUE(client->start(error)) << error;
    }
    ~Listener() { client.reset(); }

    // The moves the game is shown, in the log's order, until one at `last` or the time runs out.
    std::vector<RoomHappening> movesUpTo(std::uint64_t last) const {
        std::vector<RoomHappening> moves;
        std::uint64_t after = 0;
        while (after < last) {
            const auto found = [&](const RoomLog& log) { return log.happeningAfter(after).has_value(); };
            client->core()->waitUntil(*client, found, std::chrono::steady_clock::now() + std::chrono::seconds(3));
            const std::optional<RoomHappening> next =
                client->core()->inspect([&](const RoomLog& log) { return log.happeningAfter(after); });
            if (!next) break;
            if (next->kind == RoomHappening::Kind::Move) moves.push_back(*next);
            after = next->seq;
        }
        return moves;
    }
};

struct Case {
    const char* name;
    bool moveFromAnotherPosition;  // the seat's holder publishes a move from a position of its own
    bool damagedRecord;            // this machine comes back with a record whose last move is another
};

class RoomHappeningsTest : public OnlineServerTest, public ::testing::WithParamInterface<Case> {};

TEST_P(RoomHappeningsTest, EveryLaterHonestMoveReachesTheGame) {
    const Case& c = GetParam();
    const RoomSecret room = newRoomSecret();
    const SeatKey host = SeatKey::generate();
    TestClient hostClient = connectClient(urls(), room, host);
    ASSERT_TRUE(hostClient.client);
    // The host keeps both seats: every move of the room is its own.
    ASSERT_EQ(hostClient->submit([&](const RoomState&) { return std::optional(startEvent(host, 2, playerNames(2), {})); }, Wait)
                  .outcome,
              SubmitOutcome::Applied);
    std::unique_ptr<Listener> listener;
    if (!c.damagedRecord) listener = std::make_unique<Listener>(urls(), room, std::vector<LoggedEvent>{});
    const SubmitResult first = hostClient->submit(anyMove, Wait);
    ASSERT_EQ(first.outcome, SubmitOutcome::Applied);
    std::vector<std::uint64_t> honest{first.seq};

    if (c.moveFromAnotherPosition) {
        std::optional<RoomEvent> stray = hostClient->inspect(anyMove);
        ASSERT_TRUE(stray);
        stray->before[0] ^= 1;
        stray->base = hostClient->inspect([](const RoomState& state) { return state.lastSeq(); });
        signEvent(*stray, hostClient->keys().name, host);
        std::string error;
        ASSERT_TRUE(hostClient->publishRaw(encodeEvent(*stray), stray->base, error)) << error;
        ASSERT_TRUE(hostClient->waitUntil([&](const RoomState& state) { return state.lastSeq() > stray->base; }, Wait));
    }
    if (c.damagedRecord) {
        // The record's copy of the log holds another first move, signed all the same.
        std::vector<LoggedEvent> record = hostClient->resumeRecord().log;
        RoomState started(testsupport::templateBoard(), hostClient->keys().name);
        started.apply(*decodeEvent(record[0].text), record[0].seq);
        const std::vector<std::int16_t> chosen = chooseTurn(started.game(), 1);
        std::optional<RoomEvent> other;
        for (const auto& turn : wholeTurns(started.game(), 1))
            if (turn != chosen && !other) other = started.prepareMove(1, turn);
        ASSERT_TRUE(other);
        signEvent(*other, hostClient->keys().name, host);
        record[1].text = encodeEvent(*other);
        listener = std::make_unique<Listener>(urls(), room, record);
    }
    ASSERT_TRUE(listener->client);

    for (int i = 0; i < HonestMovesAfter; ++i) {
        const SubmitResult next = hostClient->submit(anyMove, Wait);
        ASSERT_EQ(next.outcome, SubmitOutcome::Applied) << next.reason;
        honest.push_back(next.seq);
    }
    const std::vector<RoomHappening> shown = listener->movesUpTo(honest.back());
    std::vector<std::uint64_t> shownSeqs;
    for (const RoomHappening& move : shown) shownSeqs.push_back(move.seq);
    EXPECT_EQ(shownSeqs, honest);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(positionHash(shown.back().after),
              hostClient->inspect([](const RoomState& state) { return positionHash(state.game()); }));
}

INSTANTIATE_TEST_SUITE_P(Logs, RoomHappeningsTest,
                         ::testing::Values(Case{"MoveFromAnotherPosition", true, false},
                                           Case{"DamagedResumeRecord", false, true}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
