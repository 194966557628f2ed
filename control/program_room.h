// The program's online room, what opens it, and what the command line asks of it.
#pragma once

#include <memory>

#include "online/room/room_request.h"

// What this program opens rooms with; none in a program built without online play.
RoomOpener roomOpener();
void setRoomOpener(RoomOpener opener);

// None in a program that checks nothing ahead.
RoomRequestCheck roomRequestCheck();
void setRoomRequestCheck(RoomRequestCheck check);

// The room of this program's online game; null when it plays none, as always without --online or --join.
OnlineRoom* onlineRoom();
void setOnlineRoom(std::unique_ptr<OnlineRoom> seats);
