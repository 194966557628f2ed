// The remote seats of an online game carried by a NATS JetStream room (the desktop and its twin).
#pragma once

#include "control/remote_seats.h"

// Opens the room a command line asks for, over the NATS client.
std::unique_ptr<RemoteSeats> openNatsRoom(const RoomRequest& request, const Board& templateBoard,
                                          const GameState* hosted, std::string& error);
// What is wrong with the request before any room is opened (a malformed address or link, an
// authorities' file that cannot be read), in the player's words; empty when nothing is.
std::string checkNatsRoomRequest(const RoomRequest& request);
// The program is ending: the room is left, and the NATS client's threads are let finish, so that
// nothing of theirs is still running as the program's last cleanup goes on.
void closeNatsRooms();
