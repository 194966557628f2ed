// The program's entry point; the backend linked in decides what machine it runs on.
#include <cstdio>

#include "control/command_line.h"
#include "control/game.h"
#include "platform/machine.h"
#ifdef TRIZELLE_ONLINE_PLAY
#include "control/nats/nats_remote_seats.h"
#include "control/remote_seats.h"
#endif

#ifndef TRIZELLE_PROGRAM
#define TRIZELLE_PROGRAM "trizelle"
#endif

int main(int argc, char** argv) {
    // Help and version are answered before the machine is set up: no window, no script read.
    // Written through the C streams: the C++ streams and their locales would weigh on every start of
    // the web page, which waits for the whole program before its first picture.
    if (const auto answer = answerCommandLineText(argc, argv, TRIZELLE_PROGRAM)) {
        std::fputs(answer->out.c_str(), stdout);
        std::fflush(stdout);
        std::fputs(answer->problems.c_str(), stderr);
        std::fflush(stderr);
        return answer->status;
    }
#ifdef TRIZELLE_ONLINE_PLAY
    setRoomOpener(openNatsRoom);
    setRoomRequestCheck(checkNatsRoomRequest);
#endif
    const int status =
        platform::runProgram(argc, argv, [](int count, char** arguments) { trizelleMain(count, arguments); });
#ifdef TRIZELLE_ONLINE_PLAY
    closeNatsRooms();
#endif
    return status;
}
