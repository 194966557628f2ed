// The fake device's side of the seam: deliveries come when its clock reaches them, and a sleep
// moves the clock on to the next delivery or to its limit.
#include "fake_device.h"

#include <algorithm>

#include "platform/machine.h"
#include "platform/surface.h"

namespace fake {

namespace {

// A single instance, because the seam's functions are free functions and have no other way to
// reach the test's device.
Device device;

}  // namespace

Device& freshDevice() {
    // The device is replaced before the core restarts, so whatever the restart reports lands in
    // the new one. The object itself stays the same, so a reference from an earlier call now shows
    // the fresh state.
    device = Device{};
    platform::device::startAfresh();
    return device;
}

void deliverAt(double ms, const platform::MouseEvent& event) {
    // The event is captured by value, as the delivery runs long after this call has returned.
    device.deliveries.emplace(ms, [event](platform::device::Input& input) { input.mouse.push(event); });
}

void deliverKeyAt(double ms, std::uint8_t key) {
    device.deliveries.emplace(ms, [key](platform::device::Input&) { platform::device::queueKey({key}); });
}

void deliverBreakAt(double ms) {
    device.deliveries.emplace(ms, [](platform::device::Input& input) { input.breakRequested = true; });
}

void deliverCloseAt(double ms) {
    device.deliveries.emplace(ms, [](platform::device::Input& input) { input.closeRequested = true; });
}

}  // namespace fake

namespace platform::device {

bool takeEvents() {
    bool any = false;
    auto& deliveries = fake::device.deliveries;
    while (!deliveries.empty() && deliveries.begin()->first <= fake::device.clockMs) {
        // Run before it is erased, since erasing destroys the function.
        deliveries.begin()->second(input());
        deliveries.erase(deliveries.begin());
        any = true;
    }
    return any;
}

void showWhatIsDue() { ++fake::device.timesShown; }

bool awaitEvents(int limitMs) {
    fake::Device& device = fake::device;
    // Noted before the throw below, so the tests also see the final sleep.
    device.sleepLimits.push_back(limitMs);
    const bool nothingComing = device.deliveries.empty();
    if (nothingComing && limitMs == NoLimit) {
        throw fake::SleepsUntilAnEvent{};
    }
    double wakeAt = nothingComing ? device.clockMs + limitMs : device.deliveries.begin()->first;
    if (limitMs != NoLimit) {
        // Whichever comes first ends the sleep: at 10 with a limit of 90, a delivery at 20 wakes
        // it at 20, one at 150 leaves it to end at 100.
        wakeAt = std::min(wakeAt, device.clockMs + limitMs);
    }
    // A delivery that is already overdue must not turn the clock back.
    device.clockMs = std::max(device.clockMs, wakeAt);
    return takeEvents();
}

double nowMs() { return fake::device.clockMs; }

void showCursor(bool shown) { fake::device.cursorShown.push_back(shown); }

void showTitle(std::string_view title) { fake::device.titles.emplace_back(title); }

}  // namespace platform::device

namespace platform {

int openSurface() { return 0; }
void closeSurface() { fake::device.surfaceClosed = true; }
void commitStorage() {}

}  // namespace platform
