// Ctrl+C in the terminal the game was started from: a break request, like Ctrl+Break in the window.
#pragma once

namespace sdl {

void installBreakSignal();
// True once for every interrupt received since the last call.
bool takeBreakSignal();
// Readable while an interrupt waits to be taken, so that a sleep on it ends at once; -1 if none.
int breakSignalDescriptor();

}  // namespace sdl
