// A room's opening, whatever carries it: the host's start event, a guest's wait for the game and
// its catch-up with the others, then the claim of each seat this machine plays.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "online/room/room_core.h"

struct RoomOpening {
    // The host's game just set up; null for a guest, who finds the game in the room.
    const GameState* hosted = nullptr;
    Board templateBoard{};
    // The seats this machine plays, by their names in code page 437.
    std::vector<std::string> seatNames;
    // A name that no seat has may name a seat by its number ("3"), as the page's seats are picked.
    bool seatsByNumber = false;
    // This machine comes back with the key it kept: a computer of its own that another machine
    // plays on now is watched, not claimed.
    bool returning = false;
    // Why the kept key is not that of a seat held by another, for the player; empty when unknown.
    std::string keyTrouble;
};

// Opens the room through `carrier`; false with the reason in `error`.
bool openRoom(RoomCore& core, RoomCarrier& carrier, const RoomOpening& opening,
              std::chrono::steady_clock::time_point deadline, std::string& error);
