// What the page's mouse and keyboard have delivered and the game has not taken yet.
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

// Registers the page's mouse, keyboard, focus and resize handlers.
void listenToPage();
// Removes them once the program has ended, so the finished page leaves the keys to the browser.
void stopListening();

}  // namespace web
