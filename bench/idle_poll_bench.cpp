// How much processor time the desktop machine takes while the game waits for input, in the loops
// the game waits in, on a private Xvfb: percent of one core over 10 seconds, from /proc.
// Also how fast a loop that draws between key tests (the victory lines) still runs.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/figures.h"
#include "platform/machine.h"
#include "platform/surface.h"
#include "tests/support/x_server.h"

namespace {

// Measures waiting loops from outside: main starts each in a forked program on its own X server,
// lets it settle, then reads the processor time of program and server before and after a pause.
// The waiting loops run until killed, one at a time. The drawing loop comes last, counts its own
// passes and ends by itself.
constexpr double WarmUpSeconds = 2.0;
constexpr double MeasuredSeconds = 10.0;
constexpr double AnimationSeconds = 5.0;

void openWithPicture() {
    if (platform::openSurface() != 0) {
        std::printf("no display\n");
        platform::endProgram(1);
    }
    platform::setDrawColour(14);
    platform::drawText(100, 100, "Trizelle");
    platform::mouseReset();
    platform::mouseShow();
}

// Does not return; main kills the process. A name that matches no test falls through to the key
// read, which is how "key read" is reached.
void waitingLoop(const std::string& loop) {
    openWithPicture();
    for (;;) {
        if (loop == "mouse reads") {
            platform::mouseRead();
        } else if (loop == "key tests") {
            platform::keyWaiting();
        } else if (loop == "key tests and mouse reads") {
            if (!platform::keyWaiting()) {
                platform::mouseRead();
            }
        } else {
            platform::nextKey();
        }
    }
}

void animation() {
    openWithPicture();
    long passes = 0;
    const double start = bench::now();
    while (bench::now() - start < AnimationSeconds) {
        // The answer is ignored: the call is here for the time it takes in each pass.
        platform::keyWaiting();
        platform::setDrawColour(platform::randomBelow(16));
        platform::drawLine(platform::randomBelow(650), platform::randomBelow(470), platform::randomBelow(639),
                           platform::randomBelow(479));
        ++passes;
    }
    std::printf("%-28s %10.0f passes a second (a line drawn and a key test each)\n", "drawing between key tests",
                passes / AnimationSeconds);
    // The child leaves through _Exit, which does not flush stdio, so the line has to go out here.
    std::fflush(stdout);
}

pid_t startProgram(const std::string& display, void (*body)(const std::string&), const std::string& argument) {
    const pid_t child = fork();
    if (child == 0) {
        // Set after the fork, so the parent's own environment keeps its display.
        setenv("DISPLAY", display.c_str(), 1);
        char name[] = "idle_poll_bench";
        char* argv[] = {name, nullptr};
        const int status = platform::runProgram(1, argv, [&](int, char**) { body(argument); });
        // Skips the exit handlers and the output buffers the child inherited from its parent.
        std::_Exit(status);
    }
    return child;
}

void sleepFor(double seconds) { usleep(static_cast<useconds_t>(seconds * 1e6)); }

}  // namespace

int main() {
    xtest::XServer display(1600, 1200);
    std::printf("Idle processor use while waiting for input (window at 2x; %.0f s warm-up, %.0f s measured)\n",
                WarmUpSeconds, MeasuredSeconds);
    std::fflush(stdout);  // before the programs are forked, which would print it again
    for (const std::string loop : {"mouse reads", "key tests", "key tests and mouse reads", "key read"}) {
        const pid_t child = startProgram(display.display(), waitingLoop, loop);
        // Keeps opening the window and drawing the first picture out of the figures.
        sleepFor(WarmUpSeconds);
        const double ownBefore = bench::processorSeconds(child);
        const double serverBefore = bench::processorSeconds(display.serverPid());
        const double start = bench::now();
        sleepFor(MeasuredSeconds);
        // Divides by the time really passed, since a sleep can overrun. Half a second of processor
        // time in 10 s gives 5%.
        const double elapsed = bench::now() - start;
        const double own = 100 * (bench::processorSeconds(child) - ownBefore) / elapsed;
        const double server = 100 * (bench::processorSeconds(display.serverPid()) - serverBefore) / elapsed;
        std::printf("%-28s program %5.2f%%  X server %5.2f%% of one core\n", loop.c_str(), own, server);
        std::fflush(stdout);
        kill(child, SIGKILL);
        // Reaps the killed program before the next one starts, so that two do not share the
        // server.
        waitpid(child, nullptr, 0);
    }
    const pid_t child = startProgram(display.display(), [](const std::string&) { animation(); }, "");
    // No signal is needed, as the animation stops after AnimationSeconds.
    waitpid(child, nullptr, 0);
    return 0;
}
