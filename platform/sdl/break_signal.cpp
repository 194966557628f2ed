// The handler only raises a flag; the game notices it at its next poll, as it would a key.
#include "platform/sdl/break_signal.h"

#include <csignal>

namespace sdl {

namespace {

volatile std::sig_atomic_t interrupted = 0;

extern "C" void onInterrupt(int) { interrupted = 1; }

}  // namespace

void installBreakSignal() {
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(SIGINT, &action, nullptr);
}

bool takeBreakSignal() {
    if (interrupted == 0) {
        return false;
    }
    interrupted = 0;
    return true;
}

}  // namespace sdl
