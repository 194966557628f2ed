// The desktop's events turned into what the game polls for: mouse events, key bytes, requests.
#pragma once

#include <cstdint>

#include "platform/device/device.h"

namespace sdl {

// What the desktop's events leave besides the game's input.
struct DesktopEvents {
    std::uint16_t deviceButtons = 0;
    // The window was uncovered, resized or switched to or from full screen.
    bool needsPresent = false;
};

// Takes every event waiting, and an interrupt from the terminal; true when there was any.
bool pumpDesktopEvents(DesktopEvents& events, platform::device::Input& input);
// Sleeps until an event or an interrupt arrives or the time is up (NoLimit: no time limit), then
// takes every event waiting; true when there was any.
bool waitDesktopEvent(DesktopEvents& events, platform::device::Input& input, int timeoutMs);

}  // namespace sdl
