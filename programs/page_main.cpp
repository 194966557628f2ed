// The page's entry point with online play: rooms carried by the page's online script.
#include "control/program.h"
#include "control/program_room.h"
#include "online/page/page_room_opener.h"
#include "online/page/page_script.h"

int main(int argc, char** argv) {
    pagescript::defineLoader();
    setRoomOpener(openPageRoom);
    return runTrizelle(argc, argv, TRIZELLE_PROGRAM);
}
