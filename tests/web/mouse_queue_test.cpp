// Every press the page delivers is seen by some mouse read, in order, even when several came at once.
#include "platform/web/mouse_queue.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using web::MouseEvent;
using web::MouseQueue;
using web::MouseState;

// Drives a MouseQueue with hand-made events and checks what a MouseState holds after each read.
// Events are pushed in the order the page would send them, then applied to a state that is carried
// from one read to the next. A single read takes in the moves up to and including the next button
// change and stops there, which is how a quick press and release stay two separate readings.
// Draining the queue at once, dropping its positions and flooding it are checked against the same
// rule. Every test starts with its own queue and state.
MouseEvent moveTo(int x, int y) {
    MouseEvent event;
    event.x = x;
    event.y = y;
    return event;
}

// The buttons are the whole set held after the event, not the one that changed: 1 then 3 means a
// second button went down while the first was held. The flag has to be set here, since moveTo
// leaves it at its default and a change to 0 could not be told from a move by its buttons alone.
MouseEvent buttonsAt(int x, int y, std::uint16_t buttons) {
    MouseEvent event = moveTo(x, y);
    event.changesButtons = true;
    event.buttons = buttons;
    return event;
}

// Braced lists fill the fields in this order, so x, y and buttons must not be swapped. The
// defaulted comparison lets whole vectors of readings be compared in one EXPECT_EQ.
struct Reading {
    int x;
    int y;
    int buttons;
    bool operator==(const Reading&) const = default;
};

// Copies the state after each read, because the next read overwrites it. The same state is passed
// on throughout, so buttons set by one read still show in a later one that only moves.
std::vector<Reading> readTimes(MouseQueue& queue, MouseState& state, int times) {
    std::vector<Reading> readings;
    for (int i = 0; i < times; ++i) {
        queue.applyForRead(state);
        readings.push_back({state.x, state.y, state.buttons});
    }
    return readings;
}

TEST(MouseQueue, APressAndItsReleaseBetweenTwoReadsAreSeenOneReadEach) {
    MouseQueue queue;
    MouseState state;
    queue.push(moveTo(10, 10));
    queue.push(buttonsAt(12, 11, 1));
    queue.push(buttonsAt(12, 11, 0));
    queue.push(moveTo(40, 50));
    // Four events give three readings: the move to (10, 10) is absorbed by the press at (12, 11),
    // the release takes a read of its own, and the last move keeps the released buttons, 0.
    EXPECT_EQ(readTimes(queue, state, 3),
              (std::vector<Reading>{{12, 11, 1}, {12, 11, 0}, {40, 50, 0}}));
    EXPECT_TRUE(queue.empty());
}

TEST(MouseQueue, BothButtonsPressedInTurnGiveThreeThenRelease) {
    MouseQueue queue;
    MouseState state;
    queue.push(buttonsAt(5, 5, 1));
    queue.push(buttonsAt(5, 5, 3));
    queue.push(buttonsAt(5, 5, 2));
    queue.push(buttonsAt(5, 5, 0));
    // Each value is a full set: 1 is the first button, 3 both, 2 the second alone once the first
    // is lifted, 0 none. Merging any two of these would lose a step.
    EXPECT_EQ(readTimes(queue, state, 4), (std::vector<Reading>{{5, 5, 1}, {5, 5, 3}, {5, 5, 2}, {5, 5, 0}}));
}

TEST(MouseQueue, MovesBetweenChangesAreMergedIntoTheLatest) {
    MouseQueue queue;
    MouseState state;
    for (int x = 0; x < 100; ++x) {
        queue.push(moveTo(x, 2 * x));
    }
    // One read is enough for all hundred moves, as no button change stands between them; the last
    // has x = 99 and y = 2 * 99 = 198.
    queue.applyForRead(state);
    EXPECT_EQ(state.x, 99);
    EXPECT_EQ(state.y, 198);
    EXPECT_TRUE(queue.empty());
}

TEST(MouseQueue, LatestButtonsAreThoseOfTheLastQueuedChange) {
    MouseQueue queue;
    MouseState state;
    state.buttons = 2;
    // With nothing queued the answer comes from the state passed in, hence 2.
    EXPECT_EQ(queue.latestButtons(state), 2);
    queue.push(buttonsAt(1, 1, 3));
    queue.push(moveTo(3, 3));
    // The move queued after the change carries no buttons of its own, so it must not hide the 3.
    // The state itself still holds 2, since nothing has been applied.
    EXPECT_EQ(queue.latestButtons(state), 3);
    queue.push(buttonsAt(1, 1, 0));
    EXPECT_EQ(queue.latestButtons(state), 0);
}

TEST(MouseQueue, APauseLeavesTheDeviceStateAndLosesThePressesWithinIt) {
    MouseQueue queue;
    MouseState state;
    queue.push(buttonsAt(100, 100, 1));
    queue.push(buttonsAt(100, 100, 0));
    queue.push(moveTo(200, 150));
    // Unlike applyForRead, this goes past button changes to the end of the queue: the press to 1
    // is undone by the release to 0, and the last move sets (200, 150).
    queue.applyAll(state);
    EXPECT_EQ((Reading{state.x, state.y, state.buttons}), (Reading{200, 150, 0}));
    EXPECT_TRUE(queue.empty());
}

TEST(MouseQueue, AfterAResetQueuedPositionsAreForgottenButButtonChangesKept) {
    MouseQueue queue;
    MouseState state;
    queue.push(moveTo(600, 400));
    queue.push(buttonsAt(600, 400, 1));
    // The press was queued at (600, 400). Without this call the read below would put that position
    // over the (320, 240) set in between, whereas the press itself must still arrive as 1.
    queue.forgetPositions();
    state.x = 320;
    state.y = 240;
    queue.applyForRead(state);
    EXPECT_EQ((Reading{state.x, state.y, state.buttons}), (Reading{320, 240, 1}));
}

TEST(MouseQueue, AFloodOfClicksKeepsTheNewestChanges) {
    MouseQueue queue;
    MouseState state;
    for (int i = 0; i < 10000; ++i) {
        // Odd turns press and even ones release, so every event is a real change and none can be
        // merged as a move. The last turn, 9999, leaves buttons 1 and x = 9999 % 640 = 399.
        queue.push(buttonsAt(i % 640, 0, static_cast<std::uint16_t>(i % 2)));
    }
    queue.applyForRead(state);
    // The oldest changes went first; what remains ends with the very last one.
    EXPECT_EQ(queue.latestButtons(state), 1);
    // The single read above stops at one change, so the rest must be drained before the final
    // position can be checked.
    queue.applyAll(state);
    EXPECT_EQ(state.x, 9999 % 640);
    EXPECT_EQ(state.buttons, 1);
}

}  // namespace
