// The handler only raises a flag and writes a byte to a pipe of its own; the game notices the flag
// at its next poll, as it would a key, and a sleep that waits on the pipe ends at once.
#include "platform/sdl/break_signal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace sdl {

namespace {

volatile std::sig_atomic_t interrupted = 0;
int wakeUp[2] = {-1, -1};

extern "C" void onInterrupt(int) {
    const int saved = errno;
    interrupted = 1;
    if (wakeUp[1] >= 0) {
        const char byte = 1;
        // A full pipe already wakes every sleep: a lost byte loses nothing.
        [[maybe_unused]] const ssize_t written = write(wakeUp[1], &byte, 1);
    }
    errno = saved;
}

void drain() {
    char bytes[64];
    while (wakeUp[0] >= 0 && read(wakeUp[0], bytes, sizeof bytes) > 0) {
    }
}

}  // namespace

void installBreakSignal() {
    if (wakeUp[0] < 0 && pipe2(wakeUp, O_NONBLOCK | O_CLOEXEC) != 0) {
        wakeUp[0] = wakeUp[1] = -1;
    }
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(SIGINT, &action, nullptr);
}

// The pipe is emptied before the flag is read, so a raised flag always has its byte in the pipe
// and a sleep never misses an interrupt the game has not taken yet.
bool takeBreakSignal() {
    drain();
    if (interrupted == 0) {
        return false;
    }
    interrupted = 0;
    return true;
}

int breakSignalDescriptor() { return wakeUp[0]; }

}  // namespace sdl
