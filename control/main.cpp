// The program's entry point; the backend linked in decides what machine it runs on.
#include <iostream>

#include "control/command_line.h"
#include "control/game.h"
#include "platform/machine.h"

#ifndef TRIZELLE_PROGRAM
#define TRIZELLE_PROGRAM "trizelle"
#endif

int main(int argc, char** argv) {
    // Help and version are answered before the machine is set up: no window, no script read.
    if (const auto status = answerCommandLine(argc, argv, TRIZELLE_PROGRAM, std::cout, std::cerr)) return *status;
    return platform::runProgram(argc, argv, [](int count, char** arguments) { trizelleMain(count, arguments); });
}
