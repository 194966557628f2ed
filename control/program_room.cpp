// The one room of the program's online game, and what opens it: both empty unless asked for.
#include "control/program_room.h"

namespace {

std::unique_ptr<OnlineRoom> room;
RoomOpener opener = nullptr;
RoomRequestCheck requestCheck = nullptr;

}  // namespace

OnlineRoom* onlineRoom() { return room.get(); }

void setOnlineRoom(std::unique_ptr<OnlineRoom> seats) {
    if (room) room->leave();
    room = std::move(seats);
}

RoomOpener roomOpener() { return opener; }

void setRoomOpener(RoomOpener roomOpener) { opener = roomOpener; }

RoomRequestCheck roomRequestCheck() { return requestCheck; }

void setRoomRequestCheck(RoomRequestCheck check) { requestCheck = check; }
