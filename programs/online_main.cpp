// The desktop's and the headless program's entry point with online play: rooms over NATS.
#include "control/program.h"
#include "control/program_room.h"
#include "online/desktop/nats_room.h"

int main(int argc, char** argv) {
    setRoomOpener(openNatsRoom);
    setRoomRequestCheck(checkNatsRoomRequest);
    const int status = runTrizelle(argc, argv, TRIZELLE_PROGRAM);
    // The room is left before the NATS client's threads are let finish.
    setOnlineRoom(nullptr);
    closeNatsRooms();
    return status;
}
