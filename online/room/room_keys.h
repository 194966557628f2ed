// What a room's secret gives its members: the room's name on the server and the key of its messages.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "online/room/room_link.h"

// The one stream that holds every room's log, and the subjects of one room.
constexpr const char* RoomStreamName = "TRIZELLE";
// The most messages the server keeps of one room: far beyond any real game; a room that holds as
// many takes no more, and every machine of the room can tell from what it read.
constexpr long long RoomMessageLimit = 20000;
constexpr const char* RoomLogSubjects = "trz.v1.room.*.log";
// Where the stream sends each stored event again (with its sequence and the room's previous one).
constexpr const char* RoomFeedSubjects = "trz.v1.feed.{{wildcard(1)}}";

// The server sees only the room's name, a one-way digest of its door, itself a one-way digest of
// the secret: anyone on the server may watch names go by, but only the link's holders read or
// write the room. The door is shown to the server side's room service only (players may not
// listen to its subjects), which writes to a room's log and presence for whoever shows it.
struct RoomKeys {
    std::string name;                        // 32 lower-case hexadecimal digits
    std::string door;                        // 64 lower-case hexadecimal digits
    std::array<std::uint8_t, 32> boxKey{};   // seals every message of the room

    std::string logSubject() const { return "trz.v1.room." + name + ".log"; }
    std::string presenceSubject() const { return "trz.v1.room." + name + ".presence"; }
    std::string feedSubject() const { return "trz.v1.feed." + name; }
    // Where the members ask the room service to write an event, and to say they are present.
    std::string writeSubject() const { return "trz.v1.write." + name; }
    std::string hereSubject() const { return "trz.v1.here." + name; }
};

RoomKeys deriveRoomKeys(const RoomSecret& secret);
// The name of the room a door opens: what the room service checks a door against.
std::string roomNameOfDoor(std::span<const std::uint8_t> door);

// A fresh random nonce followed by the text sealed (encrypted and authenticated) with the room's key.
std::string sealMessage(const RoomKeys& keys, std::string_view text);
// The text again; nothing when the payload was not sealed with this room's key or was altered.
std::optional<std::string> openMessage(const RoomKeys& keys, std::string_view payload);

// libsodium's start-up, once for the whole program; throws when it cannot start.
void startSodium();
