// A small program on the desktop machine that logs what the game would see: every change of the
// mouse reading and every key byte, one line each on standard output.
//   sdl_fixture events   mouse readings and keys ("h"/"s" hide/show the cursor, "p" pauses 4 s)
//   sdl_fixture busy     the same, but the program stays away 300 ms after each reading
//   sdl_fixture keys     waits in key reads only
#include <unistd.h>

#include <cstdio>
#include <string_view>

#include "fixture_picture.h"
#include "platform/device/device.h"
#include "platform/machine.h"
#include "platform/surface.h"

namespace {

void say(const char* format, int a = 0, int b = 0, int c = 0) {
    std::printf(format, a, b, c);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void drawPicture() {
    for (int y = 0; y < platform::SurfaceHeight; ++y) {
        for (int x = 0; x < platform::SurfaceWidth; ++x) {
            platform::setDrawColour(fixture::pictureColour(x, y));
            platform::drawLine(x, y, x, y);
        }
    }
}

void logKeys() {
    for (;;) {
        say("key %d", platform::nextKey());
    }
}

void logEvents(bool busy) {
    platform::MouseReading last{0xFFFF, 0xFFFF, 0xFFFF};
    for (;;) {
        if (platform::keyWaiting()) {
            const int key = platform::nextKey();
            say("key %d", key);
            if (key == 'h') {
                platform::mouseHide();
                say("level %d", platform::device::cursorLevel());
            } else if (key == 's') {
                platform::mouseShow();
                say("level %d", platform::device::cursorLevel());
            } else if (key == 'p') {
                say("pausing");
                platform::pauseMs(4000);
                say("paused");
            }
        }
        const platform::MouseReading reading = platform::mouseRead();
        if (reading.x != last.x || reading.y != last.y || reading.buttons != last.buttons) {
            say("mouse %d %d %d", reading.x, reading.y, reading.buttons);
            last = reading;
        }
        if (busy) {
            usleep(300'000);
        }
    }
}

void body(int argc, char** argv) {
    const std::string_view mode = argc > 1 ? argv[1] : "events";
    if (platform::openSurface() != 0) {
        say("no surface");
        platform::endProgram(1);
    }
    drawPicture();
    platform::mouseReset();
    platform::mouseShow();
    say("ready");
    if (mode == "keys") {
        logKeys();
    }
    logEvents(mode == "busy");
}

}  // namespace

int main(int argc, char** argv) { return platform::runProgram(argc, argv, body); }
