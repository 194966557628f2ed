// The one room of the program's online game, and what opens it: both empty unless asked for.
#include "control/remote_seats.h"

namespace {

std::unique_ptr<RemoteSeats> room;
RoomOpener opener = nullptr;
RoomRequestCheck requestCheck = nullptr;

}  // namespace

RemoteSeats* remoteSeats() { return room.get(); }

void setRemoteSeats(std::unique_ptr<RemoteSeats> seats) {
    if (room) room->leave();
    room = std::move(seats);
}

RoomOpener roomOpener() { return opener; }

void setRoomOpener(RoomOpener roomOpener) { opener = roomOpener; }

RoomRequestCheck roomRequestCheck() { return requestCheck; }

void setRoomRequestCheck(RoomRequestCheck check) { requestCheck = check; }
