// The mouse events the desktop or the page has delivered but no mouse read has taken yet.
#pragma once

#include <cstdint>
#include <deque>

#include "platform/machine.h"

namespace platform {

struct MouseState {
    int x = 320;
    int y = 240;
    std::uint16_t buttons = 0;
};

struct MouseEvent {
    bool hasPosition = true;
    int x = 0;
    int y = 0;
    bool changesButtons = false;
    std::uint16_t buttons = 0;  // the whole mask after the change
};

// A press and its release can arrive in the same instant, or between two reads; keeping them
// queued and applying at most one button change per read makes every press visible to some read.
class MouseQueue {
public:
    void push(const MouseEvent& event);
    bool empty() const { return events_.empty(); }

    // What one mouse read sees: moves up to and including the next button change.
    MouseReading applyForRead(MouseState& state);
    // What a pause leaves: the state follows the device, so presses within the pause are lost.
    void applyAll(MouseState& state);
    // After a mouse reset the position is the middle until the pointer reports a new one.
    void forgetPositions();
    // The mask the pointer will have once every queued change is applied.
    std::uint16_t latestButtons(const MouseState& state) const;
    void clear() { events_.clear(); }

private:
    std::deque<MouseEvent> events_;
};

}  // namespace platform
