// Mouse events in order, moves merged so that a game busy elsewhere keeps the queue short.
#include "platform/mouse_queue.h"

namespace platform {

namespace {

// A game that never reads the mouse while the player clicks away cannot grow the queue without end.
constexpr std::size_t MaxQueued = 4096;

void apply(const MouseEvent& event, MouseState& state) {
    if (event.hasPosition) {
        state.x = event.x;
        state.y = event.y;
    }
    if (event.changesButtons) {
        state.buttons = event.buttons;
    }
}

}  // namespace

void MouseQueue::push(const MouseEvent& event) {
    if (!event.changesButtons && !events_.empty() && !events_.back().changesButtons) {
        events_.back() = event;
        return;
    }
    if (events_.size() >= MaxQueued) {
        events_.pop_front();
    }
    events_.push_back(event);
}

MouseReading MouseQueue::applyForRead(MouseState& state) {
    while (!events_.empty()) {
        const MouseEvent event = events_.front();
        events_.pop_front();
        apply(event, state);
        if (event.changesButtons) {
            break;
        }
    }
    return {static_cast<std::uint16_t>(state.x), static_cast<std::uint16_t>(state.y), state.buttons};
}

void MouseQueue::applyAll(MouseState& state) {
    for (const MouseEvent& event : events_) {
        apply(event, state);
    }
    events_.clear();
}

void MouseQueue::forgetPositions() {
    std::deque<MouseEvent> kept;
    for (MouseEvent event : events_) {
        if (event.changesButtons) {
            event.hasPosition = false;
            kept.push_back(event);
        }
    }
    events_.swap(kept);
}

std::uint16_t MouseQueue::latestButtons(const MouseState& state) const {
    for (auto event = events_.rbegin(); event != events_.rend(); ++event) {
        if (event->changesButtons) {
            return event->buttons;
        }
    }
    return state.buttons;
}

}  // namespace platform
