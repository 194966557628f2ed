// What the page's mouse, keyboard and touch screen have delivered and the game has not taken yet.
#pragma once

#include <cstdint>
#include <deque>

#include "platform/mouse_queue.h"

namespace web {

struct PageInput {
    platform::MouseQueue mouse;
    // The mouse as the game's last read saw it.
    platform::MouseState state;
    std::deque<std::uint8_t> keys;
    bool breakRequested = false;
    // Set by every event; the poll that sees it knows something new came.
    bool arrived = false;
};

PageInput& pageInput();

// The program's reads, as the page's touch and text entry need them: a program that reads the
// keyboard wants typed text, and one that reads the keyboard but not the mouse wants a key for a tap.
void noteKeyRead();
void noteMouseRead();
// The program goes to sleep until the next input: the page learns what it waits on, from the reads
// of the loop it sleeps in (a dialog reads both; the board the mouse; the victory screen the keys).
void waitsForInput();

// Registers the page's mouse, keyboard, focus and resize handlers.
void listenToPage();
// Removes them once the program has ended, so the finished page leaves the keys to the browser.
void stopListening();

}  // namespace web
