// The room's core over the loopback carrier: what every machine's game sees of the log, the
// take-backs, the submit step against races and failures, a damaged record, forgeries and the
// computer takeover, with no server and no browser.
#include <gtest/gtest.h>

#include <thread>

#include "online/room/computer_takeover.h"
#include "tests/online/bot_player.h"
#include "tests/online/walled_in.h"
#include "tests/room/loopback_fixture.h"
#include "tests/support/template_file.h"

namespace {

using roomtest::LoopbackRoom;
using roomtest::Machine;
using std::chrono::milliseconds;

// Runs rooms of two or three machines that share one log and compares what each machine makes of
// it. A test publishes through a machine's seats or core, or writes to the log directly to stand
// for a race, a forgery or a stray message. The other machines learn of it when their carrier
// reads the log, or while they wait in `next`, and the sequence number the publisher got back ties
// the two sides together. Each test builds its own room, whose log begins with the start and the
// guests' claims, so the first move of a two-machine room has number 3.
constexpr milliseconds Bound = LoopbackRoom::Bound;

// Two machines, a person each: the host's seat 1 and the guest's seat 2.
struct TwoMachines : ::testing::Test {
    // Must stay the first member: the references below are made by calling `room.machine()`, and
    // members are initialized in the order of their declaration.
    LoopbackRoom room{testsupport::templateBoard()};
    Machine& host = room.machine();
    Machine& guest = room.machine();

    void SetUp() override {
        std::string error;
        ASSERT_TRUE(room.host(host, {"Joueur 1", "Joueur 2"}, {"Joueur 1"}, error)) << error;
        ASSERT_TRUE(room.join(guest, {"Joueur 2"}, error)) << error;
    }
    // The current player's seat moves, at the machine that plays it.
    PublishResult moveNow() {
        // Both machines read first, since the seat to move is taken from the host's game while the
        // turn is chosen from the mover's own. If either were behind, the wrong machine could be
        // asked, or the turn chosen on an old position.
        host.carrier->readAll();
        guest.carrier->readAll();
        Machine& mover = host.seats->plays(currentSeat()) ? host : guest;
        const RoomGame now = mover.seats->current();
        return mover.seats->publishMove(currentSeat(), chooseTurn(now.game, currentSeat()), Bound);
    }
    int currentSeat() const { return host.seats->current().game.currentPlayer; }
    // Every happening `at` has read after `after`, in order.
    static std::vector<RoomHappening> happenings(Machine& at, std::uint64_t after = 0) {
        // `next` is called below with no time to wait, so it gives only what has been read
        // already. Without this read the list would lack the latest messages.
        at.carrier->readAll();
        std::vector<RoomHappening> list;
        while (const auto next = at.seats->next(after, milliseconds(0))) {
            list.push_back(*next);
            // Going on from the number just seen is what brings the loop to its end; with `after`
            // unchanged the same happening would be found each time.
            after = next->seq;
        }
        return list;
    }
    // Keeps the numbers of the moves alone, so messages that were skipped, passes and take-backs
    // leave gaps. Comparing two such lists shows whether two machines counted the same moves in
    // the same order.
    static std::vector<std::uint64_t> moveSeqs(Machine& at) {
        std::vector<std::uint64_t> seqs;
        for (const RoomHappening& happening : happenings(at))
            if (happening.kind == RoomHappening::Kind::Move) seqs.push_back(happening.seq);
        return seqs;
    }
};

TEST_F(TwoMachines, EachMachinePlaysItsOwnSeatOnly) {
    EXPECT_TRUE(host.seats->plays(1));
    EXPECT_FALSE(host.seats->plays(2));
    EXPECT_TRUE(guest.seats->plays(2));
    EXPECT_FALSE(guest.seats->plays(1));
}

TEST_F(TwoMachines, AMoveReachesTheOtherMachineWithTheRoomsGameAfterIt) {
    const std::vector<std::int16_t> path = chooseTurn(host.seats->current().game, 1);
    const PublishResult published = host.seats->publishMove(1, path, Bound);
    ASSERT_EQ(published.outcome, PublishOutcome::Taken);
    // Asking for what follows `seq - 1` gives the move itself as the first answer. No `readAll` is
    // needed here, because `next` may wait up to the bound for the message to come in.
    const std::optional<RoomHappening> seen = guest.seats->next(published.seq - 1, Bound);
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->kind, RoomHappening::Kind::Move);
    EXPECT_EQ(seen->seq, published.seq);
    EXPECT_EQ(seen->seat, 1);
    EXPECT_EQ(seen->path, path);
    // The happening carries the game as it stands after the move. Its hash is held against the
    // host's own game, which publishing has already moved on, so both machines must have reached
    // the same position.
    EXPECT_EQ(positionHash(seen->after), positionHash(host.seats->current().game));
    EXPECT_EQ(guest.seats->current().game.currentPlayer, 2);
}

TEST_F(TwoMachines, AMoveOutOfTurnIsRefusedAndPublishesNothing) {
    const std::uint64_t before = room.log.lastSeq();
    // The path is chosen for seat 2 on the present board, so what is wrong with the publish is the
    // turn: seat 1 moves first. The log's last number shows that the refusal comes before anything
    // is stored.
    const PublishResult published =
        guest.seats->publishMove(2, chooseTurn(guest.seats->current().game, 2), Bound);
    EXPECT_EQ(published.outcome, PublishOutcome::Refused);
    EXPECT_EQ(room.log.lastSeq(), before);
}

// One answer to a request: `agree` is what the guest says, `state` what the asker then reads, and
// `takenBack` whether the move is undone at both machines.
struct TakeBackCase {
    const char* name;
    bool agree;
    TakeBackState state;
    bool takenBack;
};

// Takes `WithParamInterface` and not `TestWithParam`, because `TwoMachines` already derives from
// `::testing::Test` and a second such base would make the fixture ambiguous.
class TakeBacks : public TwoMachines, public ::testing::WithParamInterface<TakeBackCase> {};

TEST_P(TakeBacks, TheOthersAnswerDecidesForEveryMachine) {
    const TakeBackCase& c = GetParam();
    // Seat 1 needs a move of its own in the log before it has anything to take back. After it seat
    // 2 is to move, which is also where a refusal leaves the game.
    ASSERT_EQ(moveNow().outcome, PublishOutcome::Taken);
    const std::optional<std::uint64_t> request = host.seats->askTakeBack(1, Bound);
    ASSERT_TRUE(request);
    EXPECT_EQ(host.seats->takeBackState(*request), TakeBackState::Waiting);
    // The request is a message like the others: the guest has no question to answer until its
    // carrier has read it, and the host in turn must read the answer below.
    guest.carrier->readAll();
    const std::optional<TakeBackQuestion> question = guest.seats->takeBackQuestion();
    ASSERT_TRUE(question);
    EXPECT_EQ(question->request, *request);
    EXPECT_EQ(question->asker, 1);
    EXPECT_FALSE(host.seats->takeBackQuestion()) << "the asker has nothing to answer";
    guest.seats->answerTakeBack(*question, c.agree, Bound);
    host.carrier->readAll();
    EXPECT_EQ(host.seats->takeBackState(*request), c.state);
    EXPECT_FALSE(guest.seats->takeBackQuestion());
    for (Machine* machine : {&host, &guest}) {
        const std::vector<RoomHappening> seen = happenings(*machine);
        ASSERT_FALSE(seen.empty());
        // An agreed take-back is itself the last happening at both machines, while after a refusal
        // the last one is of another kind. The player to move tells the same: seat 1 again when
        // agreed, still seat 2 when refused.
        EXPECT_EQ(seen.back().kind == RoomHappening::Kind::TakeBack, c.takenBack);
        EXPECT_EQ(machine->seats->current().game.currentPlayer, c.takenBack ? 1 : 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, TakeBacks,
                         ::testing::Values(TakeBackCase{"Agreed", true, TakeBackState::Agreed, true},
                                           TakeBackCase{"Refused", false, TakeBackState::Refused, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TwoMachines, TheAskerWithdrawingEndsTheRequestForEveryone) {
    ASSERT_EQ(moveNow().outcome, PublishOutcome::Taken);
    const std::optional<std::uint64_t> request = host.seats->askTakeBack(1, Bound);
    ASSERT_TRUE(request);
    // A withdrawn request ends in the same state as a refused one, so the asker's side needs no
    // case of its own. The asker sees it at once, the guest only after reading the log.
    host.seats->withdrawTakeBack(*request, Bound);
    EXPECT_EQ(host.seats->takeBackState(*request), TakeBackState::Refused);
    guest.carrier->readAll();
    EXPECT_FALSE(guest.seats->takeBackQuestion());
}

// An event of seat 2 and the kind of happening the host must make of it. A further kind of seat
// event needs only another row in the list below.
struct SeatEventCase {
    const char* name;
    EventKind kind;
    RoomHappening::Kind seen;
};

class SeatEvents : public TwoMachines, public ::testing::WithParamInterface<SeatEventCase> {};

TEST_P(SeatEvents, ReachTheOtherMachine) {
    const SeatEventCase& c = GetParam();
    RoomEvent event;
    event.kind = c.kind;
    event.seat = 2;
    // `submit` takes a function that builds the event from the room's state, so that it can be
    // asked again when the log has moved on. This one ignores the state and gives the same event
    // each time.
    const SubmitResult sent =
        guest.core->submit(*guest.carrier, [&](const RoomState&) { return std::optional(event); }, Bound);
    ASSERT_EQ(sent.outcome, SubmitOutcome::Applied) << sent.reason;
    const std::optional<RoomHappening> seen = host.seats->next(sent.seq - 1, Bound);
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->kind, c.seen);
    EXPECT_EQ(seen->seq, sent.seq);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SeatEvents,
                         ::testing::Values(SeatEventCase{"Resign", EventKind::Resign, RoomHappening::Kind::Resign}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TwoMachines, TheHostsEndClosesTheRoomForEveryMachine) {
    RoomEvent end;
    end.kind = EventKind::End;
    // Sent through the host's core like a seat's event, but with no seat set, since ending
    // concerns the whole room. The guest then learns of it both as a happening and in its status.
    const SubmitResult sent = host.core->submit(*host.carrier, [&](const RoomState&) { return std::optional(end); }, Bound);
    ASSERT_EQ(sent.outcome, SubmitOutcome::Applied) << sent.reason;
    const std::optional<RoomHappening> seen = guest.seats->next(sent.seq - 1, Bound);
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->kind, RoomHappening::Kind::Closed);
    EXPECT_TRUE(guest.seats->status().closed);
    EXPECT_EQ(guest.seats->publishMove(2, {}, Bound).outcome, PublishOutcome::Refused);
}

// A plain test and not one of `TwoMachines`, because the room must be built on a board where the
// first seat cannot move.
TEST(WalledIn, ASeatWithNoTurnPassesAndTheOtherMachineSeesThePass) {
    LoopbackRoom room{onlinetest::walledInBoard()};
    Machine& host = room.machine();
    Machine& guest = room.machine();
    std::string error;
    ASSERT_TRUE(room.host(host, {"Joueur 1", "Joueur 2"}, {"Joueur 1"}, error)) << error;
    ASSERT_TRUE(room.join(guest, {"Joueur 2"}, error)) << error;
    // An empty path is how a pass is published. It is taken here because seat 1 has no turn to
    // play, and it hands the turn to seat 2 as a move would.
    const PublishResult passed = host.seats->publishMove(1, {}, Bound);
    ASSERT_EQ(passed.outcome, PublishOutcome::Taken);
    const std::optional<RoomHappening> seen = guest.seats->next(passed.seq - 1, Bound);
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->kind, RoomHappening::Kind::Pass);
    EXPECT_EQ(guest.seats->current().game.currentPlayer, 2);
}

TEST_F(TwoMachines, AMoveFromAnotherPositionIsReadAgainOnceThenSkippedAndEveryHonestMoveFollows) {
    std::vector<std::uint64_t> honest;
    const PublishResult first = moveNow();
    ASSERT_EQ(first.outcome, PublishOutcome::Taken);
    honest.push_back(first.seq);
    // The guest must have read the first move, or its state would still have seat 1 to move and
    // give no move of seat 2 to spoil.
    guest.carrier->readAll();
    // The guest's seat holder publishes a move made from a position of its own.
    RoomState now = guest.core->inspect([](const RoomLog& log) { return log.state(); });
    std::optional<RoomEvent> stray = now.prepareMove(2, chooseTurn(now.game(), 2));
    ASSERT_TRUE(stray);
    // One changed bit is enough to make the move name a position other than the room's. It is
    // changed before `room.store` signs the event, so the signature covers the changed value and
    // holds.
    stray->before[0] ^= 1;
    // Signed with the key that really holds seat 2, and in its turn, so only the position speaks
    // against the move.
    room.store(*stray, guest.key);
    // Seat 2 is still to move, as the stray move did not count. With the start at 1, the claim at
    // 2 and the first move at 3, the stray one takes 4 and these four take 5 to 8, so both lists
    // must read 3, 5, 6, 7, 8.
    for (int i = 0; i < 4; ++i) {
        const PublishResult next = moveNow();
        ASSERT_EQ(next.outcome, PublishOutcome::Taken);
        honest.push_back(next.seq);
    }
    EXPECT_EQ(moveSeqs(host), honest);
    EXPECT_EQ(moveSeqs(guest), honest);
    // The log was read again from its start one time, on the stray move. The four moves after it
    // must not set that off again, or each message would cost a whole reading.
    EXPECT_EQ(host.core->inspect([](const RoomLog& log) { return log.replays(); }), 1);
    EXPECT_EQ(positionHash(host.seats->current().game), positionHash(guest.seats->current().game));
}

TEST_F(TwoMachines, APublishRacedByAnotherMessageIsBuiltAgainAfterIt) {
    // The hook puts its text in the log just before the move's own publish gets there, so the move
    // was built on a log that has since grown. The text is not even sealed, yet it takes a number.
    room.log.beforeNext = [&] { room.log.storeRaw("not a message of the room"); };
    const std::uint64_t raced = room.log.lastSeq() + 1;
    const PublishResult published = moveNow();
    ASSERT_EQ(published.outcome, PublishOutcome::Taken);
    // With two messages in the log the intruder becomes 3 and the move, built again after it, 4.
    // The player sees nothing of the second try but the later number.
    EXPECT_EQ(published.seq, raced + 1);
    EXPECT_EQ(moveSeqs(guest), std::vector<std::uint64_t>{published.seq});
}

TEST_F(TwoMachines, APublishRacedByTheSameTurnOfAnotherMachineIsRefused) {
    // The host's seat is played at another machine of the same key meanwhile (a second window).
    room.log.beforeNext = [&] {
        RoomState now = host.core->inspect([](const RoomLog& log) { return log.state(); });
        // The other window plays the last of the whole turns and this one the first, so the two
        // moves differ and the one found in the log cannot pass for the one being published.
        std::optional<RoomEvent> other = now.prepareMove(1, wholeTurns(now.game(), 1).back());
        room.store(*other, host.key);
    };
    const std::vector<std::int16_t> mine = wholeTurns(host.seats->current().game, 1).front();
    // Makes sure that the path can be played before the race, so that the refusal below comes from
    // the turn being gone and not from a bad path.
    ASSERT_TRUE(host.core->inspect([&](const RoomLog& log) { return log.state().prepareMove(1, mine); }));
    const PublishResult published = host.seats->publishMove(1, mine, Bound);
    // Building the move again after the other one fails, since seat 1 has already played. It is
    // refused at once instead of being sent after a turn it no longer fits.
    EXPECT_EQ(published.outcome, PublishOutcome::Refused);
    EXPECT_EQ(room.log.lastSeq(), 3u) << "the start, the guest's claim and the other window's move";
}

// How the server misbehaves and what the player gets: `failing` is how many publishes go
// unanswered and unstored, `loseAnswer` stores the event but loses the reply. `publishes` is
// compared only when the outcome is `Taken`.
struct FailureCase {
    const char* name;
    int failing;
    bool loseAnswer;
    PublishOutcome outcome;
    int publishes;  // how often the event went to the server, when it was taken
};

class Failures : public TwoMachines, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(Failures, APublishTheServerDidNotAnswerGoesAgainUntilTheTimeIsUp) {
    const FailureCase& c = GetParam();
    // The host has read the whole log: nothing moves it while the publish is not answered.
    host.carrier->readAll();
    room.log.failing = c.failing;
    // Opening the room has published already, so the tries are counted as a difference from here.
    const int publishes = room.log.publishes;
    room.log.loseAnswer = c.loseAnswer;
    const std::uint64_t before = room.log.lastSeq();
    const RoomGame now = host.seats->current();
    // Three times the usual bound, which leaves time for a second try after one that got no
    // answer, and still ends the case where no answer ever comes.
    const PublishResult published = host.seats->publishMove(1, chooseTurn(now.game, 1), milliseconds(600));
    EXPECT_EQ(published.outcome, c.outcome) << room.log.publishes - publishes;
    // Stored once at most, whatever was lost on the way.
    EXPECT_EQ(room.log.lastSeq(), before + (c.outcome == PublishOutcome::Taken ? 1 : 0));
    if (c.outcome == PublishOutcome::Taken) {
        EXPECT_EQ(published.seq, before + 1);
        EXPECT_EQ(room.log.publishes - publishes, c.publishes);
    }
}

// In the first row one publish fails and stores nothing and the next is stored, which makes 2. The
// 1000 failures of the last row outlast the 600 ms, so the time runs out with the log unchanged.
INSTANTIATE_TEST_SUITE_P(
    Publishes, Failures,
    // A lost answer's event is found in the log once it is read: it is not sent again.
    ::testing::Values(FailureCase{"NoAnswerOnce", 1, false, PublishOutcome::Taken, 2},
                      FailureCase{"StoredButTheAnswerLost", 0, true, PublishOutcome::Taken, 1},
                      FailureCase{"NeverAnswered", 1000, false, PublishOutcome::TimedOut, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TwoMachines, AFullRoomTakesNothingMore) {
    // The limit is the number the log has already reached, so the next message is one too many.
    // Seat 1 moves first, which is why the host is the one whose status must say the room is full.
    room.log.limit = room.log.lastSeq();
    EXPECT_EQ(moveNow().outcome, PublishOutcome::Refused);
    EXPECT_TRUE(host.seats->status().full);
}

TEST_F(TwoMachines, ADamagedResumeRecordIsReadAgainFromTheLogsStart) {
    std::vector<std::uint64_t> honest;
    for (int i = 0; i < 3; ++i) {
        const PublishResult next = moveNow();
        ASSERT_EQ(next.outcome, PublishOutcome::Taken);
        honest.push_back(next.seq);
    }
    guest.carrier->readAll();
    std::vector<LoggedEvent> record = guest.core->resumeRecord().log;
    // The record's copy of the log holds another first move, signed all the same.
    RoomState started(room.templateBoard, room.log.keys().name);
    // The start and the guest's claim (the host holds its own seats from the start).
    for (const std::size_t i : {0u, 1u}) started.apply(*decodeEvent(record[i].text), record[i].seq);
    // Relies on `chooseTurn` giving the same turn for the same position: this is the move the host
    // really played, and the loop below looks for a different one.
    const std::vector<std::int16_t> chosen = chooseTurn(started.game(), 1);
    std::optional<RoomEvent> other;
    for (const auto& turn : wholeTurns(started.game(), 1))
        if (turn != chosen && !other) other = started.prepareMove(1, turn);
    ASSERT_TRUE(other);
    // Signed with the host's own key under this room's name, so the signature gives nothing away.
    // Signing must come before encoding, or the text would lack it.
    signEvent(*other, room.log.keys().name, host.key);
    // Index 2 is the first move, after the start and the claim. The second move in the record was
    // made from the position after the real first move, so it no longer fits and the record breaks
    // there.
    record[2].text = encodeEvent(*other);
    Machine& back = room.machine(record);
    // Checked before anything reads the log: the part of the record before the break is dropped
    // too, so the machine starts from nothing. The read inside `moveSeqs` then brings the honest
    // moves.
    EXPECT_EQ(back.core->inspect([](const RoomLog& log) { return log.state().lastSeq(); }), 0u)
        << "a record that cannot be followed is of no use";
    EXPECT_EQ(moveSeqs(back), honest);
    EXPECT_EQ(positionHash(back.seats->current().game), positionHash(host.seats->current().game));
}

TEST_F(TwoMachines, ASoundResumeRecordIsFollowedWithoutReadingTheLogAgain) {
    ASSERT_EQ(moveNow().outcome, PublishOutcome::Taken);
    guest.carrier->readAll();
    Machine& back = room.machine(guest.core->resumeRecord().log);
    // Asked before the new machine reads anything, so the number can only come from the record.
    EXPECT_EQ(back.core->inspect([](const RoomLog& log) { return log.state().lastSeq(); }), room.log.lastSeq());
    EXPECT_EQ(moveSeqs(back), moveSeqs(guest));
}

struct ForgeryCase {
    const char* name;
    // What a forger stores in the log, given the room's fixture.
    std::function<void(LoopbackRoom&, Machine& host, Machine& guest)> forge;
};

class Forgeries : public TwoMachines, public ::testing::WithParamInterface<ForgeryCase> {};

// The forged message is stored first and the honest move after it, so both machines must pass over
// the forgery to reach the move. With the forgery at 3, the only move either may count is 4.
TEST_P(Forgeries, ChangeNothingAndTheHonestMoveAfterThemCounts) {
    GetParam().forge(room, host, guest);
    const PublishResult honest = moveNow();
    ASSERT_EQ(honest.outcome, PublishOutcome::Taken);
    for (Machine* machine : {&host, &guest}) {
        EXPECT_EQ(moveSeqs(*machine), std::vector<std::uint64_t>{honest.seq});
        // Unlike a move from another position signed by the seat's holder, a forgery must not make
        // a machine read the log again; otherwise anyone able to write to the log could cost every
        // machine a full reading.
        EXPECT_EQ(machine->core->inspect([](const RoomLog& log) { return log.replays(); }), 0);
    }
}

// Gives a move that is right in all but its signature, which the caller adds. It may be called
// only while seat 1 is to move in the host's view, since the result of `prepareMove` is used
// without a check.
RoomEvent hostsMove(Machine& host) {
    const RoomState now = host.core->inspect([](const RoomLog& log) { return log.state(); });
    return *now.prepareMove(1, chooseTurn(now.game(), 1));
}

INSTANTIATE_TEST_SUITE_P(
    Logs, Forgeries,
    ::testing::Values(
        ForgeryCase{"TheHostsMoveSignedByTheGuest",
                    [](LoopbackRoom& room, Machine& host, Machine& guest) { room.store(hostsMove(host), guest.key); }},
        ForgeryCase{"TheHostsMoveSignedByAStranger",
                    [](LoopbackRoom& room, Machine& host, Machine&) { room.store(hostsMove(host), SeatKey::generate()); }},
        ForgeryCase{"SealedWithAnotherRoomsKey",
                    [](LoopbackRoom& room, Machine& host, Machine&) {
                        RoomEvent move = hostsMove(host);
                        // Base and signature are set by hand, as `room.store` would otherwise do,
                        // because here the seal must differ. The host's signature for this room is
                        // genuine, so the wrong seal alone has to keep the move out.
                        move.base = room.log.lastSeq();
                        signEvent(move, room.log.keys().name, host.key);
                        room.log.storeRaw(sealMessage(deriveRoomKeys(RoomSecret{}), encodeEvent(move)));
                    }},
        ForgeryCase{"AClaimOfAHeldSeat",
                    [](LoopbackRoom& room, Machine&, Machine&) {
                        // The claim names the thief's key and is signed with that same key, so it
                        // is consistent in itself. What speaks against it is that the guest
                        // already holds seat 2.
                        const SeatKey thief = SeatKey::generate();
                        RoomEvent claim;
                        claim.kind = EventKind::Claim;
                        claim.seat = 2;
                        claim.key = thief.publicKey();
                        room.store(claim, thief);
                    }},
        ForgeryCase{"NoEventAtAll",
                    [](LoopbackRoom& room, Machine&, Machine&) { room.log.storeRaw(sealMessage(room.log.keys(), "trz1 nonsense")); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Seats asked for as the page asks for them: by name, or by number where no seat has that name.
struct NumberCase {
    // Used as the test's name, so it may hold only letters, digits and underscores and must differ
    // in each row.
    const char* name;
    std::vector<std::string> hostAsks;
    std::vector<std::string> guestAsks;
    bool byNumber;
    int guestSeat;  // the seat the guest then plays, 0 when it is refused
};

class SeatsByNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(SeatsByNumber, NameTheSeatThePlayerPicked) {
    const NumberCase& asked = GetParam();
    LoopbackRoom room{testsupport::templateBoard()};
    Machine& host = room.machine();
    Machine& guest = room.machine();
    std::string error;
    ASSERT_TRUE(room.host(host, {"Joueur 1", "2", "Joueur 3"}, asked.hostAsks, error, asked.byNumber)) << error;
    const bool joined = room.join(guest, asked.guestAsks, error, asked.byNumber);
    EXPECT_EQ(joined, asked.guestSeat != 0) << error;
    // Checks all three seats, so the guest must play the expected one and no other. With 0 none
    // matches, as the seats count from 1.
    for (int seat = 1; seat <= 3; ++seat) EXPECT_EQ(guest.seats->plays(seat), seat == asked.guestSeat) << seat;
    if (!joined) {
        // A refusal must name what was asked for, so that the player can tell which seat could not
        // be had.
        EXPECT_NE(error.find(asked.guestAsks.front()), std::string::npos) << error;
    }
}

// Asking for "3" finds no seat of that name and so means the third seat, unless the host holds it
// or `byNumber` is off. A "4" is neither a name nor one of the three numbers and is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, SeatsByNumber,
    ::testing::Values(NumberCase{"AGuestByItsNumber", {"Joueur 1"}, {"3"}, true, 3},
                      NumberCase{"AHostByItsNumber", {"3"}, {"Joueur 1"}, true, 1},
                      NumberCase{"ANameBeforeANumber", {"Joueur 1"}, {"2"}, true, 2},
                      NumberCase{"ANumberOfNoSeat", {"Joueur 1"}, {"4"}, true, 0},
                      NumberCase{"ANumberTheHostHolds", {"3"}, {"3"}, true, 0},
                      NumberCase{"ANumberWhereOnlyNamesCount", {"Joueur 1"}, {"3"}, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Three machines: the host's person, a guest's computer, a third machine's person. The guest's
// machine goes silent; the two others say they are here.
struct Takeover : ::testing::Test {
    LoopbackRoom room{testsupport::templateBoard()};
    Machine& host = room.machine();
    Machine& guest = room.machine();
    Machine& third = room.machine();

    void SetUp() override {
        std::string error;
        ASSERT_TRUE(room.host(host, {"Joueur 1", "Ordinateur 2", "Joueur 3"}, {"Joueur 1"}, error)) << error;
        ASSERT_TRUE(room.join(guest, {"Ordinateur 2"}, error)) << error;
        ASSERT_TRUE(room.join(third, {"Joueur 3"}, error)) << error;
        for (Machine* machine : {&host, &third}) {
            machine->carrier->sayPresent(machine->core->presence());
            // Sets how long the carrier has been listening to exactly the silence asked of the
            // first in line, so that most of these tests need not wait in real time. The guest
            // says nothing, which makes it the silent one.
            machine->carrier->listened = takeover::silenceFor(0);
        }
    }
    // Each machine has a key of its own, so which of the two is lower is not known beforehand. The
    // tests ask for the lower or higher one instead of naming a machine.
    Machine& lower() { return host.key.publicKey() < third.key.publicKey() ? host : third; }
    Machine& higher() { return host.key.publicKey() < third.key.publicKey() ? third : host; }
    // The holder of seat 2 in the host's view, so the host's carrier must read the log before each
    // call that is to see a change.
    PublicKey seat2() { return host.core->inspect([](const RoomLog& log) { return log.state().seatKey(2); }); }
};

TEST_F(Takeover, TheLowestKeyHeardTakesTheSilentMachinesComputerAndTheNextWaitsLonger) {
    // The second in line goes first on purpose: it has listened only as long as the first must,
    // and so may not act although the seat is free to be taken.
    higher().core->takeOverStep(*higher().carrier);
    host.carrier->readAll();
    EXPECT_EQ(seat2(), guest.key.publicKey()) << "the second in line waits one more turn";
    lower().core->takeOverStep(*lower().carrier);
    host.carrier->readAll();
    EXPECT_EQ(seat2(), lower().key.publicKey());
    EXPECT_TRUE(lower().seats->plays(2));
    // The guest still believes it holds the seat until it reads the handover, which is how a
    // machine that comes back learns that it must not play on.
    guest.carrier->readAll();
    EXPECT_FALSE(guest.seats->plays(2)) << "the silent machine, back, finds its computer played on";
}

TEST_F(Takeover, AMachineThatHasJustComeTakesNothingYet) {
    // One millisecond short of the silence required. A machine that has not listened that long
    // cannot tell a silent holder from one it has had no time to hear.
    lower().carrier->listened = takeover::silenceFor(0) - milliseconds(1);
    lower().core->takeOverStep(*lower().carrier);
    host.carrier->readAll();
    EXPECT_EQ(seat2(), guest.key.publicKey());
}

TEST_F(Takeover, AMachineHeardKeepsItsComputer) {
    guest.carrier->sayPresent(guest.core->presence());
    lower().core->takeOverStep(*lower().carrier);
    host.carrier->readAll();
    EXPECT_EQ(seat2(), guest.key.publicKey());
}

// A machine whose presences come two seconds apart (its program busy with many rooms, see
// online/room/presence_pace.h) is given four of its own periods, 8 s, not the 4 s of a machine
// that says it every second, before its computer is played on.
TEST_F(Takeover, AHolderWhosePresencesComeSeldomIsGivenFourOfItsPeriods) {
    // Makes a presence with a counter of the test's choice, signed by the guest under the room's
    // name, so that the others accept it and read its period from the counters.
    const auto presenceAt = [&](std::uint64_t counter) {
        Presence presence;
        presence.key = guest.key.publicKey();
        presence.counter = counter;
        return encodePresence(presence, guest.core->keys().name, guest.key);
    };
    // Counters are wall clock milliseconds, and the period is read from their difference. The
    // waiting below goes by the steady clock, which a change of the system's time does not move.
    const auto wall = std::chrono::duration_cast<milliseconds>(std::chrono::system_clock::now().time_since_epoch());
    const auto start = std::chrono::steady_clock::now();
    // The two counters lie 2000 apart although both are sent at once. That reads as a period of
    // 2000 ms, and four of these allow a silence of 8000 ms.
    guest.carrier->sayPresent(presenceAt(static_cast<std::uint64_t>(wall.count()) - 2000));
    guest.carrier->sayPresent(presenceAt(static_cast<std::uint64_t>(wall.count())));
    // 4500 ms is past the 4000 ms of a machine with the usual period and well short of 8000. Both
    // waits count from `start`, so the time the steps take is not added to them.
    std::this_thread::sleep_until(start + milliseconds(4500));
    lower().core->takeOverStep(*lower().carrier);
    host.carrier->readAll();
    EXPECT_EQ(seat2(), guest.key.publicKey()) << "silent for two of its periods only";
    std::this_thread::sleep_until(start + milliseconds(8200));
    lower().core->takeOverStep(*lower().carrier);
    host.carrier->readAll();
    EXPECT_EQ(seat2(), lower().key.publicKey()) << "silent for more than four of its periods";
}

// A machine takes its own presence back as it signed it; anything else naming its key must carry
// its signature: a text of another's signing with a higher counter, or an empty one, is no presence.
TEST_F(Takeover, AMachineHearsItsOwnPresenceAndNoOneElsesInItsName) {
    // Gives 0 when no presence of that key is known. The window of a minute is far longer than the
    // test, so a presence is not missed for its age.
    const auto heardCounter = [&](Machine& at, const SeatKey& of) -> std::uint64_t {
        for (const Presence& presence : at.core->present(milliseconds(60'000)))
            if (presence.key == of.publicKey()) return presence.counter;
        return 0;
    };
    // Before it ever said it is here, an empty text is nobody's presence either.
    const std::size_t heardBefore = guest.core->present(milliseconds(60'000)).size();
    // Sealed with the room's own keys, so the message opens properly and its empty text is what
    // must be turned away.
    guest.core->hear(sealMessage(guest.core->keys(), ""));
    EXPECT_EQ(guest.core->present(milliseconds(60'000)).size(), heardBefore);
    const std::string own = guest.core->presence();
    guest.carrier->sayPresent(own);
    const std::uint64_t counter = heardCounter(guest, guest.key);
    ASSERT_NE(counter, 0u) << "its own presence came back";
    Presence forged;
    forged.key = guest.key.publicKey();
    // A higher counter makes the forgery look newer than the real presence, so it cannot be
    // dropped merely for being old. It must fail on its signature.
    forged.counter = counter + 1000;
    const std::string signedByAnother = encodePresence(forged, guest.core->keys().name, third.key);
    for (const std::string& text : {signedByAnother, std::string()}) {
        guest.core->hear(sealMessage(guest.core->keys(), text));
        EXPECT_EQ(heardCounter(guest, guest.key), counter) << "'" << text << "'";
    }
    EXPECT_EQ(heardCounter(host, guest.key), counter) << "nor at another machine";
}

TEST_F(Takeover, TheHandoverDueIsGivenToTheCarrierThatPublishesItItself) {
    for (Machine* machine : {&host, &third}) machine->carrier->readAll();
    EXPECT_FALSE(higher().core->handoverDue(higher().carrier->listened)) << "the second in line waits one more turn";
    EXPECT_FALSE(lower().core->handoverDue(takeover::silenceFor(0) - milliseconds(1))) << "just come";
    // Gives the event back instead of sending it, for a carrier that publishes by itself. The seat
    // therefore stays with the guest until the publish below.
    const std::optional<RoomEvent> handover = lower().core->handoverDue(lower().carrier->listened);
    ASSERT_TRUE(handover);
    EXPECT_EQ(seat2(), guest.key.publicKey()) << "nothing is sent before the carrier sends it";
    const std::uint64_t base = host.core->inspect([](const RoomLog& log) { return log.state().lastSeq(); });
    // The handover is built on the last message read, and `publish` is given that same number
    // along with the text. The carriers read the log first so that the two machines agree on it.
    EXPECT_EQ(handover->base, base);
    // Encoded as it came: nothing here signs it, so `handoverDue` has to give an event that is
    // already signed.
    EXPECT_EQ(lower().carrier->publish(encodeEvent(*handover), handover->base).status, PublishStatus::Stored);
    host.carrier->readAll();
    EXPECT_EQ(seat2(), lower().key.publicKey());
}

}  // namespace
