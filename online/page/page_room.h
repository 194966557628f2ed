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
#include "online/room/room_log.h"

struct PageRoom {
    RoomKeys keys;
    SeatKey key;
    Board templateBoard{};
    // The log read so far, judged by the room's core: read again after a divergence, and what the
    // game sees of it.
    RoomLog log;
    std::string link;  // the page's link to the room, as the others open it
    // Since when the page hears who is here, and who said they were (the highest counter heard of
    // each, and when), for the computer takeover.
    std::chrono::steady_clock::time_point listeningSince = std::chrono::steady_clock::now();
    std::map<PublicKey, std::pair<std::uint64_t, std::chrono::steady_clock::time_point>> heard;
};

// The room the page has open, or null.
PageRoom* pageRoom();
