// The desktop's events turned into what the game polls for: mouse events, key bytes, requests.
#pragma once

#include <cstdint>
#include <deque>

#include "platform/mouse_queue.h"

namespace sdl {

struct DesktopInput {
    platform::MouseQueue mouse;
    std::deque<std::uint8_t> keys;
    std::uint16_t deviceButtons = 0;
    bool closeRequested = false;
    bool breakRequested = false;
    // The window was uncovered, resized or switched to or from full screen.
    bool needsPresent = false;
};

// Takes every event waiting; true when there was at least one.
bool pumpDesktopEvents(DesktopInput& input);
// Sleeps until an event arrives or the time is up, then takes every event waiting.
bool waitDesktopEvent(DesktopInput& input, int timeoutMs);

}  // namespace sdl
