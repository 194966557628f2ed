// The mouse events the desktop or the page has delivered but no mouse read has taken yet.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

#include "platform/machine.h"

namespace platform {

struct MouseState {
    int x = 320;
    int y = 240;
    std::uint16_t buttons = 0;
    // The program's clock at the first read that showed these buttons; nothing until a read has.
    std::optional<double> buttonsShownSinceMs;
};

struct MouseEvent {
    bool hasPosition = true;
    int x = 0;
    int y = 0;
    bool changesButtons = false;
    std::uint16_t buttons = 0;  // the whole mask after the change
};

// A press and its release can arrive in the same instant, or between two reads. Keeping them
// queued and applying at most one button change per read makes every press visible to some read;
// holding each press for HoldMs once a read has shown it lets the read that finds the press and the
// read that asks where it is (the hit test) both see it, however quickly the button was let go.
// Only the last few clicks queued are held so: the game stays at most two clicks behind the hand.
class MouseQueue {
public:
    // Shorter than any pause between a press and the next look for one, so a quick click is still
    // taken once, and shorter than a deliberate hold, so holding changes nothing.
    static constexpr double HoldMs = 50;
    // A release with this many button changes queued behind it (two more whole clicks) is not
    // held: a hand that clicks faster than the reads take the clicks must not make the game lag.
    static constexpr std::size_t HeldChangesBehind = 4;

    void push(const MouseEvent& event);
    bool empty() const { return events_.empty(); }

    // What one mouse read at `nowMs` sees: queued moves up to the next button change, and that
    // change too unless it lets go of a button that reads have shown for less than HoldMs.
    MouseReading applyForRead(MouseState& state, double nowMs);
    // How long a read at `nowMs` must wait before it takes something new: 0 when it would at
    // once, nothing when the queue is empty.
    std::optional<double> waitBeforeNextTake(const MouseState& state, double nowMs) const;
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
