// Mouse, keyboard and pauses of the scripted machine, each reading costing its virtual time.
#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/headless/machine_state.h"
#include "platform/key_commands.h"
#include "platform/machine.h"
#include "platform/surface.h"

namespace platform {

using headless::state;

void mouseReset() {
    state().mouseX = SurfaceWidth / 2;
    state().mouseY = SurfaceHeight / 2;
    state().cursor.reset();
}

void mouseShow() { state().cursor.show(); }
void mouseHide() { state().cursor.hide(); }

MouseReading mouseRead() {
    headless::beginRequest();
    state().clock += 1;
    headless::applyEventsUntil(state().clock);
    headless::actOnCloseRequest();
    if (const std::optional<MouseReading> command = commandReading()) return *command;
    MouseReading reading;
    reading.x = static_cast<std::uint16_t>(state().mouseX);
    reading.y = static_cast<std::uint16_t>(state().mouseY);
    reading.buttons = static_cast<std::uint16_t>(state().buttons);
    return reading;
}

bool keyWaiting() {
    headless::beginRequest();
    state().clock += 1;
    headless::applyEventsUntil(state().clock);
    headless::actOnCloseRequest();
    return !state().keys.empty() || state().breakRequested;
}

std::uint8_t nextKey() {
    headless::beginRequest();
    headless::applyEventsUntil(state().clock);
    headless::actOnCloseRequest();
    for (;;) {
        if (state().breakRequested) {
            state().keys.clear();
            state().breakRequested = false;
            endProgram(255);
        }
        if (!state().keys.empty()) {
            const std::uint8_t key = state().keys.front();
            state().keys.pop_front();
            return key;
        }
        // Waiting for a key that the script never gives: the script has run out under the program.
        if (!headless::applyNextEvent()) {
            state().clock = std::max(state().clock, headless::loadedScript().endMs + 1);
            endProgram(0);
        }
        headless::applyEventsUntil(state().clock);
        headless::actOnCloseRequest();
    }
}

// The computers' thinking takes no time on the virtual clock.
void letMachineBreathe() {}

void showTitle(std::string_view) {}

bool awaitOutside(std::uint16_t milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    return false;
}

// Presses that begin and end within the pause leave no trace: the events simply follow each other.
void pauseMs(std::uint16_t milliseconds) {
    headless::beginRequest();
    endCommandClick();
    headless::applyEventsUntil(state().clock);
    headless::actOnCloseRequest();
    const std::uint64_t end = state().clock + milliseconds;
    headless::knowEventsUntil(end);
    const headless::Script& script = headless::loadedScript();
    while (state().nextEvent < script.events.size() && script.events[state().nextEvent].time <= end) {
        headless::applyNextEvent();
        headless::actOnCloseRequest();
    }
    state().clock = end;
}

}  // namespace platform
