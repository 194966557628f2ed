// The room of an online game carried over NATS JetStream, as the desktop and its twin open it.
#pragma once

#include "online/room/room_request.h"

// Opens the room a command line asks for, over the NATS client.
std::unique_ptr<OnlineRoom> openNatsRoom(const RoomRequest& request, const Board& templateBoard,
                                         const GameState* hosted, std::string& error);
// What is wrong with the request before any room is opened (a malformed address or link, an
// authorities' file that cannot be read), in the player's words; empty when nothing is.
std::string checkNatsRoomRequest(const RoomRequest& request);
// The program is ending: the NATS client's threads are let finish, so that nothing of theirs is
// still running as the program's last cleanup goes on. The room is left before.
void closeNatsRooms();
