// Room links and server addresses: what is written reads back, and nothing malformed is taken.
#include "online/room/room_link.h"

#include <gtest/gtest.h>

#include "online/room/hex_text.h"

namespace {

TEST(RoomLinkTest, AWrittenLinkReadsBackWithItsServerAndRoom) {
    // The address leaves out its third member, the TLS flag, and the plain scheme expected below
    // relies on that flag defaulting to false.
    const RoomLink link{{"games.example.org", 4222}, newRoomSecret()};
    const std::string text = formatRoomLink(link);
    // The text is spelled out because a round trip alone would still pass if writer and reader
    // changed the format together.
    EXPECT_EQ(text, "trizelle://games.example.org:4222/" + toHex(link.room));
    EXPECT_EQ(parseRoomLink(text), link);
    // The host keeps its brackets as part of its text, which sets the colons of an IPv6 address
    // apart from the one before the port. 65535 is the highest port 16 bits can hold; 65536 is
    // among the refused links below.
    const RoomLink bracketed{{"[::1]", 65535}, newRoomSecret()};
    EXPECT_EQ(parseRoomLink(formatRoomLink(bracketed)), bracketed);
}

TEST(RoomLinkTest, ALinkToAServerOverTlsSaysSo) {
    const RoomLink link{{"games.example.org", 4443, true}, newRoomSecret()};
    const std::string text = formatRoomLink(link);
    EXPECT_EQ(text, "trizelle+tls://games.example.org:4443/" + toHex(link.room));
    EXPECT_EQ(parseRoomLink(text), link);
    // Same host, port and room under the plain scheme: TLS is read from the scheme, not guessed
    // from the port.
    EXPECT_FALSE(parseRoomLink("trizelle://games.example.org:4443/" + toHex(link.room))->server.tls);
    EXPECT_EQ(serverUrl(link.server), "tls://games.example.org:4443");
}

TEST(RoomLinkTest, RoomsAreFreshRandomBits) {
    // A room is 32 hex digits, so 128 bits: two equal draws mean a repeating source, not chance.
    EXPECT_NE(newRoomSecret(), newRoomSecret());
}

TEST(RoomLinkTest, MalformedLinksAreRefused) {
    const std::string room = "00112233445566778899aabbccddeeff";
    // The well-formed link has to pass first, or the refusals below could come from the shared
    // room or host instead of the defect each entry adds.
    ASSERT_TRUE(parseRoomLink("trizelle://127.0.0.1:4222/" + room));
    // The entries must all have one type for the list to be deduced, hence the explicit
    // std::string around bare literals. The entry with a NUL replaces one digit, 10 + 1 + 21 = 32
    // characters, so its length is right and only the character is wrong.
    for (const std::string& text : {
             "trizelle://127.0.0.1:4222/" + room.substr(1),           // a digit short
             "trizelle://127.0.0.1:4222/" + room + "0",               // a digit long
             std::string("trizelle://127.0.0.1:4222/00112233445566778899AABBCCDDEEFF"),  // upper case
             "trizelle://127.0.0.1:4222/" + room + "/",
             "trizelle://127.0.0.1:4222/" + room + "?seat=1",
             "trizelle://127.0.0.1:4222/" + room + "#x",
             "trizelle://127.0.0.1/" + room,                          // no port
             "trizelle://127.0.0.1:/" + room,
             "trizelle://127.0.0.1:0/" + room,
             "trizelle://127.0.0.1:04222/" + room,
             "trizelle://127.0.0.1:65536/" + room,
             "trizelle://127.0.0.1:+42/" + room,
             "trizelle://:4222/" + room,                              // no host
             "trizelle://user@host:4222/" + room,
             "trizelle://bad_host:4222/" + room,
             "trizelle://-host:4222/" + room,
             "trizelle://host..org:4222/" + room,
             "trizelle://[::1:4222/" + room,
             "trizelle://[zz]:4222/" + room,
             "trizelle:// host:4222/" + room,
             "nats://127.0.0.1:4222/" + room,                         // another scheme
             "TRIZELLE://127.0.0.1:4222/" + room,
             "trizelle+ssl://127.0.0.1:4222/" + room,
             "trizelle+tls:/127.0.0.1:4222/" + room,
             "trizelle+tls://127.0.0.1:4222/" + room + "/",
             "trizelle+tls://user@host:4222/" + room,
             std::string("trizelle://127.0.0.1:4222/") + room.substr(0, 10) + std::string(1, '\0') + room.substr(11),
             std::string(),
         })
        EXPECT_FALSE(parseRoomLink(text)) << text;
}

TEST(RoomLinkTest, ServerUrlsNameAHostAndAPortOnly) {
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(parseServerUrl("nats://127.0.0.1:4222"), (ServerAddress{"127.0.0.1", 4222}));
    EXPECT_EQ(parseServerUrl("tls://games.example.org:4443"), (ServerAddress{"games.example.org", 4443, true}));
    EXPECT_EQ(serverUrl({"games.example.org", 4222}), "nats://games.example.org:4222");
    for (const char* text : {"nats://127.0.0.1", "nats://127.0.0.1:4222/", "tls://127.0.0.1", "tls://127.0.0.1:4222/",
                             "tls://a:b@127.0.0.1:4222", "TLS://127.0.0.1:4222", "wss://127.0.0.1:4222",
                             "nats://a:b@127.0.0.1:4222", "127.0.0.1:4222", "nats://127.0.0.1:99999"})
        EXPECT_FALSE(parseServerUrl(text)) << text;
}

TEST(HexTextTest, OnlyLowerCaseDigitsOfTheExactLengthAreRead) {
    std::array<std::uint8_t, 2> bytes{};
    EXPECT_TRUE(fromHex("0aff", bytes));
    EXPECT_EQ(bytes, (std::array<std::uint8_t, 2>{0x0a, 0xff}));
    EXPECT_EQ(toHex(bytes), "0aff");
    // Two bytes take exactly four digits, so three and five both fail. What a refused read leaves
    // in the array is not checked here.
    for (const char* text : {"0aFF", "0af", "0aff0", "0ag0", " aff"}) EXPECT_FALSE(fromHex(text, bytes)) << text;
}

}  // namespace
