// The one place where the page's input enters the game: the mouse, the keyboard, focus and size.
#pragma once

namespace web {

// True when any input has arrived since the last call.
bool takeArrivals();

// Registers the page's mouse, keyboard, focus and resize handlers.
void listenToPage();
// Removes them once the program has ended, so the finished page leaves the keys to the browser.
void stopListening();

}  // namespace web
