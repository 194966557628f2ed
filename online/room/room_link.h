// Rooms and the links that name them: trizelle://HOST:PORT/ROOM, where ROOM is the room's secret
// (trizelle+tls://HOST:PORT/ROOM for a server reached over TLS).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// 128 random bits: whoever holds them can read the room and claim its free seats.
using RoomSecret = std::array<std::uint8_t, 16>;

RoomSecret newRoomSecret();

struct ServerAddress {
    std::string host;  // a DNS name, dotted IPv4, or [IPv6] with its brackets
    std::uint16_t port = 0;
    bool tls = false;  // reached over TLS, its certificate checked

    friend bool operator==(const ServerAddress&, const ServerAddress&) = default;
};

struct RoomLink {
    ServerAddress server;
    RoomSecret room{};

    friend bool operator==(const RoomLink&, const RoomLink&) = default;
};

std::string formatRoomLink(const RoomLink& link);
// Exactly trizelle://HOST:PORT/ROOM (or trizelle+tls://) with ROOM in 32 lower-case hexadecimal
// digits; nothing before, after or between (no user, path, query or fragment), a port from 1 to
// 65535 without leading zeros.
std::optional<RoomLink> parseRoomLink(std::string_view text);

// The address a game is hosted on, as given on the command line: nats://HOST:PORT, or
// tls://HOST:PORT for a server reached over TLS.
std::optional<ServerAddress> parseServerUrl(std::string_view text);
std::string serverUrl(const ServerAddress& server);
