// What the command line asks of a room, and the routines a program opens rooms with.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "online/room/online_room.h"
#include "rules/board.h"

// What the command line asks of the room: to host one on a server, or to join one by its link.
struct RoomRequest {
    std::string server;               // --online: where the room is made
    std::string link;                 // --join: the room to join
    std::vector<std::string> seats;   // --seat: the names of the seats this machine plays
    std::chrono::milliseconds bound{60'000};  // how long anything from the room is waited for
    std::string caFile;                       // --ca: a TLS server's authorities, or the system's
};

// Opens the room the request names. A host hands in its game just set up (names, players, the
// template's board); a guest hands in nothing and finds the game in the room. Nothing, with the
// reason in `error`, when the room cannot be opened or joined.
using RoomOpener = std::unique_ptr<OnlineRoom> (*)(const RoomRequest& request, const Board& templateBoard,
                                                     const GameState* hosted, std::string& error);

// What is wrong with a request, said at start-up before any room is opened; empty when nothing is.
using RoomRequestCheck = std::string (*)(const RoomRequest& request);
