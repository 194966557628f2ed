// An online game's record written from the room's log: two machines of one room, moves of both
// seats, an agreed take-back and a resignation that ends the game give the same record on each,
// which the strict reader takes and which replays to the room's final position.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/room_journal.h"
#include "tests/online/bot_player.h"
#include "tests/room/loopback_fixture.h"
#include "tests/support/template_file.h"
#include "texts/texts.h"

namespace {

using roomtest::LoopbackRoom;
using roomtest::Machine;
using std::chrono::milliseconds;

constexpr milliseconds Bound = LoopbackRoom::Bound;
constexpr const char* Date = "2026-12-27T18:00:00Z";

struct RoomJournal : ::testing::Test {
    LoopbackRoom room{testsupport::templateBoard()};
    Machine& host = room.machine();
    Machine& guest = room.machine();

    void SetUp() override {
        std::string error;
        ASSERT_TRUE(room.host(host, {"Alice", "Ordinateur 2"}, {"Alice"}, error)) << error;
        ASSERT_TRUE(room.join(guest, {"Ordinateur 2"}, error)) << error;
    }
    void readAll() {
        host.carrier->readAll();
        guest.carrier->readAll();
    }
    int currentSeat() const { return host.seats->current().game.currentPlayer; }
    // The current seat's turn, published by the machine that plays it.
    void moveNow() {
        readAll();
        Machine& mover = host.seats->plays(currentSeat()) ? host : guest;
        const int seat = currentSeat();
        ASSERT_EQ(mover.seats->publishMove(seat, chooseTurn(mover.seats->current().game, seat), Bound).outcome,
                  PublishOutcome::Taken);
    }
    // `asker` asks to take back, the other agrees.
    void takeBackAgreed(Machine& asker, int seat, Machine& other) {
        readAll();
        const std::optional<std::uint64_t> request = asker.seats->askTakeBack(seat, Bound);
        ASSERT_TRUE(request);
        other.carrier->readAll();
        const std::optional<TakeBackQuestion> question = other.seats->takeBackQuestion();
        ASSERT_TRUE(question);
        other.seats->answerTakeBack(*question, true, Bound);
        readAll();
        ASSERT_EQ(asker.seats->takeBackState(*request), TakeBackState::Agreed);
    }
};

// A machine's record as its journal writes it: the header once it is in the room, then the lines
// of each happening read since the last look.
struct Journal {
    Machine& machine;
    std::string text;
    std::optional<RoomRecord> record;
    std::uint64_t seq = 0;

    void look() {
        machine.carrier->readAll();
        if (!record) {
            const GameRecordHeader header = roomRecordHeader(machine.seats->current(), Date, 500);
            text = gameRecordHeaderText(header);
            record.emplace(header);
        }
        while (const std::optional<RoomHappening> next = machine.seats->next(seq, milliseconds(0))) {
            seq = next->seq;
            text += record->take(*next);
        }
    }
};

// The record's position is the room's: the pieces, the seats in the race, and whose turn while
// the game goes on (a game over has no turn to tell).
bool samePlace(const GamePosition& recorded, const GameState& room) {
    const GamePosition now = positionOf(room);
    return recorded.occupants == now.occupants && recorded.activeFlags == now.activeFlags &&
           recorded.gameOver == now.gameOver && (now.gameOver || recorded.currentPlayer == now.currentPlayer);
}

TEST_F(RoomJournal, BothMachinesWriteTheSameRecordOfTheRoomsGame) {
    // The host looks after every event, the guest only now and then: the record is the log's.
    Journal hostJournal{host, {}, {}}, guestJournal{guest, {}, {}};
    hostJournal.look();
    for (int turn = 0; turn < 4; ++turn) {
        moveNow();
        hostJournal.look();
    }
    guestJournal.look();
    // Seat 2 takes its last move back, seat 1 agreeing; then both play on.
    takeBackAgreed(guest, 2, host);
    hostJournal.look();
    for (int turn = 0; turn < 3; ++turn) {
        moveNow();
        hostJournal.look();
    }
    // Alice leaves the race: the game is over.
    readAll();
    RoomEvent resign;
    resign.kind = EventKind::Resign;
    resign.seat = 1;
    room.store(resign, host.key);
    readAll();
    ASSERT_TRUE(host.seats->current().game.gameOver);
    hostJournal.look();
    guestJournal.look();

    EXPECT_EQ(hostJournal.text, guestJournal.text);
    for (const Journal* journal : {&hostJournal, &guestJournal}) {
        const GameRecordReading reading = readGameRecord(journal->text);
        ASSERT_TRUE(reading.record) << reading.line << ": "
                                    << (reading.why ? ::text(*reading.why, Language::English) : "") << "\n"
                                    << journal->text;
        const GameRecordFile& record = *reading.record;
        EXPECT_EQ(record.header.names, (std::vector<std::string>{"Alice", "Ordinateur 2"}));
        EXPECT_EQ(record.header.levels, (std::vector<std::int16_t>{0, 2}));
        // Every move of both seats, the take-back to the first three turns, the resignation, the end.
        std::vector<GameRecordEntry::Kind> kinds;
        for (const GameRecordEntry& entry : record.entries) kinds.push_back(entry.kind);
        using enum GameRecordEntry::Kind;
        EXPECT_EQ(kinds, (std::vector{Turn, Turn, Turn, Turn, TakeBack, Turn, Turn, Turn, Resignation}));
        EXPECT_EQ(record.entries[4].kept, 3u);
        EXPECT_EQ(record.entries[5].number, 4u);
        EXPECT_EQ(record.entries[5].seat, 2);
        EXPECT_EQ(record.winner, std::optional<std::int16_t>(0));
        const std::vector<GamePosition> line = recordedLine(record);
        EXPECT_EQ(line.size(), 7u);
        EXPECT_TRUE(samePlace(line.back(), journal->machine.seats->current().game));
    }
}

// A record started late (a machine that joins or comes back) still tells the game from its start.
TEST_F(RoomJournal, ARecordBegunLateTellsTheWholeGame) {
    Journal early{host, {}, {}};
    early.look();
    for (int turn = 0; turn < 3; ++turn) {
        moveNow();
        early.look();
    }
    Journal late{guest, {}, {}};
    late.look();
    EXPECT_EQ(late.text, early.text);
    const GameRecordReading reading = readGameRecord(late.text);
    ASSERT_TRUE(reading.record);
    EXPECT_EQ(reading.record->entries.size(), 3u);
    EXPECT_FALSE(reading.record->winner);
    EXPECT_TRUE(samePlace(recordedLine(*reading.record).back(), guest.seats->current().game));
}

}  // namespace
