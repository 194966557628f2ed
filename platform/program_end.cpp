// The one way the program ends: the status travels up to runProgram as an exception.
#include "platform/machine.h"

namespace platform {

void endProgram(int status) { throw ProgramEnd{status}; }

int runUntilEnd(const std::function<void()>& body) {
    try {
        body();
    } catch (const ProgramEnd& end) {
        return end.status;
    }
    return 0;
}

}  // namespace platform
