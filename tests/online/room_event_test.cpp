// Event texts: every kind reads back as written, signatures bind room and place, malformed texts are refused.
#include "online/room/room_event.h"

#include <gtest/gtest.h>

#include "online/room/hex_text.h"

namespace {

// Checks the text form of room events both ways: what encodeEvent writes must come back from
// decodeEvent unchanged, and a line spelled otherwise must give an empty result. The signed
// samples built here serve the round-trip and signature tests, while the other tests fill in
// single events or write lines by hand to fix the order and spelling of the words. Signatures in
// the hand-written lines are just 128 letters, since decodeEvent looks at their form and only
// signedBy tells whether they hold.
std::vector<RoomEvent> oneOfEachKind(const SeatKey& key) {
    std::vector<RoomEvent> events;
    RoomEvent start;
    start.kind = EventKind::Start;
    start.playerCount = 3;
    start.board[0] = 7;
    start.key = key.publicKey();
    // The second name is empty. The third is raw bytes: four letters, 0x82, a blank and 0xff make
    // the 7 given as its length. So a name need not be valid UTF-8, and a blank inside it must not
    // split the line.
    start.names = {"Joueur 1", "", std::string("Andr\x82 \xff", 7)};
    start.openSeats = {2, 3};
    events.push_back(start);
    RoomEvent claim;
    claim.kind = EventKind::Claim;
    claim.base = 1;
    claim.seat = 3;
    claim.key = key.publicKey();
    events.push_back(claim);
    // Must stay third in the list: the signature test takes index 2 and expects this move.
    RoomEvent move;
    move.kind = EventKind::Move;
    // The greatest 64-bit value, 2^64 - 1; the number after it is among the refused texts below.
    move.base = 18446744073709551615ull;
    // The highest seat; 0 and 7 are refused below.
    move.seat = 6;
    // One byte is set at the end of `before` and one at the start of `after`, so swapped positions
    // or reversed bytes would show.
    move.before[15] = 1;
    move.after[0] = 255;
    // Holes 1 and 121 are the two ends of the range, as 0 and 122 are refused below.
    move.path = {1, 121, 5};
    events.push_back(move);
    // The three undo kinds carry the same fields and differ only in their word, so one loop builds
    // them.
    for (EventKind kind : {EventKind::UndoAsk, EventKind::UndoYes, EventKind::UndoNo}) {
        RoomEvent undo;
        undo.kind = kind;
        undo.base = 40;
        undo.seat = 2;
        undo.target = 39;
        events.push_back(undo);
    }
    RoomEvent resign;
    resign.kind = EventKind::Resign;
    resign.base = 9;
    resign.seat = 1;
    events.push_back(resign);
    RoomEvent end;
    // The kind is left at its default here.
    end.base = 10;
    events.push_back(end);
    RoomEvent handover;
    handover.kind = EventKind::Handover;
    handover.base = 11;
    handover.seat = 4;
    handover.key = key.publicKey();
    events.push_back(handover);
    RoomEvent pass;
    pass.kind = EventKind::Pass;
    pass.base = 12;
    pass.seat = 5;
    pass.before[0] = 3;
    pass.after[15] = 200;
    events.push_back(pass);
    // Signs last, once the fields are set, because a later change to one, such as base, breaks the
    // signature. The tests must check with the same room name.
    for (RoomEvent& event : events) signEvent(event, "room", key);
    return events;
}

TEST(RoomEventTest, EveryKindReadsBackAsWritten) {
    const SeatKey key = SeatKey::generate();
    for (const RoomEvent& event : oneOfEachKind(key)) {
        const std::string text = encodeEvent(event);
        SCOPED_TRACE(text);
        const std::optional<RoomEvent> read = decodeEvent(text);
        ASSERT_TRUE(read);
        EXPECT_EQ(*read, event);
        // Writing the event again must give the same bytes: comparing events alone would not show
        // that one event had two spellings.
        EXPECT_EQ(encodeEvent(*read), text);
        EXPECT_TRUE(signedBy(*read, "room", key.publicKey()));
    }
}

TEST(RoomEventTest, TheTextIsTheDocumentedLine) {
    RoomEvent move;
    move.kind = EventKind::Move;
    move.base = 12;
    move.seat = 2;
    move.path = {45, 67, 89};
    // A position is 16 bytes, so 32 digits; one left unset is written as zeros and not left out.
    const std::string zeros(32, '0');
    EXPECT_EQ(eventBody(move), "trz1 12 move 2 " + zeros + " " + zeros + " 45-67-89");
    // The room's name is in the signed text but not in the line itself, which ties a signature to
    // its room without lengthening the event.
    EXPECT_EQ(signedText("abc", eventBody(move)), "trz1 room abc " + eventBody(move));
}

TEST(RoomEventTest, AHandoverNamesTheSeatAndItsNewKey) {
    RoomEvent handover;
    handover.kind = EventKind::Handover;
    handover.base = 30;
    handover.seat = 2;
    handover.key[0] = 0xab;
    // The byte ab and 31 zero bytes give 2 + 62 = 64 digits, in lower case.
    EXPECT_EQ(eventBody(handover), "trz1 30 handover 2 ab" + std::string(62, '0'));
}

TEST(RoomEventTest, APassNamesTheSeatAndBothPositions) {
    RoomEvent pass;
    pass.kind = EventKind::Pass;
    pass.base = 7;
    pass.seat = 1;
    pass.before[0] = 0x1f;
    const std::string zeros(32, '0');
    // 1f takes the place of the first two zeros and substr(2) leaves 30, so the word keeps its 32
    // digits. No path follows, which is what tells the line from a move's.
    EXPECT_EQ(eventBody(pass), "trz1 7 pass 1 1f" + zeros.substr(2) + " " + zeros);
}

TEST(RoomEventTest, ASignatureHoldsOnlyForItsRoomItsPlaceAndItsKey) {
    const SeatKey key = SeatKey::generate();
    // The move has a large base, so taking 1 away below does not wrap round, as it would from 0.
    RoomEvent event = oneOfEachKind(key)[2];
    EXPECT_TRUE(signedBy(event, "room", key.publicKey()));
    EXPECT_FALSE(signedBy(event, "another", key.publicKey()));
    EXPECT_FALSE(signedBy(event, "room", SeatKey::generate().publicKey()));
    // The old signature covers the old base, so the same event cannot be put at another place in
    // the log.
    event.base -= 1;
    EXPECT_FALSE(signedBy(event, "room", key.publicKey()));
}

TEST(RoomEventTest, AStartWithoutRulesIsAGameByTheGamesOwnRulesAndNoOtherRulesAreRead) {
    const std::string sig(128, 'a');
    const std::string hash(32, 'b');
    const std::string key(64, 'c');
    // A whole two-player start up to its signature: seat 2 is open, the first name is the bytes 41
    // 42, AB, and the second is given as a dash. A rules word would stand between the names and
    // the signature.
    const std::string start = "trz1 0 start 2 " + hash + " " + key + " 2 4142 - ";
    const std::optional<RoomEvent> plain = decodeEvent(start + sig);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->rules, DefaultRules);
    EXPECT_EQ(encodeEvent(*plain), start + sig) << "the default rules are never written";
    // Rules this machine could not judge by, the default ones written out, or a stray word: a
    // machine plays no game by other rules than the host's.
    for (const char* word : {"rules=", "rules=sauts-courts", "rules=a,a", "sauts-courts"})
        EXPECT_FALSE(decodeEvent(start + word + " " + sig)) << word;
}

TEST(RoomEventTest, AStartCarriesEveryRuleSetThroughItsText) {
    const std::string sig(128, 'a');
    const std::string hash(32, 'b');
    const std::string key(64, 'c');
    const std::string start = "trz1 0 start 2 " + hash + " " + key + " 2 4142 - ";
    for (const RuleSet& rules : KnownRuleSets) {
        // The default set has no word in the text, so it cannot take this form; the test above
        // covers it.
        if (rules == DefaultRules) continue;
        const std::string text = start + "rules=" + ruleSetWord(rules) + " " + sig;
        const std::optional<RoomEvent> event = decodeEvent(text);
        ASSERT_TRUE(event) << text;
        EXPECT_EQ(event->rules, rules) << text;
        EXPECT_EQ(encodeEvent(*event), text);
    }
}

TEST(RoomEventTest, MalformedTextsAreRefused) {
    const std::string sig(128, 'a');
    const std::string hash(32, 'b');
    const std::string key(64, 'c');
    // Many cases below change one spot of this line. It is asserted first, because if it were
    // refused itself, their refusals would prove nothing.
    const std::string good = "trz1 5 move 2 " + hash + " " + hash + " 45-67 " + sig;
    ASSERT_TRUE(decodeEvent(good));
    // Sound neighbours of refused cases: a start with no open seat, one with seats 1 and 2 in
    // order, and a pass.
    ASSERT_TRUE(decodeEvent("trz1 0 start 2 " + hash + " " + key + " - 4142 - " + sig));
    ASSERT_TRUE(decodeEvent("trz1 0 start 2 " + hash + " " + key + " 1-2 4142 - " + sig));
    ASSERT_TRUE(decodeEvent("trz1 3 pass 2 " + hash + " " + hash + " " + sig));
    std::string longPath = "1";
    // Starts with one hole and adds MaxPathHoles more, one over the limit. Hole 1 is a valid
    // number, so the length is what is at fault.
    for (std::size_t i = 1; i < MaxPathHoles + 1; ++i) longPath += "-1";
    // When adding a case, start from a line accepted above and change one spot, or it may be
    // refused for another reason than the one meant. Numbers have a single spelling, so 05 is
    // refused though it equals 5, and blanks count: one between words and none at the end.
    for (const std::string& text : {
             "trz2 5 move 2 " + hash + " " + hash + " 45-67 " + sig,   // another version
             "trz1 05 move 2 " + hash + " " + hash + " 45-67 " + sig,  // a leading zero
             "trz1 -5 move 2 " + hash + " " + hash + " 45-67 " + sig,
             "trz1 18446744073709551616 end " + sig,                  // past 64 bits
             "trz1 5 move 0 " + hash + " " + hash + " 45-67 " + sig,   // no seat 0...
             "trz1 5 move 7 " + hash + " " + hash + " 45-67 " + sig,   // ...nor 7
             "trz1 5 move 2 " + hash + " " + hash + " 45 " + sig,      // a path of one hole
             "trz1 5 move 2 " + hash + " " + hash + " 45-122 " + sig,  // no hole 122
             "trz1 5 move 2 " + hash + " " + hash + " 45-0 " + sig,
             "trz1 5 move 2 " + hash + " " + hash + " 45--67 " + sig,
             "trz1 5 move 2 " + hash + " " + hash + " 45-67- " + sig,
             "trz1 5 move 2 " + hash + " " + hash + " " + longPath + " " + sig,
             "trz1 5 move 2 " + hash + " " + hash + " 45-67 " + sig + " ",  // trailing blank
             "trz1 5 move 2 " + hash + " " + hash + "  45-67 " + sig,       // two blanks
             "trz1 5 move 2 " + hash + " " + hash + " 45-67 " + sig.substr(1),
             "trz1 5 move 2 " + hash + " " + hash + " 45-67 " + sig + "\n",
             "trz1 5 move 2 " + hash + " " + hash + " 45-67",               // no signature
             "trz1 5 move 2 " + hash + " " + hash + " 45-67 extra " + sig,
             "trz1 5 jump 2 " + hash + " " + hash + " 45-67 " + sig,
             "trz1 5 MOVE 2 " + hash + " " + hash + " 45-67 " + sig,
             "trz1 0 start 5 " + hash + " " + key + " - a b c d e " + sig,  // no five-player game
             "trz1 0 start 2 " + hash + " " + key + " - 4142 " + sig,        // a name missing
             "trz1 0 start 2 " + hash + " " + key + " - 4142 - - " + sig,    // a name too many
             "trz1 0 start 2 " + hash + " " + key + " 4142 - " + sig,        // no open seats
             "trz1 0 start 2 " + hash + " " + key + " - 414 - " + sig,       // half a byte
             "trz1 0 start 2 " + hash + " " + key + " - 0a - " + sig,        // a control byte
             "trz1 0 start 2 " + hash + " " + key + " - " + std::string(42, '4') + " - " + sig,  // 21 bytes
             "trz1 0 start 2 " + hash + " " + key + " 3 4142 - " + sig,      // no seat 3 to open
             "trz1 0 start 2 " + hash + " " + key + " 0 4142 - " + sig,      // nor seat 0
             "trz1 0 start 2 " + hash + " " + key + " 2-1 4142 - " + sig,    // open seats out of order
             "trz1 0 start 2 " + hash + " " + key + " 2-2 4142 - " + sig,    // a seat opened twice
             "trz1 0 start 2 " + hash + " " + key + " 1- 4142 - " + sig,
             "trz1 3 claim 2 " + key.substr(2) + " " + sig,
             "trz1 3 handover 2 " + key.substr(2) + " " + sig,              // half a key
             "trz1 3 handover 2 " + key + "0 " + sig,                       // a digit too many
             "trz1 3 handover 7 " + key + " " + sig,                        // no seat 7
             "trz1 3 handover 0 " + key + " " + sig,
             "trz1 3 handover " + key + " " + sig,                          // no seat
             "trz1 3 handover 2 " + sig,                                    // no key
             "trz1 3 handover 2 " + key + " 5 " + sig,                      // a word too many
             "trz1 3 handover 2 " + std::string(64, 'C') + " " + sig,       // upper-case digits
             "trz1 3 hand-over 2 " + key + " " + sig,
             "trz1 3 resign " + sig,
             "trz1 3 pass 2 " + hash + " " + sig,                           // a position missing
             "trz1 3 pass 2 " + hash + " " + hash + " 45-67 " + sig,        // a path: that is a move
             "trz1 3 pass 0 " + hash + " " + hash + " " + sig,              // no seat 0
             "trz1 3 pass 2 " + hash + " " + hash.substr(1) + " " + sig,    // half a byte short
             "trz1 3 PASS 2 " + hash + " " + hash + " " + sig,
             "trz1 3 undo-ask 2 0 " + sig,                                  // no sequence 0
             "trz1 3 end 1 " + sig,
             std::string("trz1 3 end ") + sig.substr(0, 60) + '\xe9' + sig.substr(61),
             "trz1 3 end " + sig + std::string(MaxEventBytes, 'a'),
             std::string(),
         })
        EXPECT_FALSE(decodeEvent(text)) << text;
}

}  // namespace
