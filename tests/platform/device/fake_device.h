// A device for the shared core with a clock of its own: what it delivers, and when, is set by the
// test; every sleep the core asks for and every change of the cursor is written down.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/device/device.h"

namespace fake {

// Thrown by a sleep without a time limit when nothing more will ever be delivered: the program
// would now sleep until a person does something.
struct SleepsUntilAnEvent {};

struct Device {
    double clockMs = 0;
    // What arrives at each time, in order.
    std::multimap<double, std::function<void(platform::device::Input&)>> deliveries;
    std::vector<int> sleepLimits;  // every awaitEvents, with its limit
    std::vector<bool> cursorShown;
    std::vector<std::string> titles;  // every title the window was given
    int timesShown = 0;            // calls of showWhatIsDue
    bool surfaceClosed = false;
};

// A fresh device and a fresh core.
Device& freshDevice();

void deliverAt(double ms, const platform::MouseEvent& event);
void deliverKeyAt(double ms, std::uint8_t key);
void deliverBreakAt(double ms);
void deliverCloseAt(double ms);

}  // namespace fake
