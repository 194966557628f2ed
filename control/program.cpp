// The program's run, whatever carries its rooms: help and version first, then the machine and the game.
#include "control/program.h"

#include <cstdio>

#include "control/command_line.h"
#include "control/game.h"
#include "platform/machine.h"

int runTrizelle(int argc, char** argv, const char* program) {
    // Help and version are answered before the machine is set up: no window, no script read.
    // Written through the C streams: the C++ streams and their locales would weigh on every start of
    // the web page, which waits for the whole program before its first picture.
    if (const auto answer = answerCommandLineText(argc, argv, program)) {
        std::fputs(answer->out.c_str(), stdout);
        std::fflush(stdout);
        std::fputs(answer->problems.c_str(), stderr);
        std::fflush(stderr);
        return answer->status;
    }
    return platform::runProgram(argc, argv, [](int count, char** arguments) { trizelleMain(count, arguments); });
}
