// Room keys, seat keys, sealed messages and presence: only the right secret opens, only the right key signs.
#include "online/room/room_keys.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "online/reader_service.h"
#include "online/room/hex_text.h"
#include "online/room/presence.h"
#include "online/room/resume_record.h"
#include "online/room/room_event.h"
#include "online/room/seat_key.h"

namespace {

// Checks what guards a room and its players: the names and keys derived from the room's secret,
// the requests its service accepts, sealed messages, seat signatures, presence and the saved
// resume record. The secret gives the door and the door gives the name, so a door can be checked
// against a name without the secret. Many tests first show a sound value accepted, then change one
// thing and expect an empty result. Secrets and seat keys are new on each run, so values are
// compared with each other and not with fixed ones.
TEST(RoomKeysTest, TheServerSeesANameThatIsNotTheSecret) {
    const RoomSecret secret = newRoomSecret();
    const RoomKeys keys = deriveRoomKeys(secret);
    EXPECT_EQ(keys.name.size(), 32u);
    // Members who hold the same secret must reach the same name on their own, or they would use
    // different subjects.
    EXPECT_EQ(keys.name, deriveRoomKeys(secret).name);
    EXPECT_NE(keys.name, deriveRoomKeys(newRoomSecret()).name);
    EXPECT_EQ(keys.logSubject(), "trz.v1.room." + keys.name + ".log");
    EXPECT_EQ(keys.presenceSubject(), "trz.v1.room." + keys.name + ".presence");
}

TEST(RoomKeysTest, TheDoorGivesTheNameAndTheNameNotTheDoor) {
    const RoomKeys keys = deriveRoomKeys(newRoomSecret());
    // 64 digits are the 32 bytes read into `door` below.
    ASSERT_EQ(keys.door.size(), 64u);
    std::array<std::uint8_t, 32> door;
    ASSERT_TRUE(fromHex(keys.door, door));
    // This link is what lets a door be checked against the room it is used for.
    EXPECT_EQ(roomNameOfDoor(door), keys.name);
    // The name is seen in the subjects, so it must not be a piece of the door.
    EXPECT_EQ(keys.door.find(keys.name), std::string::npos);
    // One flipped bit is enough to lead to another name.
    door[0] ^= 1;
    EXPECT_NE(roomNameOfDoor(door), keys.name);
    EXPECT_NE(deriveRoomKeys(newRoomSecret()).door, keys.door);
}

// The room service writes only what a member of the room could have asked: the room's own door,
// one room named without wildcards, an id and an event of the right sizes.
TEST(RoomDoorTest, TheServiceTakesWritesAndPresenceForTheRoomsDoorOnly) {
    const RoomKeys keys = deriveRoomKeys(newRoomSecret());
    const RoomKeys other = deriveRoomKeys(newRoomSecret());
    const std::string id(32, 'a');
    const std::string write = formatWriteRequest({keys.name, keys.door, 7, id, "sealed"});
    const std::optional<WriteRequest> taken = parseWriteRequest(keys.writeSubject(), write);
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->room, keys.name);
    EXPECT_EQ(taken->expectedLast, 7u);
    EXPECT_EQ(taken->messageId, id);
    EXPECT_EQ(taken->payload, "sealed");
    const std::optional<HereMessage> here =
        parseHereMessage(keys.hereSubject(), formatHereMessage({keys.name, keys.door, "sealed"}));
    ASSERT_TRUE(here);
    EXPECT_EQ(here->payload, "sealed");

    struct Case {
        const char* what;
        std::string subject;
        std::string text;
    };
    // A sound request up to its line feed, after which the event begins. A case built on it is at
    // fault only in its subject, its event or, where the first four letters are replaced, its
    // version.
    const std::string line = "trz1 write " + keys.door + " 7 " + id + "\n";
    // The name is written twice in the second case because 32 + 32 digits make the length of a
    // door: only the value is then wrong. The wildcard subject comes with a sound door and event,
    // so it is refused for not naming one room.
    for (const Case& c : {
             Case{"another room's door", keys.writeSubject(), formatWriteRequest({keys.name, other.door, 7, id, "x"})},
             Case{"the name for a door", keys.writeSubject(), "trz1 write " + keys.name + keys.name + " 7 " + id + "\nx"},
             Case{"no door", keys.writeSubject(), "trz1 write 7 " + id + "\nx"},
             Case{"every room", "trz.v1.write.*", line + "x"},
             Case{"another room", other.writeSubject(), line + "x"},
             Case{"no event", keys.writeSubject(), line},
             Case{"an event too long", keys.writeSubject(), line + std::string(MaxEventBytes + 65, 'x')},
             Case{"a short id", keys.writeSubject(), "trz1 write " + keys.door + " 7 abc\nx"},
             Case{"a sequence with a sign", keys.writeSubject(), "trz1 write " + keys.door + " -7 " + id + "\nx"},
             Case{"no line", keys.writeSubject(), "trz1 write " + keys.door + " 7 " + id},
             Case{"another version", keys.writeSubject(), "trz2" + line.substr(4) + "x"},
         }) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(parseWriteRequest(c.subject, c.text));
    }
    // Presence keeps the same rules: another room's door, no door, a wildcard subject and an empty
    // payload are refused.
    EXPECT_FALSE(parseHereMessage(keys.hereSubject(), formatHereMessage({keys.name, other.door, "x"})));
    EXPECT_FALSE(parseHereMessage(keys.hereSubject(), "trz1 here \nx"));
    EXPECT_FALSE(parseHereMessage("trz.v1.here.*", formatHereMessage({keys.name, keys.door, "x"})));
    EXPECT_FALSE(parseHereMessage(keys.hereSubject(), formatHereMessage({keys.name, keys.door, ""})));
}

TEST(RoomKeysTest, OnlyTheRoomsKeyOpensItsMessagesAndAnyChangeIsNoticed) {
    const RoomKeys keys = deriveRoomKeys(newRoomSecret());
    const std::string sealed = sealMessage(keys, "trz1 0 end x");
    EXPECT_EQ(openMessage(keys, sealed), "trz1 0 end x");
    // Sealing the same text twice must differ, or an onlooker could tell that a message was
    // repeated.
    EXPECT_NE(sealMessage(keys, "trz1 0 end x"), sealed) << "each message has its own nonce";
    EXPECT_FALSE(openMessage(deriveRoomKeys(newRoomSecret()), sealed));
    // Flips one bit in bytes 0, 7, 14 and so on, each time in a new copy, so a change is noticed
    // along the whole message and not just in one part of it.
    for (std::size_t i = 0; i < sealed.size(); i += 7) {
        std::string altered = sealed;
        altered[i] = static_cast<char>(altered[i] ^ 1);
        EXPECT_FALSE(openMessage(keys, altered)) << i;
    }
    // Input too short to be a message, down to none at all, must give an empty result like other
    // damage.
    EXPECT_FALSE(openMessage(keys, sealed.substr(0, 39)));
    EXPECT_FALSE(openMessage(keys, ""));
}

TEST(SeatKeyTest, SignaturesHoldForTheirKeyAndTextOnly) {
    const SeatKey key = SeatKey::generate();
    const Signature signature = key.sign("move");
    EXPECT_TRUE(verifySignature(key.publicKey(), "move", signature));
    // The two texts differ by a single bit, the case of the last letter.
    EXPECT_FALSE(verifySignature(key.publicKey(), "movE", signature));
    EXPECT_FALSE(verifySignature(SeatKey::generate().publicKey(), "move", signature));
}

TEST(SeatKeyTest, AKeptSecretGivesTheSameKeyAndADamagedOneNone) {
    const SeatKey key = SeatKey::generate();
    const std::optional<SeatKey> again = SeatKey::fromSecretHex(key.secretHex());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->publicKey(), key.publicKey());
    // The secret is random, so the new last digit is chosen from the old one: writing a fixed
    // digit would sometimes change nothing.
    std::string damaged = key.secretHex();
    damaged.back() = damaged.back() == '0' ? '1' : '0';  // the public half no longer matches the seed
    EXPECT_FALSE(SeatKey::fromSecretHex(damaged));
    // Two digits fewer is one byte fewer: a wrong length is refused as well.
    EXPECT_FALSE(SeatKey::fromSecretHex(key.secretHex().substr(2)));
}

TEST(PresenceTest, APresenceReadsBackOnlyInItsRoomAndUnaltered) {
    const SeatKey key = SeatKey::generate();
    const std::string text = encodePresence({key.publicKey(), 17, 1234}, "room-a", key);
    const std::optional<Presence> read = decodePresence(text, "room-a");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->key, key.publicKey());
    EXPECT_EQ(read->lastSeq, 17u);
    EXPECT_EQ(read->counter, 1234u);
    EXPECT_FALSE(decodePresence(text, "room-b"));
    std::string altered = text;
    // find gives the blank before 17, so + 2 is the digit 7: the text now says 18 under a
    // signature made for 17.
    altered[altered.find(" 17 ") + 2] = '8';
    EXPECT_FALSE(decodePresence(altered, "room-a"));
    EXPECT_FALSE(decodePresence(text + " ", "room-a"));
    // Another key's signature on the same words does not make them this key's.
    const SeatKey other = SeatKey::generate();
    // The presence names `key` but is signed by `other`; it must be checked against the key it
    // names.
    const std::string forged = encodePresence({key.publicKey(), 17, 1234}, "room-a", other);
    EXPECT_FALSE(decodePresence(forged, "room-a"));
}

TEST(ResumeRecordTest, ARecordReadsBackAndADamagedOneIsRefused) {
    ResumeRecord record;
    record.room = newRoomSecret();
    record.key = SeatKey::generate();
    RoomEvent end;
    end.base = 3;
    signEvent(end, "room", *record.key);
    // An empty text and a jump from 1 to 4 are both sound in a log. Sequences need only go up,
    // which is why a second event 4 is refused below.
    record.log = {{1, ""}, {4, encodeEvent(end)}};
    const std::string text = formatResumeRecord(record);
    const std::optional<ResumeRecord> read = parseResumeRecord(text);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->room, record.room);
    ASSERT_TRUE(read->key);
    EXPECT_EQ(read->key->publicKey(), record.key->publicKey());
    EXPECT_EQ(read->log, record.log);

    // A watcher has no seat and so no key: the record must still be accepted and must read back
    // without one.
    ResumeRecord watcher = record;
    watcher.key.reset();
    ASSERT_TRUE(parseResumeRecord(formatResumeRecord(watcher)));
    EXPECT_FALSE(parseResumeRecord(formatResumeRecord(watcher))->key);

    // parseResumeRecord takes all or nothing: one bad line at the end refuses the whole record,
    // where readResumeRecord, tested below, keeps the sound parts.
    for (const std::string& damaged : {
             text.substr(0, text.size() - 1),                           // last line cut
             "trizelle-resume 2" + text.substr(text.find('\n')),       // another version
             text + "event 4 -\n",                                      // the log going back
             text + "event 05 -\n",
             text + "event 9 trz1 nonsense\n",
             text + "junk\n",
         })
        EXPECT_FALSE(parseResumeRecord(damaged)) << damaged;
}

// One way to damage a record and what must survive it. `damage` returns a changed copy of the
// sound text, the three flags tell which parts are still read, and `events` counts the log entries
// kept from the start.
struct RecordPart {
    const char* what;
    std::function<std::string(const std::string& text)> damage;
    bool header, room, key;
    std::size_t events;  // of the record's three
};

// A damaged record is read part by part: what is sound in it stays, the key above all.
TEST(ResumeRecordTest, ADamagedRecordKeepsWhatIsSoundInIt) {
    ResumeRecord record;
    record.room = newRoomSecret();
    record.key = SeatKey::generate();
    RoomEvent end;
    end.base = 3;
    signEvent(end, "room", *record.key);
    // The event with a text stands in the middle, so damaging it shows that entry 5 is dropped as
    // well: the log kept is an unbroken beginning, with no hole in it.
    record.log = {{1, ""}, {4, encodeEvent(end)}, {5, ""}};
    const std::string text = formatResumeRecord(record);
    // find stops at the line feed before the line, so + 1 is its first letter. The cases cut at
    // these offsets, which hold only for this very text.
    const std::size_t keyLine = text.find("\nkey ") + 1;
    const std::size_t firstEvent = text.find("\nevent ") + 1;
    // The parts fail separately: a wrong version or room line costs neither the key nor the log. A
    // line feed lost at the end costs the last event, yet a key line without its own still gives
    // the key.
    const std::vector<RecordPart> cases{
        {"sound", [](const std::string& t) { return t; }, true, true, true, 3},
        {"crlf_line_ends",
         [](const std::string& t) {
             // Rebuilds the text with a carriage return before each line feed, as some editors
             // save it; such a record must still be read whole.
             std::string crlf;
             for (char c : t) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
             return crlf;
         },
         true, true, true, 3},
        {"last_line_cut", [](const std::string& t) { return t.substr(0, t.size() - 1); }, true, true, true, 2},
        {"cut_in_an_event", [&](const std::string& t) { return t.substr(0, firstEvent + 30); }, true, true, true, 1},
        {"cut_after_the_key", [&](const std::string& t) { return t.substr(0, firstEvent); }, true, true, true, 0},
        {"key_line_without_its_line_feed", [&](const std::string& t) { return t.substr(0, firstEvent - 1); }, true, true,
         true, 0},
        {"cut_in_the_key", [&](const std::string& t) { return t.substr(0, keyLine + 40); }, true, true, false, 0},
        {"header_only", [](const std::string& t) { return t.substr(0, t.find('\n') + 1); }, true, false, false, 0},
        {"another_version", [](const std::string& t) { return "trizelle-resume 2" + t.substr(t.find('\n')); }, false,
         true, true, 3},
        {"room_line_damaged", [](const std::string& t) { return "trizelle-resume 1\nroom xyz" + t.substr(t.find("\nkey")); },
         true, false, true, 3},
        {"key_digit_changed",
         [&](const std::string& t) {
             std::string changed = t;
             // The line opens with "key " so offset 10 is the seventh digit of the secret. It
             // stays a valid digit, but the two halves of the secret no longer match, and the key
             // alone is lost.
             changed[keyLine + 10] = changed[keyLine + 10] == '0' ? '1' : '0';
             return changed;
         },
         true, true, false, 3},
        {"an_event_damaged",
         [](const std::string& t) {
             std::string changed = t;
             changed.replace(changed.rfind("\nevent 4 ") + 10, 4, "trz9");
             return changed;
         },
         true, true, true, 1},
        {"empty", [](const std::string&) { return std::string(); }, false, false, false, 0},
    };
    for (const RecordPart& c : cases) {
        const ResumeReading reading = readResumeRecord(c.damage(text));
        EXPECT_EQ(reading.header, c.header) << c.what;
        EXPECT_EQ(reading.room, c.room) << c.what;
        // A room line that cannot be read must leave the default value, not part of a damaged
        // secret.
        EXPECT_EQ(reading.record.room, c.room ? record.room : RoomSecret{}) << c.what;
        EXPECT_EQ(reading.keyLine, c.key) << c.what;
        // Stops the test on a mismatch, because the key is dereferenced below.
        ASSERT_EQ(reading.record.key.has_value(), c.key) << c.what;
        if (c.key) {
            EXPECT_EQ(reading.record.key->publicKey(), record.key->publicKey()) << c.what;
        }
        // Guards begin() + c.events below: a count in the table above the log's size would step
        // past its end.
        ASSERT_LE(c.events, record.log.size());
        EXPECT_EQ(reading.record.log, std::vector<LoggedEvent>(record.log.begin(), record.log.begin() + c.events))
            << c.what;
        // A record cut just after a line is a sound record of a shorter log.
        const std::string what = c.what;
        // Lists by name the cases that are sound as a whole; a new sound case must be added here,
        // or it fails.
        EXPECT_EQ(reading.sound(), what == "sound" || what == "crlf_line_ends" || what == "cut_after_the_key") << what;
    }
}

}  // namespace
