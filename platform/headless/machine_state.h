// The scripted machine's state during a run and the timeline that feeds it.
#pragma once

#include <cstdint>
#include <deque>

#include "platform/cursor_level.h"
#include "platform/headless/script.h"

namespace headless {

struct MachineState {
    std::uint64_t clock = 0;
    std::size_t nextEvent = 0;
    int mouseX = 320;
    int mouseY = 240;
    int buttons = 0;
    platform::CursorLevel cursor;
    std::deque<std::uint8_t> keys;
    bool breakRequested = false;
    bool closeRequested = false;
    bool surfaceOpen = false;
    bool holePressHeld = false;
};

MachineState& state();
const Script& loadedScript();

// Every input request starts here: one that comes when the clock has passed the end of the
// script ends the run with status 0.
void beginRequest();
// Makes sure the script holds every event whose time is at most `time`, asking a growing script
// for more lines while it ends at or before then.
void knowEventsUntil(std::uint64_t time);
// Asks a growing script for more lines; false when it grows no more.
bool growScript();
// Applies, in script order, every event not yet applied whose time is at most `time`.
void applyEventsUntil(std::uint64_t time);
// Applies the next event; false when there is none left.
bool applyNextEvent();
// A close request that has arrived closes the surface and ends the program with status 1.
void actOnCloseRequest();
// Writes the pictures of the shots that never came due, with the picture as it is now, so that a
// script ending with a shot after the command that ends the program still gets its picture (and
// its side list lines).
void writeRemainingShots();

}  // namespace headless
