// The one way the program ends: the status travels up to runProgram as an exception.
#include "platform/machine.h"

namespace platform {

void endProgram(int status) { throw ProgramEnd{status}; }

}  // namespace platform
