// The replicated room game: each kind of event judged by the rules, keys and the log's order.
#include "online/room_state.h"

#include <gtest/gtest.h>

#include "tests/online/bot_player.h"
#include "tests/online/room_bot.h"
#include "tests/rules/template_reader.h"

namespace {

using onlinetest::playerNames;
using onlinetest::startEvent;

constexpr const char* Room = "0123456789abcdef0123456789abcdef";

// A room and the keys of its people, with the log's sequence kept as the server would.
struct RoomFixture {
    RoomState room{templateBoard(), Room};
    SeatKey host = SeatKey::generate();
    SeatKey guest = SeatKey::generate();
    std::uint64_t seq = 0;

    Judgement send(RoomEvent event, const SeatKey& key) {
        event.base = room.lastSeq();
        signEvent(event, Room, key);
        return room.apply(event, ++seq);
    }
    Judgement start(int players) { return send(startEvent(host, players, playerNames(players)), host); }
    Judgement claim(int seat, const SeatKey& key) {
        RoomEvent event;
        event.kind = EventKind::Claim;
        event.seat = seat;
        event.key = key.publicKey();
        return send(event, key);
    }
    // The bot's move for the current player, signed by `key`.
    Judgement move(const SeatKey& key) {
        const int seat = room.game().currentPlayer;
        std::optional<RoomEvent> event = room.prepareMove(seat, chooseTurn(room.game(), seat));
        if (!event) return {Verdict::Refused, "no move"};
        return send(*event, key);
    }
    Judgement simple(EventKind kind, int seat, std::uint64_t target, const SeatKey& key) {
        RoomEvent event;
        event.kind = kind;
        event.seat = seat;
        event.target = target;
        return send(event, key);
    }
};

// A path of one step for the current player: a piece of theirs and an empty neighbour.
std::vector<std::int16_t> someStep(const GameState& game) {
    for (const std::vector<std::int16_t>& turn : wholeTurns(game, game.currentPlayer))
        if (turn.size() == 2) {
            const Hole& from = game.board[turn[0]];
            for (std::int16_t next : {from.upRight, from.upLeft, from.right, from.left, from.downRight, from.downLeft})
                if (next == turn[1]) return turn;
        }
    return {};
}

TEST(RoomStateTest, WholeGamesOfEveryPlayerCountEndWithEveryMoveAccepted) {
    for (int players : {2, 3, 4, 6}) {
        SCOPED_TRACE(players);
        RoomFixture f;
        ASSERT_EQ(f.start(players).verdict, Verdict::Accepted);
        int moves = 0;
        while (!f.room.over()) {
            const int seat = f.room.game().currentPlayer;
            const Judgement judged = wouldResign(f.room.game(), seat, f.room.movesPlayed())
                                         ? f.simple(EventKind::Resign, seat, 0, f.host)
                                         : f.move(f.host);
            ASSERT_EQ(judged.verdict, Verdict::Accepted) << judged.reason << " after " << moves << " moves";
            ++moves;
            ASSERT_LT(moves, 3000) << "the bots do not finish";
        }
        EXPECT_NE(f.room.game().winner, 0);
        std::cout << players << " players: " << moves << " moves\n";
    }
}

}  // namespace
