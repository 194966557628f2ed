// What the page's mouse, keyboard and touch screen have delivered and the game has not taken yet.
#pragma once

#include "platform/device/device.h"

namespace web {

// True when any input has arrived since the last call.
bool takeArrivals();

// The program's reads, as the page's touch and text entry need them: a program that reads the
// keyboard wants typed text, and one that reads the keyboard but not the mouse wants a key for a tap.
void noteRead(platform::device::Read read);
// The program goes to sleep until the next input: the page learns what it waits on, from the reads
// of the loop it sleeps in (a dialog reads both; the board the mouse; the victory screen the keys).
void waitsForInput();

// Registers the page's mouse, keyboard, focus and resize handlers, and the watcher of the reads.
void listenToPage();
// Removes them once the program has ended, so the finished page leaves the keys to the browser.
void stopListening();

}  // namespace web
