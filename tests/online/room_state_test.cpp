// The replicated room game: each kind of event judged by the rules, keys and the log's order.
#include "online/room/room_state.h"

#include <gtest/gtest.h>

#include "online/room/take_back_events.h"
#include "tests/online/bot_player.h"
#include "tests/online/room_bot.h"
#include "tests/online/walled_in.h"
#include "rules/move_generation.h"
#include "rules/turn_order.h"
#include "tests/support/template_file.h"

namespace {

using onlinetest::playerNames;
using onlinetest::startEvent;

constexpr const char* Room = "0123456789abcdef0123456789abcdef";

// A room and the keys of its people, with the log's sequence kept as the server would.
struct RoomFixture {
    RoomState room{testsupport::templateBoard(), Room};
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

// A move event for the current player along `path`, with the digests of the position it is played in.
RoomEvent moveAlong(const RoomState& room, std::vector<std::int16_t> path) {
    RoomEvent event;
    event.kind = EventKind::Move;
    event.seat = room.game().currentPlayer;
    event.before = positionHash(room.game());
    event.path = std::move(path);
    if (const std::optional<RoomEvent> legal = room.prepareMove(event.seat, event.path)) event.after = legal->after;
    return event;
}

TEST(RoomStateTest, TheGameStartsOnceFromTheHostsSignedStartOnTheSameBoard) {
    RoomFixture f;
    EXPECT_EQ(f.claim(2, f.guest).verdict, Verdict::Refused) << "nothing before the start";
    RoomEvent otherBoard = startEvent(f.host, 2, playerNames(2));
    otherBoard.board[0] ^= 1;
    EXPECT_EQ(f.send(otherBoard, f.host).reason, "another board");
    EXPECT_EQ(f.send(startEvent(f.host, 2, playerNames(2)), f.guest).reason, "not signed by the host");
    ASSERT_EQ(f.start(3).verdict, Verdict::Accepted);
    EXPECT_EQ(f.start(2).verdict, Verdict::Refused);
    EXPECT_EQ(f.room.game().playerCount, 3);
    EXPECT_EQ(f.room.game().currentPlayer, 1);
    EXPECT_EQ(f.room.game().playerNames[3], "Joueur 3");
    EXPECT_EQ(f.room.seatsOf(f.host.publicKey()), (std::vector<int>{1})) << "the others open to guests";
    EXPECT_EQ(f.room.lastSeq(), 5u) << "refused events take their place in the log too";
}

TEST(RoomStateTest, AnEventNotBasedOnTheLastOneIsRefused) {
    RoomFixture f;
    ASSERT_EQ(f.start(2).verdict, Verdict::Accepted);
    RoomEvent event = moveAlong(f.room, chooseTurn(f.room.game(), 1));
    event.base = 0;  // written before the start was read: a stale or copied event
    signEvent(event, Room, f.host);
    EXPECT_EQ(f.room.apply(event, ++f.seq).reason, "not based on the last event of the log");
    EXPECT_EQ(f.room.movesPlayed(), 0);
}

TEST(RoomStateTest, AClaimedSeatIsPlayedByItsKeyAlone) {
    RoomFixture f;
    ASSERT_EQ(f.start(2).verdict, Verdict::Accepted);
    RoomEvent forgedClaim;
    forgedClaim.kind = EventKind::Claim;
    forgedClaim.seat = 2;
    forgedClaim.key = f.guest.publicKey();
    EXPECT_EQ(f.send(forgedClaim, f.host).reason, "not signed by the claimed key");
    ASSERT_EQ(f.claim(2, f.guest).verdict, Verdict::Accepted);
    EXPECT_EQ(f.claim(2, f.host).reason, "the seat is taken");
    EXPECT_EQ(f.claim(3, f.host).reason, "no such seat");
    ASSERT_EQ(f.move(f.host).verdict, Verdict::Accepted);
    EXPECT_EQ(f.move(f.host).reason, "not signed by the seat");
    ASSERT_EQ(f.move(f.guest).verdict, Verdict::Accepted);
    EXPECT_EQ(f.room.game().currentPlayer, 1);
    EXPECT_EQ(f.room.seatsOf(f.host.publicKey()), (std::vector<int>{1}));
}

// A seat is the host's from the start or a guest's once claimed, for the whole game: nobody takes
// a seat that is played, not even one the host has not moved yet.
TEST(RoomStateTest, TheHostsSeatsAreNeverFreeAndAnOpenSeatIsClaimedOnceForGood) {
    RoomFixture f;
    const SeatKey third = SeatKey::generate();
    ASSERT_EQ(f.send(startEvent(f.host, 3, playerNames(3), {3}), f.host).verdict, Verdict::Accepted);
    for (int seat : {1, 2}) {
        EXPECT_TRUE(f.room.claimed(seat));
        EXPECT_FALSE(f.room.openToGuest(seat));
        EXPECT_EQ(f.claim(seat, f.guest).reason, "the seat is not open to a guest");
    }
    EXPECT_TRUE(f.room.openToGuest(3));
    EXPECT_FALSE(f.room.claimed(3));
    EXPECT_EQ(f.room.seatsOf(f.host.publicKey()), (std::vector<int>{1, 2}));
    ASSERT_EQ(f.move(f.host).verdict, Verdict::Accepted);
    ASSERT_EQ(f.move(f.host).verdict, Verdict::Accepted);
    // The open seat waits for its guest: the host cannot play it meanwhile.
    EXPECT_EQ(f.move(f.host).reason, "not signed by the seat");
    EXPECT_EQ(f.simple(EventKind::Resign, 3, 0, f.host).reason, "not signed by the seat");
    ASSERT_EQ(f.claim(3, f.guest).verdict, Verdict::Accepted);
    EXPECT_EQ(f.claim(3, third).reason, "the seat is taken");
    ASSERT_EQ(f.move(f.guest).verdict, Verdict::Accepted);
    // Mid-game, a seat the host plays is still nobody else's.
    EXPECT_EQ(f.claim(1, third).reason, "the seat is not open to a guest");
    EXPECT_EQ(f.move(third).reason, "not signed by the seat");
    ASSERT_EQ(f.move(f.host).verdict, Verdict::Accepted);
    EXPECT_EQ(f.room.seatKey(1), f.host.publicKey());
}

// With a computer in the room a person's "Annuler" takes back the round since their last move, the
// computer's reply with it, as at one machine; anyone else's older move is not theirs to ask for.
TEST(RoomStateTest, WithAComputerATakeBackUndoesThePersonsMoveAndTheRepliesSince) {
    RoomFixture f;
    ASSERT_EQ(f.send(startEvent(f.host, 3, {"Joueur 1", "Ordinateur 2", "Ordinateur 3"}, {1}), f.host).verdict,
              Verdict::Accepted);
    ASSERT_EQ(f.claim(1, f.guest).verdict, Verdict::Accepted);
    ASSERT_EQ(f.move(f.guest).verdict, Verdict::Accepted);
    ASSERT_EQ(f.move(f.host).verdict, Verdict::Accepted);
    const std::uint64_t computersMove = f.seq;
    ASSERT_EQ(f.move(f.host).verdict, Verdict::Accepted);
    const std::uint64_t roundBefore = f.seq;
    const PositionHash beforeRound = positionHash(f.room.game());
    ASSERT_EQ(f.move(f.guest).verdict, Verdict::Accepted);
    const std::uint64_t personsMove = f.seq;
    ASSERT_EQ(f.move(f.host).verdict, Verdict::Accepted);
    ASSERT_EQ(f.move(f.host).verdict, Verdict::Accepted);
    ASSERT_EQ(f.room.game().currentPlayer, 1);

    // An older move of another seat is not the asker's to take back.
    EXPECT_EQ(f.simple(EventKind::UndoAsk, 1, computersMove, f.guest).reason,
              "not the last move, nor the seat's own last one");
    std::optional<RoomEvent> ask = takeBackAsk(f.room, 1);
    ASSERT_TRUE(ask);
    EXPECT_EQ(ask->target, personsMove);
    ASSERT_EQ(f.send(*ask, f.guest).verdict, Verdict::Accepted);
    ASSERT_EQ(f.simple(EventKind::UndoYes, 2, f.seq, f.host).verdict, Verdict::Accepted);
    // The person is to play again where they played last: the computers' replies went with their move.
    EXPECT_EQ(positionHash(f.room.game()), beforeRound);
    EXPECT_EQ(f.room.game().currentPlayer, 1);
    EXPECT_EQ(f.room.movesPlayed(), 3);
    EXPECT_EQ(f.room.lastMoveSeq(), std::optional<std::uint64_t>(roundBefore));
}

// Without a computer "Annuler" asks for the last move alone, whoever played it.
TEST(RoomStateTest, WithoutAComputerATakeBackIsOfTheLastMoveAlone) {
    RoomFixture f;
    ASSERT_EQ(f.start(2).verdict, Verdict::Accepted);
    ASSERT_EQ(f.claim(2, f.guest).verdict, Verdict::Accepted);
    ASSERT_EQ(f.move(f.host).verdict, Verdict::Accepted);
    ASSERT_EQ(f.move(f.guest).verdict, Verdict::Accepted);
    const std::optional<RoomEvent> ask = takeBackAsk(f.room, 1);
    ASSERT_TRUE(ask);
    EXPECT_EQ(ask->target, f.seq);
}

TEST(RoomStateTest, MovesTheRulesRefuseAreRefusedAndChangeNothing) {
    RoomFixture f;
    ASSERT_EQ(f.start(2).verdict, Verdict::Accepted);
    const GameState& game = f.room.game();
    const std::vector<std::int16_t> step = someStep(game);
    ASSERT_FALSE(step.empty());
    std::vector<std::int16_t> otherPiece;
    for (const auto& turn : wholeTurns(game, 2)) otherPiece = turn;
    int occupied = 0;
    for (int hole = 1; hole <= HoleCount; ++hole)
        if (game.board[hole].occupant != EmptyHole && hole != step[0]) occupied = hole;
    const std::int16_t lastHole = static_cast<std::int16_t>(HoleCount);
    const std::int16_t occupiedHole = static_cast<std::int16_t>(occupied);
    const std::vector<std::vector<std::int16_t>> refusedPaths = {
        otherPiece,                              // the other player's piece
        {step[0], occupiedHole},                 // onto a piece
        {step[1], step[0]},                      // from an empty hole
        {step[0], step[1], step[0]},             // a step, then more
        {step[0], lastHole},                     // no such move
    };
    const PositionHash before = positionHash(game);
    for (const auto& path : refusedPaths) {
        SCOPED_TRACE(::testing::PrintToString(path));
        EXPECT_EQ(f.send(moveAlong(f.room, path), f.host).verdict, Verdict::Refused);
    }
    RoomEvent wrongSeat = moveAlong(f.room, otherPiece);
    wrongSeat.seat = 2;
    EXPECT_EQ(f.send(wrongSeat, f.host).reason, "not this seat's turn");
    RoomEvent wrongAfter = moveAlong(f.room, step);
    wrongAfter.after[0] ^= 1;
    EXPECT_EQ(f.send(wrongAfter, f.host).reason, "another position after the move");
    EXPECT_EQ(positionHash(f.room.game()), before);
    EXPECT_EQ(f.room.movesPlayed(), 0);
    EXPECT_EQ(f.send(moveAlong(f.room, step), f.host).verdict, Verdict::Accepted);
}

TEST(RoomStateTest, TheRoomJudgesByTheRulesOfItsStart) {
    RoomFixture f;
    ASSERT_EQ(f.start(2).verdict, Verdict::Accepted);
    EXPECT_EQ(f.room.rules(), DefaultRules);
    // A turn the move generator finds under those rules is one the room's move rule takes.
    TurnGenerator generator(f.room.game().board, f.room.rules());
    std::vector<TurnMove> turns(MaxPlayerTurns);
    const int count = generator.playerTurns(f.room.game().board, f.room.game().branchOwners, 1, turns.data());
    ASSERT_GT(count, 0);
    const TurnPath path = generator.pathOf(f.room.game().board, turns[static_cast<std::size_t>(count - 1)]);
    const std::vector<std::int16_t> holes(path.holes.begin(), path.holes.begin() + path.length);
    EXPECT_EQ(f.send(moveAlong(f.room, holes), f.host).verdict, Verdict::Accepted);
}

// Under the rating list's rules: one branch each, the other branches' pieces out of the game, and
// a jump the game's own rules allow refused as too long.
TEST(RoomStateTest, TheRulesOfTheStartGiveTheBranchesTheBoardAndTheMoves) {
    RoomFixture f;
    RoomEvent start = startEvent(f.host, 2, playerNames(2), {});  // the host plays both seats
    start.rules = RatingListRules;
    ASSERT_EQ(f.send(start, f.host).verdict, Verdict::Accepted);
    EXPECT_EQ(f.room.rules(), RatingListRules);
    EXPECT_EQ(f.room.game().rules, RatingListRules);
    EXPECT_EQ(f.room.game().branchOwners.items, (std::array<std::int16_t, 6>{1, NoOwner, NoOwner, 2, NoOwner, NoOwner}));
    int pieces = 0;
    for (int hole = 1; hole <= HoleCount; ++hole) pieces += f.room.game().board[hole].occupant != EmptyHole;
    EXPECT_EQ(pieces, 20);
    // Player 1 steps out of the front row (7 down and left to 61), player 2 makes a move: then 4
    // may jump over 61 to 72 by the game's own rules, which the short jumps refuse.
    EXPECT_EQ(f.send(moveAlong(f.room, {7, f.room.game().board[7].downLeft}), f.host).verdict, Verdict::Accepted);
    TurnGenerator longJumps(f.room.game().board);
    TurnGenerator shortJumps(f.room.game().board, RatingListRules);
    std::vector<TurnMove> turns(MaxPlayerTurns), allowed(MaxPlayerTurns);
    const GameState& game = f.room.game();
    const TurnPath reply = shortJumps.pathOf(game.board, [&] {
        shortJumps.playerTurns(game.board, game.branchOwners, 2, allowed.data());
        return allowed[0];
    }());
    EXPECT_EQ(f.send(moveAlong(f.room, std::vector<std::int16_t>(reply.holes.begin(), reply.holes.begin() + reply.length)),
                     f.host)
                  .verdict,
              Verdict::Accepted);
    const int count = longJumps.playerTurns(game.board, game.branchOwners, 1, turns.data());
    const int allowedCount = shortJumps.playerTurns(game.board, game.branchOwners, 1, allowed.data());
    std::optional<TurnMove> refused;
    for (int i = 0; i < count && !refused; ++i)
        if (std::find(allowed.begin(), allowed.begin() + allowedCount, turns[static_cast<std::size_t>(i)]) ==
            allowed.begin() + allowedCount)
            refused = turns[static_cast<std::size_t>(i)];
    ASSERT_TRUE(refused) << "the start offers a turn only the long jumps allow";
    const TurnPath path = longJumps.pathOf(game.board, *refused);
    EXPECT_EQ(f.send(moveAlong(f.room, std::vector<std::int16_t>(path.holes.begin(), path.holes.begin() + path.length)),
                     f.host)
                  .reason,
              "the move rule refuses the move");
    const TurnPath good = shortJumps.pathOf(game.board, allowed[0]);
    EXPECT_EQ(f.send(moveAlong(f.room, std::vector<std::int16_t>(good.holes.begin(), good.holes.begin() + good.length)),
                     f.host)
                  .verdict,
              Verdict::Accepted);
}

TEST(RoomStateTest, AMoveFromAnotherPositionIsADivergenceThatChangesNothing) {
    RoomFixture f;
    ASSERT_EQ(f.start(2).verdict, Verdict::Accepted);
    RoomEvent event = moveAlong(f.room, chooseTurn(f.room.game(), 1));
    event.before[3] ^= 1;
    const std::uint64_t last = f.room.lastSeq();
    EXPECT_EQ(f.send(event, f.host).verdict, Verdict::Diverged);
    EXPECT_EQ(f.room.lastSeq(), last) << "the client replays the log before going on";
    EXPECT_EQ(f.room.movesPlayed(), 0);
}

TEST(RoomStateTest, ATakeBackNeedsEveryOtherKeyAndAnythingElseEndsTheRequest) {
    RoomFixture f;
    const SeatKey third = SeatKey::generate();
    ASSERT_EQ(f.start(3).verdict, Verdict::Accepted);
    ASSERT_EQ(f.claim(2, f.guest).verdict, Verdict::Accepted);
    ASSERT_EQ(f.claim(3, third).verdict, Verdict::Accepted);
    ASSERT_EQ(f.move(f.host).verdict, Verdict::Accepted);
    const std::uint64_t firstMove = f.seq;
    ASSERT_EQ(f.move(f.guest).verdict, Verdict::Accepted);
    const std::uint64_t secondMove = f.seq;
    EXPECT_EQ(f.simple(EventKind::UndoAsk, 2, firstMove, f.guest).reason, "not the last move, nor the seat's own last one");
    ASSERT_EQ(f.simple(EventKind::UndoAsk, 2, secondMove, f.guest).verdict, Verdict::Accepted);
    const std::uint64_t ask = f.seq;
    EXPECT_EQ(f.simple(EventKind::UndoYes, 2, ask, f.guest).reason, "this key has no say or has answered");
    ASSERT_EQ(f.simple(EventKind::UndoYes, 1, ask, f.host).verdict, Verdict::Accepted);
    EXPECT_EQ(f.room.game().currentPlayer, 3) << "one of two answers is not enough";
    EXPECT_EQ(f.simple(EventKind::UndoYes, 1, ask, f.host).verdict, Verdict::Refused);
    ASSERT_EQ(f.simple(EventKind::UndoYes, 3, ask, third).verdict, Verdict::Accepted);
    EXPECT_EQ(f.room.game().currentPlayer, 2) << "the mover plays again";
    EXPECT_EQ(f.room.movesPlayed(), 1);
    EXPECT_FALSE(f.room.undoRequest());

    // A refusal ends a request, and so does the asker's withdrawal; so does a move.
    ASSERT_EQ(f.simple(EventKind::UndoAsk, 1, firstMove, f.host).verdict, Verdict::Accepted);
    ASSERT_EQ(f.simple(EventKind::UndoNo, 3, f.seq, third).verdict, Verdict::Accepted);
    EXPECT_FALSE(f.room.undoRequest());
    EXPECT_EQ(f.room.movesPlayed(), 1);
    ASSERT_EQ(f.simple(EventKind::UndoAsk, 1, firstMove, f.host).verdict, Verdict::Accepted);
    ASSERT_EQ(f.simple(EventKind::UndoNo, 1, f.seq, f.host).verdict, Verdict::Accepted);
    EXPECT_FALSE(f.room.undoRequest());
    EXPECT_EQ(f.room.movesPlayed(), 1);
    ASSERT_EQ(f.simple(EventKind::UndoAsk, 1, firstMove, f.host).verdict, Verdict::Accepted);
    const std::uint64_t lateAsk = f.seq;
    ASSERT_EQ(f.move(f.guest).verdict, Verdict::Accepted);
    EXPECT_FALSE(f.room.undoRequest());
    EXPECT_EQ(f.simple(EventKind::UndoYes, 3, lateAsk, third).reason, "no such take-back request");
}

TEST(RoomStateTest, InARoomOfOneKeyATakeBackNeedsNobodyElse) {
    RoomFixture f;
    ASSERT_EQ(f.start(2).verdict, Verdict::Accepted);
    const PositionHash start = positionHash(f.room.game());
    ASSERT_EQ(f.move(f.host).verdict, Verdict::Accepted);
    ASSERT_EQ(f.simple(EventKind::UndoAsk, 1, f.seq, f.host).verdict, Verdict::Accepted);
    EXPECT_EQ(positionHash(f.room.game()), start);
    EXPECT_FALSE(f.room.lastMoveSeq());
}

TEST(RoomStateTest, AResignedSeatLeavesTheRaceAndTheLastOneLeftWins) {
    RoomFixture f;
    ASSERT_EQ(f.send(startEvent(f.host, 3, playerNames(3), {2}), f.host).verdict, Verdict::Accepted);
    ASSERT_EQ(f.claim(2, f.guest).verdict, Verdict::Accepted);
    EXPECT_EQ(f.simple(EventKind::Resign, 2, 0, f.host).reason, "not signed by the seat");
    ASSERT_EQ(f.simple(EventKind::Resign, 1, 0, f.host).verdict, Verdict::Accepted);
    EXPECT_EQ(f.room.game().currentPlayer, 2) << "the turn passes on";
    EXPECT_FALSE(f.room.over());
    EXPECT_EQ(f.simple(EventKind::Resign, 1, 0, f.host).reason, "the seat plays no more");
    ASSERT_EQ(f.simple(EventKind::Resign, 3, 0, f.host).verdict, Verdict::Accepted);
    EXPECT_TRUE(f.room.over());
    EXPECT_EQ(f.room.game().winner, 2);
    const RoomEvent late = moveAlong(f.room, chooseTurn(f.room.game(), 2));
    EXPECT_EQ(f.send(late, f.guest).reason, "the game is over");
}

TEST(RoomStateTest, TheHostAloneClosesTheRoomAndNothingComesAfter) {
    RoomFixture f;
    ASSERT_EQ(f.start(2).verdict, Verdict::Accepted);
    ASSERT_EQ(f.claim(2, f.guest).verdict, Verdict::Accepted);
    RoomEvent end;
    EXPECT_EQ(f.send(end, f.guest).reason, "not signed by the host");
    ASSERT_EQ(f.send(end, f.host).verdict, Verdict::Accepted);
    EXPECT_TRUE(f.room.closed());
    EXPECT_EQ(f.send(moveAlong(f.room, chooseTurn(f.room.game(), 1)), f.host).reason, "the room is closed");
}

// Two seats from the walled-in position, the first walled in and claimed by the guest's key.
struct WalledInFixture : RoomFixture {
    WalledInFixture() {
        room = RoomState(onlinetest::walledInBoard(), Room);
        EXPECT_EQ(send(startEvent(host, 2, {"Ordinateur 1", "Joueur 2"}, {1}), host).verdict, Verdict::Accepted);
        EXPECT_EQ(claim(1, guest).verdict, Verdict::Accepted);
    }
    RoomEvent pass(int seat) const {
        RoomEvent event;
        event.kind = EventKind::Pass;
        event.seat = seat;
        event.before = positionHash(room.game());
        GameState next = room.game();
        advanceTurn(next);
        event.after = positionHash(next);
        return event;
    }
};

TEST(RoomStateTest, ASeatWalledInPassesAndTheNextPlayerIsToMove) {
    WalledInFixture f;
    ASSERT_FALSE(f.room.hasTurn(1));
    ASSERT_TRUE(f.room.hasTurn(2));
    const GameState before = f.room.game();
    const std::optional<RoomEvent> pass = f.room.prepareMove(1, {});
    ASSERT_TRUE(pass);
    EXPECT_EQ(pass->kind, EventKind::Pass);
    ASSERT_EQ(f.send(*pass, f.guest).verdict, Verdict::Accepted);
    EXPECT_EQ(f.room.game().currentPlayer, 2);
    EXPECT_EQ(f.room.game().previousPlayer, 1);
    for (int hole = 1; hole <= HoleCount; ++hole) EXPECT_EQ(f.room.game().board[hole].occupant, before.board[hole].occupant);
    EXPECT_EQ(f.room.movesPlayed(), 0) << "nothing moved";
    // The other seat moves; a pass again, then the move taken back: the pass is undone with it.
    const GameState beforeMove = f.room.game();
    const std::vector<std::int16_t> keeping = onlinetest::turnKeepingTheWall(f.room.game());
    ASSERT_FALSE(keeping.empty());
    ASSERT_EQ(f.send(*f.room.prepareMove(2, keeping), f.host).verdict, Verdict::Accepted);
    const std::uint64_t moved = f.seq;
    ASSERT_FALSE(f.room.hasTurn(1));
    ASSERT_EQ(f.send(f.pass(1), f.guest).verdict, Verdict::Accepted);
    ASSERT_EQ(f.simple(EventKind::UndoAsk, 2, moved, f.host).verdict, Verdict::Accepted);
    ASSERT_EQ(f.simple(EventKind::UndoYes, 1, f.seq, f.guest).verdict, Verdict::Accepted);
    EXPECT_EQ(positionHash(f.room.game()), positionHash(beforeMove));
    EXPECT_EQ(f.room.game().currentPlayer, 2);
}

TEST(RoomStateTest, APassTheRulesRefuseChangesNothing) {
    struct Case {
        const char* reason;
        int seat;
        bool byGuest;           // the seat's key signs, or the host's
        int digestFlipped;      // 0 none, 1 before, 2 after
        Verdict verdict;
    };
    const std::vector<Case> cases = {
        {"not signed by the seat", 1, false, 0, Verdict::Refused},
        {"not this seat's turn", 2, false, 0, Verdict::Refused},
        {"another position after the pass", 1, true, 2, Verdict::Refused},
        {"made from another position", 1, true, 1, Verdict::Diverged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        WalledInFixture f;
        RoomEvent event = f.pass(c.seat);
        if (c.digestFlipped == 1) event.before[0] ^= 1;
        if (c.digestFlipped == 2) event.after[0] ^= 1;
        const Judgement judged = f.send(event, c.byGuest ? f.guest : f.host);
        EXPECT_EQ(judged.verdict, c.verdict);
        EXPECT_EQ(judged.reason, c.reason);
        EXPECT_EQ(f.room.game().currentPlayer, 1);
    }
    // From the start of a game every seat has a turn: nobody may pass.
    RoomFixture f;
    ASSERT_EQ(f.start(2).verdict, Verdict::Accepted);
    EXPECT_FALSE(f.room.prepareMove(1, {}));
    RoomEvent pass;
    pass.kind = EventKind::Pass;
    pass.seat = 1;
    pass.before = positionHash(f.room.game());
    GameState next = f.room.game();
    advanceTurn(next);
    pass.after = positionHash(next);
    EXPECT_EQ(f.send(pass, f.host).reason, "the seat has a turn to play");
    EXPECT_EQ(f.room.game().currentPlayer, 1);
}

// Three seats, the second the computer's, each with a key of its own; seat 1 has moved.
struct HandoverFixture : RoomFixture {
    SeatKey third = SeatKey::generate();
    HandoverFixture() {
        RoomEvent start = startEvent(host, 3, {"Joueur 1", "ordinateur 2", "Joueur 3"});
        EXPECT_EQ(send(start, host).verdict, Verdict::Accepted);
        EXPECT_EQ(claim(2, guest).verdict, Verdict::Accepted);
        EXPECT_EQ(claim(3, third).verdict, Verdict::Accepted);
        EXPECT_EQ(move(host).verdict, Verdict::Accepted);
    }
    Judgement handover(int seat, const PublicKey& newKey, const SeatKey& signer) {
        RoomEvent event;
        event.kind = EventKind::Handover;
        event.seat = seat;
        event.key = newKey;
        return send(event, signer);
    }
};

TEST(RoomStateTest, AMemberTakesOverAComputerSeatAndItsMovesAreSignedByTheNewKeyAlone) {
    HandoverFixture f;
    EXPECT_TRUE(f.room.computerSeat(2));
    EXPECT_FALSE(f.room.computerSeat(1));
    ASSERT_EQ(f.handover(2, f.third.publicKey(), f.third).verdict, Verdict::Accepted);
    EXPECT_EQ(f.room.seatKey(2), f.third.publicKey());
    EXPECT_EQ(f.room.seatsOf(f.third.publicKey()), (std::vector<int>{2, 3}));
    EXPECT_TRUE(f.room.seatsOf(f.guest.publicKey()).empty());
    EXPECT_FALSE(f.room.member(f.guest.publicKey())) << "the old holder has no seat left";
    EXPECT_TRUE(f.room.handedOverFrom(2, f.guest.publicKey()));
    EXPECT_FALSE(f.room.handedOverFrom(2, f.third.publicKey())) << "the seat's holder now";
    EXPECT_FALSE(f.room.handedOverFrom(3, f.third.publicKey())) << "claimed and still held";
    EXPECT_FALSE(f.room.handedOverFrom(1, f.host.publicKey())) << "the host's seat, never claimed";
    // The old holder comes back: its move for the seat is refused, the new key's is played.
    EXPECT_EQ(f.move(f.guest).reason, "not signed by the seat");
    ASSERT_EQ(f.move(f.third).verdict, Verdict::Accepted);
    EXPECT_EQ(f.room.game().currentPlayer, 3);
    // Once handed over the seat can be handed on again, by a member of the room.
    ASSERT_EQ(f.handover(2, f.host.publicKey(), f.host).verdict, Verdict::Accepted);
    EXPECT_EQ(f.room.seatKey(2), f.host.publicKey());
}

// The names travel as they were typed: every machine takes every translation of the computer's
// name for one, whatever language it speaks, so the room's rules are the same on all of them.
TEST(RoomStateTest, EveryTranslationOfTheComputersNameMakesAComputerSeat) {
    RoomFixture f;
    const SeatKey third = SeatKey::generate();
    const SeatKey fourth = SeatKey::generate();
    ASSERT_EQ(f.send(startEvent(f.host, 4, {"Joueur 1", "Computadora 2", "COMPUTER", "Computers"}), f.host).verdict,
              Verdict::Accepted);
    EXPECT_FALSE(f.room.computerSeat(1));
    EXPECT_TRUE(f.room.computerSeat(2));
    EXPECT_TRUE(f.room.computerSeat(3));
    EXPECT_FALSE(f.room.computerSeat(4)) << "a name that is none of them stays a person's";
    EXPECT_TRUE(f.room.hasComputerSeat());
    ASSERT_EQ(f.claim(2, f.guest).verdict, Verdict::Accepted);
    ASSERT_EQ(f.claim(3, third).verdict, Verdict::Accepted);
    ASSERT_EQ(f.claim(4, fourth).verdict, Verdict::Accepted);
    RoomEvent handover;
    handover.kind = EventKind::Handover;
    handover.seat = 2;
    handover.key = third.publicKey();
    EXPECT_EQ(f.send(handover, third).verdict, Verdict::Accepted);
    EXPECT_EQ(f.room.seatKey(2), third.publicKey());
    handover.seat = 4;
    handover.key = third.publicKey();
    EXPECT_EQ(f.send(handover, third).reason, "not a computer's seat");
}

TEST(RoomStateTest, AHandoverTheRulesRefuseChangesNothing) {
    HandoverFixture f;
    const SeatKey stranger = SeatKey::generate();
    struct Case {
        const char* reason;
        int seat;
        PublicKey newKey;
        const SeatKey* signer;
    };
    const std::vector<Case> cases = {
        {"not a computer's seat", 1, f.third.publicKey(), &f.third},
        {"not a computer's seat", 3, f.host.publicKey(), &f.host},
        {"no such seat", 4, f.third.publicKey(), &f.third},
        {"not a member of the room", 2, stranger.publicKey(), &stranger},
        {"the key holds the seat already", 2, f.guest.publicKey(), &f.guest},
        // Nobody hands a seat to another key: the new key signs, not the old holder nor the host.
        {"not signed by the new key", 2, f.third.publicKey(), &f.guest},
        {"not signed by the new key", 2, f.third.publicKey(), &f.host},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        EXPECT_EQ(f.handover(c.seat, c.newKey, *c.signer).reason, c.reason);
        EXPECT_EQ(f.room.seatKey(2), f.guest.publicKey());
        EXPECT_EQ(f.room.seatKey(1), f.host.publicKey());
    }
    // A handover written before the last event was read comes too late.
    RoomEvent stale;
    stale.kind = EventKind::Handover;
    stale.seat = 2;
    stale.key = f.third.publicKey();
    stale.base = f.room.lastSeq() - 1;
    signEvent(stale, Room, f.third);
    EXPECT_EQ(f.room.apply(stale, ++f.seq).reason, "not based on the last event of the log");
    // A seat that has left the race, or a game that is over, has nothing to hand over.
    ASSERT_EQ(f.simple(EventKind::Resign, 2, 0, f.guest).verdict, Verdict::Accepted);
    EXPECT_EQ(f.handover(2, f.third.publicKey(), f.third).reason, "the seat plays no more");
    ASSERT_EQ(f.simple(EventKind::Resign, 3, 0, f.third).verdict, Verdict::Accepted);
    ASSERT_TRUE(f.room.over());
    EXPECT_EQ(f.handover(2, f.third.publicKey(), f.third).reason, "the game is over");
    EXPECT_EQ(f.room.seatKey(2), f.guest.publicKey());
}

TEST(RoomStateTest, TwoHandoversOfOneSeatAtOnceLeaveTheFirstInTheLog) {
    HandoverFixture f;
    RoomEvent first;
    first.kind = EventKind::Handover;
    first.seat = 2;
    first.key = f.host.publicKey();
    first.base = f.room.lastSeq();
    RoomEvent second = first;
    second.key = f.third.publicKey();
    signEvent(first, Room, f.host);
    signEvent(second, Room, f.third);
    // Both were written after the same event; the log puts one of them first.
    ASSERT_EQ(f.room.apply(first, ++f.seq).verdict, Verdict::Accepted);
    EXPECT_EQ(f.room.apply(second, ++f.seq).verdict, Verdict::Refused);
    EXPECT_EQ(f.room.seatKey(2), f.host.publicKey());
}

TEST(RoomStateTest, AHandoverEndsAnOpenTakeBackRequest) {
    HandoverFixture f;
    ASSERT_EQ(f.simple(EventKind::UndoAsk, 1, f.seq, f.host).verdict, Verdict::Accepted);
    ASSERT_EQ(f.handover(2, f.third.publicKey(), f.third).verdict, Verdict::Accepted);
    EXPECT_FALSE(f.room.undoRequest()) << "the keys asked are no longer the room's";
}

// Whichever machine plays a computer seat, the seed is the room's: the same for the same room,
// position and move count, another when any of them differs, so that rooms do not all play alike.
TEST(RoomStateTest, AComputerSeatsSeedDependsOnTheRoomThePositionAndTheMovesPlayed) {
    RoomFixture f;
    ASSERT_EQ(f.start(2).verdict, Verdict::Accepted);
    const GameState start = f.room.game();
    ASSERT_EQ(f.move(f.host).verdict, Verdict::Accepted);
    const GameState next = f.room.game();
    const std::uint32_t seed = computerSeed(Room, start, 0);
    EXPECT_EQ(computerSeed(Room, start, 0), seed);
    EXPECT_NE(computerSeed("another room", start, 0), seed);
    EXPECT_NE(computerSeed(Room, start, 1), seed);
    EXPECT_NE(computerSeed(Room, next, 0), seed);
}

TEST(RoomStateTest, WholeGamesOfEveryPlayerCountEndWithEveryMoveAccepted) {
    for (int players : {2, 3, 4, 6}) {
        SCOPED_TRACE(players);
        RoomFixture f;
        ASSERT_EQ(f.send(startEvent(f.host, players, playerNames(players), {}), f.host).verdict, Verdict::Accepted);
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
    }
}

}  // namespace
