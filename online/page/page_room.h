// The page's room (web build only): the log that the page's online script reads, judged by the
// game's rules, and what the game has seen happen in it.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "online/room/room_core.h"

struct PageRoom {
    // The room's core: the log read so far (read again after a divergence), the presence heard and
    // the takeover's rule, as every machine of the room has them.
    std::shared_ptr<RoomCore> core;
    Board templateBoard{};
    std::string link;  // the page's link to the room, as the others open it
    // Since when the page hears who is here, for the computer takeover.
    std::chrono::steady_clock::time_point listeningSince = std::chrono::steady_clock::now();
};

// The room the page has open, or null.
PageRoom* pageRoom();
