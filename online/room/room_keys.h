// What a room's secret gives its members: the room's name on the server and the key of its messages.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "online/room/room_link.h"

// The one stream that holds every room's log, and the subjects of one room.
constexpr const char* RoomStreamName = "TRIZELLE";
// The most messages the server keeps of one room: far beyond any real game; a room that holds as
// many takes no more, and every machine of the room can tell from what it read.
constexpr long long RoomMessageLimit = 20000;
constexpr const char* RoomLogSubjects = "trz.v1.room.*.log";

// The server sees only the room's name, a one-way digest of its secret, never the secret itself:
// anyone on the server may watch subjects go by, but only the link's holders read or write the room.
struct RoomKeys {
    std::string name;                        // 32 lower-case hexadecimal digits
    std::array<std::uint8_t, 32> boxKey{};   // seals every message of the room

    std::string logSubject() const { return "trz.v1.room." + name + ".log"; }
    std::string presenceSubject() const { return "trz.v1.room." + name + ".presence"; }
};

RoomKeys deriveRoomKeys(const RoomSecret& secret);

// A fresh random nonce followed by the text sealed (encrypted and authenticated) with the room's key.
std::string sealMessage(const RoomKeys& keys, std::string_view text);
// The text again; nothing when the payload was not sealed with this room's key or was altered.
std::optional<std::string> openMessage(const RoomKeys& keys, std::string_view payload);

// libsodium's start-up, once for the whole program; throws when it cannot start.
void startSodium();
