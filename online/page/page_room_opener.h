// What opens a room on the page (web version only): the page's online script carries it.
#pragma once

#include "online/room/room_request.h"

// A host's room on the page's server, or the room of a page link, joined.
std::unique_ptr<OnlineRoom> openPageRoom(const RoomRequest& request, const Board& templateBoard,
                                         const GameState* hosted, std::string& error);
