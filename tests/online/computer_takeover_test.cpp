// The computer takeover's rule: which member plays a silent machine's computer seat on, and when.
#include "online/room/computer_takeover.h"

#include <gtest/gtest.h>

#include "tests/online/room_bot.h"
#include "tests/support/template_file.h"

namespace {

constexpr const char* Room = "00112233445566778899aabbccddeeff";

// Three seats: the host's person, a guest's computer, a third machine's person.
struct TakeoverFixture {
    RoomState room{testsupport::templateBoard(), Room};
    SeatKey host = SeatKey::generate();
    SeatKey guest = SeatKey::generate();
    SeatKey third = SeatKey::generate();
    std::uint64_t seq = 0;

    TakeoverFixture() {
        EXPECT_EQ(send(onlinetest::startEvent(host, 3, {"Joueur 1", "Ordinateur 2", "Joueur 3"}), host),
                  Verdict::Accepted);
        EXPECT_EQ(send(ofKey(EventKind::Claim, 2, guest), guest), Verdict::Accepted);
        EXPECT_EQ(send(ofKey(EventKind::Claim, 3, third), third), Verdict::Accepted);
    }
    static RoomEvent ofKey(EventKind kind, int seat, const SeatKey& key) {
        RoomEvent event;
        event.kind = kind;
        event.seat = seat;
        event.key = key.publicKey();
        return event;
    }
    Verdict send(RoomEvent event, const SeatKey& key) {
        event.base = room.lastSeq();
        signEvent(event, Room, key);
        return room.apply(event, ++seq).verdict;
    }
};

TEST(ComputerTakeoverTest, OnlyAComputerSeatWhoseHolderIsSilentIsTakenAndOnlyByAnotherMember) {
    TakeoverFixture f;
    const PublicKey host = f.host.publicKey(), guest = f.guest.publicKey(), third = f.third.publicKey();
    const SeatKey stranger = SeatKey::generate();
    EXPECT_EQ(takeover::seatLeftBehind(f.room, {host, guest, third}, host), std::nullopt) << "its holder is heard";
    EXPECT_EQ(takeover::seatLeftBehind(f.room, {host, third}, host), 2);
    EXPECT_EQ(takeover::seatLeftBehind(f.room, {host, third}, third), 2);
    EXPECT_EQ(takeover::seatLeftBehind(f.room, {host}, stranger.publicKey()), std::nullopt) << "not a member";
    EXPECT_EQ(takeover::seatLeftBehind(f.room, {}, guest), std::nullopt) << "its own seat";
    // A person's seat waits for its person, however long they are silent.
    EXPECT_EQ(takeover::seatLeftBehind(f.room, {guest}, guest), std::nullopt);
}

TEST(ComputerTakeoverTest, TheLowestKeyHeardGoesFirstAndEachNextOneWaitsLonger) {
    TakeoverFixture f;
    const PublicKey host = f.host.publicKey(), third = f.third.publicKey();
    const std::set<PublicKey> here{host, third, SeatKey::generate().publicKey()};  // a stranger does not count
    const PublicKey& low = std::min(host, third);
    const PublicKey& high = std::max(host, third);
    EXPECT_EQ(takeover::rankAmong(f.room, here, low), 0);
    EXPECT_EQ(takeover::rankAmong(f.room, here, high), 1);
    EXPECT_EQ(takeover::silenceFor(0), std::chrono::milliseconds(4000));
    EXPECT_EQ(takeover::silenceFor(2), std::chrono::milliseconds(10000));
}

// Two machines that came at once and never heard the holder: the lower key may judge its silence
// 4 s after coming, the next one not before 7 s, so they never send at the same moment.
TEST(ComputerTakeoverTest, AMachineThatJustCameJudgesSilenceOnlyOnceItListenedAsLongAsItsRankWaits) {
    using std::chrono::milliseconds;
    struct Case {
        milliseconds listened;
        int rank;
        bool judges;
    };
    const Case cases[] = {
        {milliseconds(0), 0, false},     {milliseconds(3999), 0, false}, {milliseconds(4000), 0, true},
        {milliseconds(4000), 1, false},  {milliseconds(6999), 1, false}, {milliseconds(7000), 1, true},
        {milliseconds(9999), 2, false},  {milliseconds(10000), 2, true}, {milliseconds(60000), 3, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(takeover::listenedLongEnough(c.listened, c.rank), c.judges)
            << c.listened.count() << " ms at rank " << c.rank;
}

TEST(ComputerTakeoverTest, NoHandoverOnceTheSeatIsTakenOrOutOfTheRace) {
    TakeoverFixture f;
    const PublicKey host = f.host.publicKey(), third = f.third.publicKey();
    const std::optional<RoomEvent> handover = takeover::handoverOf(f.room, {host, third}, host, 2);
    ASSERT_TRUE(handover);
    EXPECT_EQ(handover->kind, EventKind::Handover);
    EXPECT_EQ(handover->seat, 2);
    EXPECT_EQ(handover->key, host);
    EXPECT_EQ(takeover::handoverOf(f.room, {host, third}, host, 3), std::nullopt) << "a person's seat";
    EXPECT_EQ(f.send(*handover, f.host), Verdict::Accepted);
    // The third machine, whose race the host won, sends nothing: the seat's holder is now heard.
    EXPECT_EQ(takeover::handoverOf(f.room, {host, third}, third, 2), std::nullopt);

    TakeoverFixture resigned;
    RoomEvent resign;
    resign.kind = EventKind::Resign;
    resign.seat = 2;
    EXPECT_EQ(resigned.send(resign, resigned.guest), Verdict::Accepted);
    EXPECT_EQ(takeover::seatLeftBehind(resigned.room, {resigned.host.publicKey()}, resigned.host.publicKey()),
              std::nullopt);
}

}  // namespace
