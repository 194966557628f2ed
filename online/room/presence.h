// Presence: each client says now and then, unstored and signed, that it is here and how far it has read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "online/room/seat_key.h"

struct Presence {
    PublicKey key{};
    std::uint64_t lastSeq = 0;
    // Grows with every message of one client, so that an old message repeated by someone else
    // cannot make a client that left look present.
    std::uint64_t counter = 0;
};

// "trz1 here <key> <lastSeq> <counter> <signature>", signed like an event.
std::string encodePresence(const Presence& presence, std::string_view roomName, const SeatKey& key);
// Only a text signed by the key it names is read.
std::optional<Presence> decodePresence(std::string_view text, std::string_view roomName);
