// Room keys, seat keys, sealed messages and presence: only the right secret opens, only the right key signs.
#include "online/room_keys.h"

#include <gtest/gtest.h>

#include "online/presence.h"
#include "online/resume_record.h"
#include "online/room_event.h"
#include "online/seat_key.h"

namespace {

TEST(RoomKeysTest, TheServerSeesANameThatIsNotTheSecret) {
    const RoomSecret secret = newRoomSecret();
    const RoomKeys keys = deriveRoomKeys(secret);
    EXPECT_EQ(keys.name.size(), 32u);
    EXPECT_EQ(keys.name, deriveRoomKeys(secret).name);
    EXPECT_NE(keys.name, deriveRoomKeys(newRoomSecret()).name);
    EXPECT_EQ(keys.logSubject(), "trz.v1.room." + keys.name + ".log");
    EXPECT_EQ(keys.presenceSubject(), "trz.v1.room." + keys.name + ".presence");
}

TEST(RoomKeysTest, OnlyTheRoomsKeyOpensItsMessagesAndAnyChangeIsNoticed) {
    const RoomKeys keys = deriveRoomKeys(newRoomSecret());
    const std::string sealed = sealMessage(keys, "trz1 0 end x");
    EXPECT_EQ(openMessage(keys, sealed), "trz1 0 end x");
    EXPECT_NE(sealMessage(keys, "trz1 0 end x"), sealed) << "each message has its own nonce";
    EXPECT_FALSE(openMessage(deriveRoomKeys(newRoomSecret()), sealed));
    for (std::size_t i = 0; i < sealed.size(); i += 7) {
        std::string altered = sealed;
        altered[i] = static_cast<char>(altered[i] ^ 1);
        EXPECT_FALSE(openMessage(keys, altered)) << i;
    }
    EXPECT_FALSE(openMessage(keys, sealed.substr(0, 39)));
    EXPECT_FALSE(openMessage(keys, ""));
}

TEST(SeatKeyTest, SignaturesHoldForTheirKeyAndTextOnly) {
    const SeatKey key = SeatKey::generate();
    const Signature signature = key.sign("move");
    EXPECT_TRUE(verifySignature(key.publicKey(), "move", signature));
    EXPECT_FALSE(verifySignature(key.publicKey(), "movE", signature));
    EXPECT_FALSE(verifySignature(SeatKey::generate().publicKey(), "move", signature));
}

TEST(SeatKeyTest, AKeptSecretGivesTheSameKeyAndADamagedOneNone) {
    const SeatKey key = SeatKey::generate();
    const std::optional<SeatKey> again = SeatKey::fromSecretHex(key.secretHex());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->publicKey(), key.publicKey());
    std::string damaged = key.secretHex();
    damaged.back() = damaged.back() == '0' ? '1' : '0';  // the public half no longer matches the seed
    EXPECT_FALSE(SeatKey::fromSecretHex(damaged));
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
    altered[altered.find(" 17 ") + 2] = '8';
    EXPECT_FALSE(decodePresence(altered, "room-a"));
    EXPECT_FALSE(decodePresence(text + " ", "room-a"));
    // Another key's signature on the same words does not make them this key's.
    const SeatKey other = SeatKey::generate();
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
    record.log = {{1, ""}, {4, encodeEvent(end)}};
    const std::string text = formatResumeRecord(record);
    const std::optional<ResumeRecord> read = parseResumeRecord(text);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->room, record.room);
    ASSERT_TRUE(read->key);
    EXPECT_EQ(read->key->publicKey(), record.key->publicKey());
    EXPECT_EQ(read->log, record.log);

    ResumeRecord watcher = record;
    watcher.key.reset();
    ASSERT_TRUE(parseResumeRecord(formatResumeRecord(watcher)));
    EXPECT_FALSE(parseResumeRecord(formatResumeRecord(watcher))->key);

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

}  // namespace
