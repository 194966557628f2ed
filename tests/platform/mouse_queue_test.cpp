// Every press is seen by some mouse read, in order, even when several came at once, and by every
// read for a short while once one has seen it (the last two of a burst: the older ones one read
// each); pauses follow the device and lose what they span.
#include "platform/mouse_queue.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Drives the mouse queue by itself, with invented events and times in place of a device and a
// clock. Events are pushed, and applyForRead or applyAll then moves them into a MouseState that
// the test owns: a read takes at most one button change, a pause takes everything. The time of
// each read is an argument, so the tests choose whether a press is still held for its readers.
// Reads far apart show the plain order of changes, and reads close together show the holding.
platform::MouseEvent move(int x, int y) { return {true, x, y, false, 0}; }
// The mask holds all buttons down after the event, not the one that changed: 1, 3, 2 presses the
// first, adds the second and lets the first go.
platform::MouseEvent buttons(int x, int y, std::uint16_t mask) { return {true, x, y, true, mask}; }

// Plain numbers compared as a whole, so that an expected reading can be written as {5, 5, 1}.
struct Reading {
    int x, y, buttons;
    bool operator==(const Reading&) const = default;
};

// Lets GoogleTest print readings in a failure message; it is found through the namespace of
// Reading.
std::ostream& operator<<(std::ostream& out, const Reading& r) {
    return out << "(" << r.x << "," << r.y << "," << r.buttons << ")";
}

struct ReadCase {
    const char* name;
    std::vector<platform::MouseEvent> events;
    // Their number also sets how many reads are made, so a case can ask for more reads than there
    // are events and see the last state repeated.
    std::vector<Reading> readings;  // the reads that follow, one after the other
};

// Reads further apart than a press is held for its readers, as a game's reads are between clicks.
constexpr double FarApartMs = 2 * platform::MouseQueue::HoldMs;

class MouseReads : public testing::TestWithParam<ReadCase> {};

TEST_P(MouseReads, SeeOneButtonChangeEach) {
    platform::MouseQueue queue;
    for (const platform::MouseEvent& event : GetParam().events) {
        queue.push(event);
    }
    // Starts at 320, 240 with no button down, as the case without events shows.
    platform::MouseState state;
    std::vector<Reading> seen;
    for (std::size_t i = 0; i < GetParam().readings.size(); ++i) {
        // Read i comes at i times two holds, so a press shown by one read is past its time at the
        // next and its release is not held back.
        queue.applyForRead(state, static_cast<double>(i) * FarApartMs);
        seen.push_back({state.x, state.y, state.buttons});
    }
    EXPECT_EQ(seen, GetParam().readings);
}

// Moves ahead of a button change are merged into it, but a move behind one waits. After a press at
// 5, 5 and a move to 9, 9 the first read gives {5, 5, 1}; taking both at once would put the click
// in the wrong place.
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
    platform::MouseQueue queue;
    queue.push(buttons(10, 20, 1));
    queue.push(buttons(10, 20, 0));
    queue.push(move(30, 40));
    platform::MouseState state;
    // Takes all three events in one call, so the state goes straight to the end and no read ever
    // shows the press.
    queue.applyAll(state);
    EXPECT_TRUE(queue.empty());
    EXPECT_EQ((Reading{state.x, state.y, state.buttons}), (Reading{30, 40, 0}));
}

TEST(MouseQueue, APauseKeepsAButtonStillHeld) {
    platform::MouseQueue queue;
    queue.push(buttons(10, 20, 2));
    platform::MouseState state;
    queue.applyAll(state);
    // No release was queued, so the button is still down after the pause.
    EXPECT_EQ(state.buttons, 2);
}

TEST(MouseQueue, AResetForgetsQueuedPositionsButKeepsButtonChanges) {
    platform::MouseQueue queue;
    queue.push(move(1, 2));
    queue.push(buttons(3, 4, 1));
    // Drops the position of the press along with that of the move. The read therefore stays at
    // 320, 240 but still shows button 1.
    queue.forgetPositions();
    platform::MouseState state;
    queue.applyForRead(state, 0);
    EXPECT_EQ((Reading{state.x, state.y, state.buttons}), (Reading{320, 240, 1}));
    queue.push(move(50, 60));
    // Only 1 ms after the press was first shown: the hold delays a release, not a move, and
    // positions pushed after the reset count again.
    queue.applyForRead(state, 1);
    EXPECT_EQ((Reading{state.x, state.y, state.buttons}), (Reading{50, 60, 1}));
}

TEST(MouseQueue, ManyMovesBetweenReadsKeepOnlyTheLast) {
    platform::MouseQueue queue;
    for (int i = 0; i < 100000; ++i) {
        queue.push(move(i % 640, i % 480));
    }
    // A button change behind the flood of moves; one read must get through all of them to reach
    // it.
    queue.push(buttons(1, 1, 1));
    platform::MouseState state;
    queue.applyForRead(state, 0);
    EXPECT_EQ(state.buttons, 1);
    // One read was enough because the moves were merged and did not each cost a read.
    EXPECT_TRUE(queue.empty());
}

}  // namespace

namespace queued_clicks {


// Sets only the position and leaves the rest at its defaults, so it relies on a default event
// changing no buttons.
platform::MouseEvent moveTo(int x, int y) {
    platform::MouseEvent event;
    event.x = x;
    event.y = y;
    return event;
}

platform::MouseEvent buttonsAt(int x, int y, std::uint16_t buttons) {
    platform::MouseEvent event = moveTo(x, y);
    // Makes the mask count; without it the event would be a mere move.
    event.changesButtons = true;
    event.buttons = buttons;
    return event;
}

struct Reading {
    int x;
    int y;
    int buttons;
    bool operator==(const Reading&) const = default;
};

// Reads `stepMs` apart on the program's clock, the first at `fromMs`.
std::vector<Reading> readTimes(platform::MouseQueue& queue, platform::MouseState& state, int times,
                               double stepMs = 2 * platform::MouseQueue::HoldMs, double fromMs = 0) {
    std::vector<Reading> readings;
    for (int i = 0; i < times; ++i) {
        // With the default step the reads are two holds apart, so a release is never delayed here.
        // The queue and the state belong to the caller and keep their contents after the call.
        queue.applyForRead(state, fromMs + i * stepMs);
        readings.push_back({state.x, state.y, state.buttons});
    }
    return readings;
}

TEST(MouseQueue, APressAndItsReleaseBetweenTwoReadsAreSeenOneReadEach) {
    platform::MouseQueue queue;
    platform::MouseState state;
    queue.push(moveTo(10, 10));
    queue.push(buttonsAt(12, 11, 1));
    queue.push(buttonsAt(12, 11, 0));
    queue.push(moveTo(40, 50));
    // The move to 10, 10 never shows, as the press at 12, 11 replaces it before the first read.
    // The move to 40, 50 stands behind the release and gets the third read.
    EXPECT_EQ(readTimes(queue, state, 3),
              (std::vector<Reading>{{12, 11, 1}, {12, 11, 0}, {40, 50, 0}}));
    EXPECT_TRUE(queue.empty());
}

TEST(MouseQueue, BothButtonsPressedInTurnGiveThreeThenRelease) {
    platform::MouseQueue queue;
    platform::MouseState state;
    queue.push(buttonsAt(5, 5, 1));
    queue.push(buttonsAt(5, 5, 3));
    queue.push(buttonsAt(5, 5, 2));
    queue.push(buttonsAt(5, 5, 0));
    // The second press shows as 3, both buttons down, and letting the first go leaves 2.
    EXPECT_EQ(readTimes(queue, state, 4), (std::vector<Reading>{{5, 5, 1}, {5, 5, 3}, {5, 5, 2}, {5, 5, 0}}));
}

TEST(MouseQueue, MovesBetweenChangesAreMergedIntoTheLatest) {
    platform::MouseQueue queue;
    platform::MouseState state;
    for (int x = 0; x < 100; ++x) {
        queue.push(moveTo(x, 2 * x));
    }
    queue.applyForRead(state, 0);
    // The last of the hundred moves has x 99 and y 2 * 99 = 198.
    EXPECT_EQ(state.x, 99);
    EXPECT_EQ(state.y, 198);
    EXPECT_TRUE(queue.empty());
}

TEST(MouseQueue, LatestButtonsAreThoseOfTheLastQueuedChange) {
    platform::MouseQueue queue;
    platform::MouseState state;
    state.buttons = 2;
    // With nothing queued the answer comes from the state.
    EXPECT_EQ(queue.latestButtons(state), 2);
    queue.push(buttonsAt(1, 1, 3));
    queue.push(moveTo(3, 3));
    // The move queued last carries no buttons, so the change before it still decides.
    EXPECT_EQ(queue.latestButtons(state), 3);
    queue.push(buttonsAt(1, 1, 0));
    EXPECT_EQ(queue.latestButtons(state), 0);
}

TEST(MouseQueue, APauseLeavesTheDeviceStateAndLosesThePressesWithinIt) {
    platform::MouseQueue queue;
    platform::MouseState state;
    queue.push(buttonsAt(100, 100, 1));
    queue.push(buttonsAt(100, 100, 0));
    queue.push(moveTo(200, 150));
    queue.applyAll(state);
    // The state holds the last position and the released button, with no trace of the click at
    // 100, 100.
    EXPECT_EQ((Reading{state.x, state.y, state.buttons}), (Reading{200, 150, 0}));
    EXPECT_TRUE(queue.empty());
}

TEST(MouseQueue, AfterAResetQueuedPositionsAreForgottenButButtonChangesKept) {
    platform::MouseQueue queue;
    platform::MouseState state;
    queue.push(moveTo(600, 400));
    queue.push(buttonsAt(600, 400, 1));
    queue.forgetPositions();
    // The queue is not given the state when it forgets positions, so the test centres the mouse
    // itself. The read must then leave it there, although the queued press was made at 600, 400.
    state.x = 320;
    state.y = 240;
    queue.applyForRead(state, 0);
    EXPECT_EQ((Reading{state.x, state.y, state.buttons}), (Reading{320, 240, 1}));
}

TEST(MouseQueue, AFloodOfClicksKeepsTheNewestChanges) {
    platform::MouseQueue queue;
    platform::MouseState state;
    for (int i = 0; i < 10000; ++i) {
        // Even steps release and odd ones press, so the last, 9999, leaves button 1 down.
        queue.push(buttonsAt(i % 640, 0, static_cast<std::uint16_t>(i % 2)));
    }
    queue.applyForRead(state, 0);
    // The oldest changes went first; what remains ends with the very last one.
    EXPECT_EQ(queue.latestButtons(state), 1);
    queue.applyAll(state);
    // 9999 % 640 is 399, the place of the newest change.
    EXPECT_EQ(state.x, 9999 % 640);
    EXPECT_EQ(state.buttons, 1);
}

}  // namespace queued_clicks

namespace held_presses {

using platform::MouseQueue;

constexpr double Hold = MouseQueue::HoldMs;

// One step of a case: an event delivered, a pause that takes everything, or a read at a time of
// the program's clock with what it must show.
struct Step {
    // Says which of the other fields count: Deliver uses the event, Read the time and the expected
    // values, and Pause none of them.
    enum Kind { Deliver, Pause, Read } kind;
    platform::MouseEvent event{};
    double atMs = 0;
    int x = 0, y = 0, buttons = 0;
};

Step deliver(int x, int y, std::uint16_t buttons) { return {Step::Deliver, {true, x, y, true, buttons}}; }
Step deliverMove(int x, int y) { return {Step::Deliver, {true, x, y, false, 0}}; }
Step pause() { return {Step::Pause}; }
// The empty braces fill the event, which a read does not use.
Step read(double atMs, int x, int y, int buttons) { return {Step::Read, {}, atMs, x, y, buttons}; }

struct HoldCase {
    const char* name;
    std::vector<Step> steps;
};

class HeldPresses : public testing::TestWithParam<HoldCase> {};

TEST_P(HeldPresses, StayVisibleForTheirTimeOnceARead) {
    MouseQueue queue;
    platform::MouseState state;
    // Counts steps from 1, so that a failure points to the step within its case.
    int number = 0;
    for (const Step& step : GetParam().steps) {
        ++number;
        switch (step.kind) {
            case Step::Deliver:
                queue.push(step.event);
                break;
            case Step::Pause:
                queue.applyAll(state);
                break;
            case Step::Read: {
                // Checks the reading that the call returns, where the tests above look at the
                // state it changes.
                const platform::MouseReading r = queue.applyForRead(state, step.atMs);
                EXPECT_EQ((std::vector<int>{r.x, r.y, r.buttons}), (std::vector<int>{step.x, step.y, step.buttons}))
                    << "step " << number << ", a read at " << step.atMs << " ms";
                break;
            }
        }
    }
}

// A hold starts at the first read that shows a press, and only a release waits for its end. With
// button 1 shown at 0 and both at 1, letting one go waits until Hold + 1, since the newer press
// started its own time. When more than two clicks are queued, the older ones pass without a hold:
// of four, the first two take four reads at time 0, the third is held until Hold and the fourth
// until 2 * Hold.
INSTANTIATE_TEST_SUITE_P(
    Rule, HeldPresses,
    testing::Values(
        HoldCase{"AQuickClickIsSeenByEveryReadUntilItsTimeIsUp",
                 {deliver(10, 20, 1), deliver(10, 20, 0), read(0, 10, 20, 1), read(0, 10, 20, 1), read(1, 10, 20, 1),
                  read(Hold - 1, 10, 20, 1), read(Hold, 10, 20, 0), read(Hold, 10, 20, 0)}},
        HoldCase{"TheTimeCountsFromTheFirstReadThatShowsThePress",
                 {deliver(5, 5, 1), deliver(5, 5, 0), read(300, 5, 5, 1), read(300 + Hold - 1, 5, 5, 1),
                  read(300 + Hold, 5, 5, 0)}},
        HoldCase{"AReleaseAfterALongHoldIsSeenAtOnce",
                 {deliver(5, 5, 1), read(0, 5, 5, 1), read(200, 5, 5, 1), deliver(5, 5, 0), read(200, 5, 5, 0)}},
        HoldCase{"AReleaseWithinTheTimeWaitsForItsEnd",
                 {deliver(5, 5, 2), read(0, 5, 5, 2), deliver(5, 5, 0), read(10, 5, 5, 2), read(Hold, 5, 5, 0)}},
        HoldCase{"MovesBehindAHeldReleaseWaitWithIt",
                 {deliver(10, 10, 1), deliver(10, 10, 0), deliverMove(100, 90), read(0, 10, 10, 1),
                  read(20, 10, 10, 1), read(Hold, 10, 10, 0), read(Hold, 100, 90, 0)}},
        HoldCase{"MovesBeforeAHeldReleaseAreSeen",
                 {deliver(10, 10, 1), read(0, 10, 10, 1), deliverMove(12, 13), deliver(12, 13, 0), read(5, 12, 13, 1),
                  read(Hold, 12, 13, 0)}},
        HoldCase{"AddingAButtonIsNeverHeldBackButLettingOneGoIs",
                 {deliver(7, 7, 1), deliver(7, 7, 3), deliver(7, 7, 2), read(0, 7, 7, 1), read(1, 7, 7, 3),
                  read(Hold, 7, 7, 3), read(Hold + 1, 7, 7, 2)}},
        HoldCase{"TwoQuickClicksAreHeldEachInTurn",
                 {deliver(1, 1, 1), deliver(1, 1, 0), deliver(1, 1, 1), deliver(1, 1, 0), read(0, 1, 1, 1),
                  read(Hold, 1, 1, 0), read(Hold + 1, 1, 1, 1), read(2 * Hold, 1, 1, 1), read(2 * Hold + 1, 1, 1, 0)}},
        HoldCase{"ClicksFasterThanTheReadsAreReadOneChangeEachTillTwoAreLeft",
                 {deliver(1, 1, 1), deliver(1, 1, 0), deliver(2, 2, 1), deliver(2, 2, 0), deliver(3, 3, 1),
                  deliver(3, 3, 0), deliver(4, 4, 2), deliver(4, 4, 0), read(0, 1, 1, 1), read(0, 1, 1, 0),
                  read(0, 2, 2, 1), read(0, 2, 2, 0), read(0, 3, 3, 1), read(1, 3, 3, 1), read(Hold, 3, 3, 0),
                  read(Hold, 4, 4, 2), read(2 * Hold - 1, 4, 4, 2), read(2 * Hold, 4, 4, 0)}},
        HoldCase{"AClickWithinAPauseStaysLost", {deliver(3, 3, 1), deliver(3, 3, 0), pause(), read(0, 3, 3, 0)}},
        HoldCase{"APressSeenBeforeAPauseAndHeldThroughItIsNotHeldAgain",
                 {deliver(3, 3, 1), read(0, 3, 3, 1), pause(), deliver(3, 3, 0), read(300, 3, 3, 0)}},
        HoldCase{"APressBegunInAPauseIsHeldFromTheFirstReadAfterIt",
                 {deliver(3, 3, 1), pause(), deliver(3, 3, 0), read(300, 3, 3, 1), read(300 + Hold - 1, 3, 3, 1),
                  read(300 + Hold, 3, 3, 0)}}),
    [](const testing::TestParamInfo<HoldCase>& info) { return info.param.name; });

TEST(HeldPresses, AReadSaysHowLongItWouldWaitForSomethingNew) {
    MouseQueue queue;
    platform::MouseState state;
    // Three kinds of answer are told apart: 0 when a read would show something new now, a positive
    // wait for a held release, and no value when nothing is to come.
    EXPECT_EQ(queue.waitBeforeNextTake(state, 0), 0.0) << "no read has shown the mouse yet";
    queue.applyForRead(state, 0);
    EXPECT_EQ(queue.waitBeforeNextTake(state, 1), std::nullopt) << "nothing queued";
    queue.push({true, 4, 4, false, 0});
    EXPECT_EQ(queue.waitBeforeNextTake(state, 2), 0.0) << "a move is taken at once";
    queue.push({true, 4, 4, true, 1});
    queue.push({true, 4, 4, true, 0});
    queue.applyForRead(state, 10);
    EXPECT_EQ(state.buttons, 1);
    // The press was first shown at 10, so at 20 ten of its milliseconds are used up.
    EXPECT_EQ(queue.waitBeforeNextTake(state, 20), Hold - 10);
    EXPECT_EQ(queue.waitBeforeNextTake(state, 10 + Hold), 0.0);
    queue.applyForRead(state, 10 + Hold);
    EXPECT_EQ(state.buttons, 0);
    // The release was the last event and has been read, so there is nothing left to wait for.
    EXPECT_EQ(queue.waitBeforeNextTake(state, 10 + Hold), std::nullopt);
}

// A hand (or a program) clicking far faster than twenty times a second: the click made after the
// burst is read within a few reads of one instant and two holds, not after a hold for each click.
TEST(HeldPresses, AClickAfterAFloodOfQuickClicksIsReadWithoutTheFloodsDelay) {
    MouseQueue queue;
    platform::MouseState state;
    // The flood stays in row 0, so row 347 marks the click that follows it.
    for (int i = 0; i < 1000; ++i) {
        queue.push({true, i % 640, 0, true, 1});
        queue.push({true, i % 640, 0, true, 0});
    }
    queue.push({true, 365, 347, true, 1});
    queue.push({true, 365, 347, true, 0});
    double now = 0;
    int reads = 0;
    // The limit on reads lets the test fail instead of running forever if the last click never
    // shows.
    while (!(state.y == 347 && state.buttons == 1) && reads < 100000) {
        queue.applyForRead(state, now);
        ++reads;
        now += 0.01;
    }
    // A hold for each click would add up to a thousand holds. As only the last two clicks of a
    // burst are held, the final press has to wait for about one, which is well within the limit.
    EXPECT_LE(now, 2 * Hold + 1) << reads << " reads";
    EXPECT_EQ(state.x, 365);
    const auto wait = queue.waitBeforeNextTake(state, now);
    ASSERT_TRUE(wait.has_value());
    // The clock moved on by 0.01 after the read that showed the press, so that much of the hold is
    // gone. The tolerance covers rounding in the repeated additions.
    EXPECT_NEAR(*wait, Hold - 0.01, 1e-6) << "the last click is held its time";
}

TEST(HeldPresses, AfterAPauseThatChangedTheButtonsTheNextReadHasSomethingNew) {
    MouseQueue queue;
    platform::MouseState state;
    // Needed first, because before any read the answer is 0 anyway and would prove nothing below.
    queue.applyForRead(state, 0);
    queue.push({true, 4, 4, true, 2});
    queue.applyAll(state);
    // The queue is empty after the pause, yet button 2 has not been shown by any read, so that
    // alone counts as something new.
    EXPECT_EQ(queue.waitBeforeNextTake(state, 5), 0.0);
    queue.applyForRead(state, 5);
    // The read at 5 has shown the button, and with an empty queue no further change is to come.
    EXPECT_EQ(queue.waitBeforeNextTake(state, 6), std::nullopt);
}

}  // namespace held_presses
