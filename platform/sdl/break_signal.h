// Ctrl+C in the terminal the game was started from: a break request, like Ctrl+Break in the window.
#pragma once

namespace sdl {

void installBreakSignal();
// True once for every interrupt received since the last call.
bool takeBreakSignal();

}  // namespace sdl
