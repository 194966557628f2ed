// The page's room (web build only): the log that the page's online script reads, judged by the
// game's rules, and what the game has seen happen in it.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "online/room/room_request.h"
#include "online/room/room_keys.h"
#include "online/room/room_state.h"

struct PageRoom {
    RoomKeys keys;
    SeatKey key;
    Board templateBoard{};
    RoomState state;
    std::string link;  // the page's link to the room, as the others open it
    // A move met out of step once makes this page read the log again; met again, it is refused.
    std::uint64_t divergedAt = 0;
    // Each event text of the log read so far, with its place and whether the rules applied it.
    std::map<std::string, std::pair<std::uint64_t, bool>> texts;
    std::vector<RoomHappening> happenings;
    std::set<std::uint64_t> agreedTakeBacks;
    // Since when the page hears who is here, and who said they were (the highest counter heard of
    // each, and when), for the computer takeover.
    std::chrono::steady_clock::time_point listeningSince = std::chrono::steady_clock::now();
    std::map<PublicKey, std::pair<std::uint64_t, std::chrono::steady_clock::time_point>> heard;
    // How many messages of the log were read, readable or not: the server keeps RoomMessageLimit.
    long long messages = 0;
};

// The room the page has open, or null.
PageRoom* pageRoom();
