// The program's entry point; the backend linked in decides what machine it runs on.
#include "control/game.h"
#include "platform/machine.h"

int main(int argc, char** argv) {
    return platform::runProgram(argc, argv, [](int count, char** arguments) { trizelleMain(count, arguments); });
}
