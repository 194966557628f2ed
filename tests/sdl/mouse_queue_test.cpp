// Every press is seen by some mouse read, in order; pauses follow the device and lose what they span.
#include "platform/sdl/mouse_queue.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The false flag says that the event carries no button change, so its mask of 0 does not release a
// button that is held. A press at (5, 5) followed by a move to (9, 9) therefore reads as (9, 9,
// 1).
sdl::MouseEvent move(int x, int y) { return {true, x, y, false, 0}; }
sdl::MouseEvent buttons(int x, int y, std::uint16_t mask) { return {true, x, y, true, mask}; }

struct Reading {
    int x, y, buttons;
    bool operator==(const Reading&) const = default;
};

// Lets a failed comparison print the readings as numbers instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Reading& r) {
    return out << "(" << r.x << "," << r.y << "," << r.buttons << ")";
}

struct ReadCase {
    const char* name;
    std::vector<sdl::MouseEvent> events;
    std::vector<Reading> readings;  // the reads that follow, one after the other
};

class MouseReads : public testing::TestWithParam<ReadCase> {};

TEST_P(MouseReads, SeeOneButtonChangeEach) {
    sdl::MouseQueue queue;
    for (const sdl::MouseEvent& event : GetParam().events) {
        queue.push(event);
    }
    // One state is carried through all the reads, starting in the middle of the picture with no
    // button down. A read that finds the queue empty leaves it as it was.
    sdl::MouseState state;
    std::vector<Reading> seen;
    for (std::size_t i = 0; i < GetParam().readings.size(); ++i) {
        queue.applyForRead(state);
        seen.push_back({state.x, state.y, state.buttons});
    }
    EXPECT_EQ(seen, GetParam().readings);
}

// A read takes the moves up to and including the next button change, then stops. For
// TapInOneInstant the first read takes the move and the press, giving (10, 20, 1), the second
// takes the release, and the third finds nothing new.
INSTANTIATE_TEST_SUITE_P(
    Events, MouseReads,
    testing::Values(
        ReadCase{"Nothing", {}, {{320, 240, 0}, {320, 240, 0}}},
        ReadCase{"MovesOnly", {move(1, 2), move(3, 4), move(5, 6)}, {{5, 6, 0}, {5, 6, 0}}},
        ReadCase{"TapInOneInstant", {move(10, 20), buttons(10, 20, 1), buttons(10, 20, 0)},
                 {{10, 20, 1}, {10, 20, 0}, {10, 20, 0}}},
        ReadCase{"TwoTaps",
                 {buttons(1, 1, 1), buttons(1, 1, 0), buttons(2, 2, 2), buttons(2, 2, 0)},
                 {{1, 1, 1}, {1, 1, 0}, {2, 2, 2}, {2, 2, 0}}},
        ReadCase{"MoveAfterPressWaitsForTheNextRead", {buttons(5, 5, 1), move(9, 9)}, {{5, 5, 1}, {9, 9, 1}}},
        ReadCase{"BothButtons", {buttons(7, 7, 1), buttons(7, 7, 3), buttons(7, 7, 2)},
                 {{7, 7, 1}, {7, 7, 3}, {7, 7, 2}}}),
    [](const testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

TEST(MouseQueue, APauseFollowsTheDeviceAndLosesThePressesItSpans) {
    sdl::MouseQueue queue;
    queue.push(buttons(10, 20, 1));
    queue.push(buttons(10, 20, 0));
    queue.push(move(30, 40));
    sdl::MouseState state;
    // Unlike a read, this takes the whole queue at once. The press and its release cancel out, and
    // what remains is the last position with mask 0.
    queue.applyAll(state);
    EXPECT_TRUE(queue.empty());
    EXPECT_EQ((Reading{state.x, state.y, state.buttons}), (Reading{30, 40, 0}));
}

TEST(MouseQueue, APauseKeepsAButtonStillHeld) {
    sdl::MouseQueue queue;
    queue.push(buttons(10, 20, 2));
    sdl::MouseState state;
    // The press has no release behind it, so the mask 2 survives the pause.
    queue.applyAll(state);
    EXPECT_EQ(state.buttons, 2);
}

TEST(MouseQueue, AResetForgetsQueuedPositionsButKeepsButtonChanges) {
    sdl::MouseQueue queue;
    queue.push(move(1, 2));
    queue.push(buttons(3, 4, 1));
    // The press loses its position (3, 4) but keeps its mask, so the next read gives the middle
    // with button 1. Moves pushed afterwards count as usual.
    queue.forgetPositions();
    sdl::MouseState state;
    queue.applyForRead(state);
    EXPECT_EQ((Reading{state.x, state.y, state.buttons}), (Reading{320, 240, 1}));
    queue.push(move(50, 60));
    queue.applyForRead(state);
    EXPECT_EQ((Reading{state.x, state.y, state.buttons}), (Reading{50, 60, 1}));
}

TEST(MouseQueue, ManyMovesBetweenReadsKeepOnlyTheLast) {
    sdl::MouseQueue queue;
    for (int i = 0; i < 100000; ++i) {
        queue.push(move(i % 640, i % 480));
    }
    queue.push(buttons(1, 1, 1));
    sdl::MouseState state;
    // A single read must empty the queue, however many moves came before the press.
    queue.applyForRead(state);
    EXPECT_EQ(state.buttons, 1);
    EXPECT_TRUE(queue.empty());
}

}  // namespace
