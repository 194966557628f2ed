// Mouse events in order, moves merged so that a game busy elsewhere keeps the queue short.
#include "platform/mouse_queue.h"

#include <iterator>
#include <limits>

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
        state.buttonsShownSinceMs.reset();
    }
}

bool letsGo(const MouseState& state, const MouseEvent& event) {
    return event.changesButtons && (state.buttons & ~event.buttons) != 0;
}

// How many button changes wait behind the first event, counted up to `enough`.
std::size_t changesBehind(const std::deque<MouseEvent>& events, std::size_t enough) {
    std::size_t count = 0;
    for (auto event = std::next(events.begin()); event != events.end() && count < enough; ++event) {
        count += event->changesButtons ? 1 : 0;
    }
    return count;
}

// When the first queued event may be taken: a release waits until the buttons it lets go of have
// been shown for HoldMs; a state no read has shown yet must be shown before it changes. Clicks
// that come faster than the reads take them are each held in turn only while a few wait: past
// that, the game would fall further behind the hand with every click, and a click made now would
// be answered seconds later. The older ones are then let go at the read after the one that shows
// them, each still seen by a read.
std::optional<double> takeableFrom(const MouseState& state, const std::deque<MouseEvent>& events) {
    const MouseEvent& event = events.front();
    if (!letsGo(state, event)) {
        return std::nullopt;
    }
    if (!state.buttonsShownSinceMs) {
        return std::numeric_limits<double>::infinity();
    }
    if (changesBehind(events, MouseQueue::HeldChangesBehind) >= MouseQueue::HeldChangesBehind) {
        return *state.buttonsShownSinceMs;
    }
    return *state.buttonsShownSinceMs + MouseQueue::HoldMs;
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

MouseReading MouseQueue::applyForRead(MouseState& state, double nowMs) {
    while (!events_.empty()) {
        if (const auto from = takeableFrom(state, events_); from && nowMs < *from) {
            break;
        }
        const MouseEvent event = events_.front();
        events_.pop_front();
        apply(event, state);
        if (event.changesButtons) {
            break;
        }
    }
    if (!state.buttonsShownSinceMs) {
        state.buttonsShownSinceMs = nowMs;
    }
    return {static_cast<std::uint16_t>(state.x), static_cast<std::uint16_t>(state.y), state.buttons};
}

std::optional<double> MouseQueue::waitBeforeNextTake(const MouseState& state, double nowMs) const {
    if (!state.buttonsShownSinceMs) {
        return 0.0;
    }
    if (events_.empty()) {
        return std::nullopt;
    }
    const auto from = takeableFrom(state, events_);
    return from && *from > nowMs ? *from - nowMs : 0.0;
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
