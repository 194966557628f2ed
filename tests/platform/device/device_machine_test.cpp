// The shared core of the desktop and the page on a fake device: an idle program sleeps with no
// time limit, a quick click is held for the reads and then let go at its time without spinning,
// pauses lose the presses they span, and breaks and close requests end the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "fake_device.h"
#include "platform/machine.h"
#include "platform/surface.h"

namespace {

using platform::device::NoLimit;
constexpr double Hold = platform::MouseQueue::HoldMs;

platform::MouseEvent press(int x, int y, std::uint16_t buttons) { return {true, x, y, true, buttons}; }
platform::MouseEvent moveTo(int x, int y) { return {true, x, y, false, 0}; }

struct Read {
    double atMs;
    platform::MouseReading reading;
};

// Reads the mouse until the program would sleep for good; every reading with its time.
std::vector<Read> readUntilIdle(fake::Device& device) {
    std::vector<Read> reads;
    try {
        // The loop has no exit of its own: it ends when the fake device throws on a sleep without
        // a limit and with no delivery left.
        for (;;) {
            const platform::MouseReading reading = platform::mouseRead();
            // The clock is read after the mouse, so the time includes any sleep within the read.
            reads.push_back({device.clockMs, reading});
        }
    } catch (const fake::SleepsUntilAnEvent&) {
    }
    return reads;
}

// Gives the program's end status: the tests below expect 0 when the body simply returns, 255 after
// a break and 1 after a close request.
int status(const std::function<void()>& body) { return platform::runUntilEnd(body); }

TEST(DeviceCore, AnIdleMouseLoopSleepsWithNoTimeLimit) {
    fake::Device& device = fake::freshDevice();
    const std::vector<Read> reads = readUntilIdle(device);
    EXPECT_LE(reads.size(), 3u) << "the loop sleeps from its second empty poll on";
    // The fake notes a limit before it throws, so the one sleep that ends the loop is in the list,
    // and there must be no other before it.
    EXPECT_EQ(device.sleepLimits, std::vector<int>{NoLimit});
}

TEST(DeviceCore, AnIdleKeyLoopSleepsWithNoTimeLimit) {
    fake::Device& device = fake::freshDevice();
    EXPECT_THROW(
        for (;;) platform::keyWaiting(), fake::SleepsUntilAnEvent);
    EXPECT_EQ(device.sleepLimits, std::vector<int>{NoLimit});
    // The second half starts over because it checks another way to wait: a single nextKey that
    // blocks by itself, not a loop of key tests.
    fake::freshDevice();
    EXPECT_THROW(platform::nextKey(), fake::SleepsUntilAnEvent);
}

TEST(DeviceCore, AQuickClickIsSeenByEveryReadForItsTimeThenLetGoWithoutSpinning) {
    fake::Device& device = fake::freshDevice();
    fake::deliverAt(100, press(12, 34, 1));
    // Press and release are due at the same moment; the multimap keeps equal times in the order of
    // insertion, so the press still arrives first.
    fake::deliverAt(100, press(12, 34, 0));
    const std::vector<Read> reads = readUntilIdle(device);
    const auto firstPress = std::find_if(reads.begin(), reads.end(), [](const Read& r) { return r.reading.buttons == 1; });
    ASSERT_NE(firstPress, reads.end());
    EXPECT_EQ(firstPress->atMs, 100);
    const auto release = std::find_if(firstPress, reads.end(), [](const Read& r) { return r.reading.buttons == 0; });
    ASSERT_NE(release, reads.end());
    // The device delivered the release at 100, yet the program sees it only once the press has
    // lasted Hold ms.
    EXPECT_EQ(release->atMs, 100 + Hold) << "let go exactly when its time is up";
    EXPECT_GE(release - firstPress, 2) << "the read that finds the press and the next both see it";
    for (auto r = firstPress; r != release; ++r) {
        EXPECT_EQ(r->reading.x, 12);
        EXPECT_EQ(r->reading.y, 34);
    }
    EXPECT_LT(reads.size(), 12u) << "no spinning while the press is held";
    // Asked for at the moment of the press, when the whole of Hold is still left.
    EXPECT_NE(std::find(device.sleepLimits.begin(), device.sleepLimits.end(), static_cast<int>(Hold)),
              device.sleepLimits.end())
        << "the sleep while the press is held ends when the release is due";
    EXPECT_EQ(device.sleepLimits.back(), NoLimit);
}

// The first read takes the press at time 0. The key loop then sleeps twice: first for Hold, as the
// release is pending, then with no limit, which throws. No key test may consume the release, so
// the last read still finds it.
TEST(DeviceCore, AKeyLoopAlsoWakesWhenAHeldPressIsDue) {
    fake::Device& device = fake::freshDevice();
    fake::deliverAt(0, press(1, 1, 1));
    fake::deliverAt(0, press(1, 1, 0));
    EXPECT_EQ(platform::mouseRead().buttons, 1);
    EXPECT_THROW(for (;;) platform::keyWaiting(), fake::SleepsUntilAnEvent);
    ASSERT_GE(device.sleepLimits.size(), 2u);
    EXPECT_EQ(device.sleepLimits.front(), static_cast<int>(Hold));
    EXPECT_EQ(platform::mouseRead().buttons, 0) << "the release is taken once the program reads again";
}

// A dialog's loop tests for a key, then reads the mouse, pass after pass: clicks that came one
// after the other are all read, each let go at its time, with no other event to wake it.
TEST(DeviceCore, ADialogLoopTakesQueuedClicksWithoutWaitingForAnotherEvent) {
    fake::Device& device = fake::freshDevice();
    // All six events are due at time 0; the clicks differ only in x, which is 10, 20 and 30, so
    // that the reads can tell them apart.
    for (int click = 1; click <= 3; ++click) {
        fake::deliverAt(0, press(10 * click, 10, 1));
        fake::deliverAt(0, press(10 * click, 10, 0));
    }
    std::vector<Read> reads;
    try {
        for (;;) {
            platform::keyWaiting();
            reads.push_back({device.clockMs, platform::mouseRead()});
        }
    } catch (const fake::SleepsUntilAnEvent&) {
    }
    std::vector<int> pressedAt;
    for (const Read& read : reads) {
        // Several reads see the same held press, so a press counts as new only when its x differs
        // from the last one noted.
        if (read.reading.buttons == 1 && (pressedAt.empty() || pressedAt.back() != read.reading.x)) {
            pressedAt.push_back(read.reading.x);
        }
    }
    EXPECT_EQ(pressedAt, (std::vector<int>{10, 20, 30})) << "every click is seen, in order";
    ASSERT_FALSE(reads.empty());
    EXPECT_EQ(reads.back().reading.buttons, 0) << "the last click is let go before the loop sleeps for good";
    // Three clicks held one after the other take at most three hold times; more would mean that
    // the loop had waited between them.
    EXPECT_LE(reads.back().atMs, 3 * Hold);
}

TEST(DeviceCore, APauseLosesThePressesWithinItAndSleepsOnlyForWhatIsLeft) {
    fake::Device& device = fake::freshDevice();
    fake::deliverAt(5, press(10, 10, 1));
    fake::deliverAt(10, press(10, 10, 0));
    fake::deliverAt(20, moveTo(30, 40));
    fake::deliverKeyAt(30, 'k');
    platform::pauseMs(100);
    EXPECT_EQ(device.clockMs, 100);
    // Each delivery cuts a sleep short and the next asks for the remainder: 100 at the start, 95
    // at time 5, 90 at 10, 80 at 20 and 70 at 30, which runs out at 100.
    EXPECT_EQ(device.sleepLimits, (std::vector<int>{100, 95, 90, 80, 70}));
    const platform::MouseReading after = platform::mouseRead();
    // The click is gone, but the move made during the pause still sets the position.
    EXPECT_EQ((std::vector<int>{after.x, after.y, after.buttons}), (std::vector<int>{30, 40, 0}));
    EXPECT_TRUE(platform::keyWaiting()) << "keys typed in a pause stay";
    EXPECT_EQ(platform::nextKey(), 'k');
}

// Waiting for another machine: the window is looked after for as long as asked, and only a
// delivery ends the wait early, saying that something came for the program to read.
TEST(DeviceCore, AWaitForAnotherMachineEndsEarlyOnlyWhenSomethingCame) {
    fake::Device& device = fake::freshDevice();
    // With no delivery set, the sleep runs to its limit and moves the clock from 0 to 40.
    EXPECT_FALSE(platform::awaitOutside(40));
    EXPECT_EQ(device.clockMs, 40);
    // 55 lies between 40, where the second wait starts, and 80, where it would run out, so the
    // wait ends at 55.
    fake::deliverAt(55, press(10, 10, 1));
    EXPECT_TRUE(platform::awaitOutside(40));
    EXPECT_EQ(device.clockMs, 55);
    EXPECT_EQ(platform::mouseRead().buttons, 1) << "the press is there for the program's next read";
}

TEST(DeviceCore, TheTitleNamesTheGameAndWhatIsSaidAfterIt) {
    fake::Device& device = fake::freshDevice();
    platform::showTitle("trizelle://h:1/00");
    platform::showTitle("");
    EXPECT_EQ(device.titles, (std::vector<std::string>{"Trizelle - trizelle://h:1/00", "Trizelle"}));
}

TEST(DeviceCore, APressHeldAcrossThePausesEndIsSeenAfterIt) {
    fake::Device& device = fake::freshDevice();
    fake::deliverAt(90, press(7, 7, 2));
    // The release comes one millisecond after the pause ends at 100, so the button is still down
    // at its end and the press must not be dropped with those that were over.
    fake::deliverAt(101, press(7, 7, 0));
    platform::pauseMs(100);
    // The clock is set by hand to make the release due without a sleep. Both reads below happen at
    // 101 and still see the press, because it is held for its time.
    device.clockMs = 101;
    EXPECT_EQ(platform::mouseRead().buttons, 2);
    EXPECT_EQ(platform::mouseRead().buttons, 2);
}

TEST(DeviceCore, ABreakEndsTheProgramAtTheNextKeyReadWith255AndIsNoKey) {
    fake::Device& device = fake::freshDevice();
    fake::deliverKeyAt(0, 'a');
    fake::deliverBreakAt(50);
    EXPECT_EQ(status([] {
                  EXPECT_EQ(platform::nextKey(), 'a');
                  // This read finds the queue empty and sleeps until 50, when the break arrives
                  // and ends the body.
                  platform::nextKey();
              }),
              255);
    EXPECT_EQ(device.clockMs, 50);
    EXPECT_FALSE(platform::keyWaiting()) << "the queue is emptied and the request taken";
}

TEST(DeviceCore, AKeyTestAnswersTrueForABreakWithoutEndingTheProgram) {
    fake::freshDevice();
    fake::deliverBreakAt(0);
    // Status 0 shows that the body ran to its end: the key test reports the break but leaves it to
    // a later key read to act on it.
    EXPECT_EQ(status([] { EXPECT_TRUE(platform::keyWaiting()); }), 0);
}

struct CloseCase {
    const char* name;
    // Must not return by itself before the close request at 40: the bodies loop for ever, block on
    // a key, or pause for 1000 ms.
    std::function<void()> waitingIn;
};

class CloseRequest : public testing::TestWithParam<CloseCase> {};

TEST_P(CloseRequest, ClosesTheSurfaceAndEndsWithOne) {
    fake::Device& device = fake::freshDevice();
    fake::deliverCloseAt(40);
    EXPECT_EQ(status(GetParam().waitingIn), 1);
    EXPECT_TRUE(device.surfaceClosed);
    EXPECT_EQ(device.clockMs, 40) << "acted on as it arrives";
}

INSTANTIATE_TEST_SUITE_P(
    Waits, CloseRequest,
    testing::Values(CloseCase{"MouseReads", [] { for (;;) platform::mouseRead(); }},
                    CloseCase{"KeyTests", [] { for (;;) platform::keyWaiting(); }},
                    CloseCase{"KeyRead", [] { platform::nextKey(); }},
                    CloseCase{"Pause", [] { platform::pauseMs(1000); }}),
    [](const testing::TestParamInfo<CloseCase>& info) { return info.param.name; });

// The counterpart of the idle key loop: the same key tests, but with a line drawn in each pass.
// The colour runs from 1 to 15, so it is never the background's 0.
TEST(DeviceCore, ALoopThatDrawsBetweenKeyTestsNeverSleeps) {
    fake::Device& device = fake::freshDevice();
    for (int i = 0; i < 200; ++i) {
        EXPECT_FALSE(platform::keyWaiting());
        platform::setDrawColour(1 + i % 15);
        platform::drawLine(i, 0, i, 10);
    }
    EXPECT_TRUE(device.sleepLimits.empty());
    EXPECT_GE(device.timesShown, 200) << "each poll shows what is due";
}

// The level goes -1 after the reset, -2 after the hide, then -1 and 0 with the first two shows;
// the third show leaves it at 0. Each of the five calls tells the device whether to show the
// cursor, which gives the five entries of the list.
TEST(DeviceCore, TheCursorShowsExactlyAtLevelZero) {
    fake::Device& device = fake::freshDevice();
    platform::mouseReset();
    EXPECT_EQ(platform::device::cursorLevel(), -1);
    platform::mouseHide();
    platform::mouseShow();
    EXPECT_EQ(platform::device::cursorLevel(), -1);
    platform::mouseShow();
    platform::mouseShow();
    EXPECT_EQ(platform::device::cursorLevel(), 0);
    EXPECT_EQ(device.cursorShown, (std::vector<bool>{false, false, false, true, true}));
}

TEST(DeviceCore, AResetPutsTheMouseInTheMiddleUntilItMoves) {
    fake::Device& device = fake::freshDevice();
    fake::deliverAt(0, moveTo(600, 400));
    platform::mouseReset();
    platform::MouseReading r = platform::mouseRead();
    // The move to 600, 400 was already due before the reset, yet the reading is the middle of the
    // 640 by 480 surface.
    EXPECT_EQ((std::vector<int>{r.x, r.y}), (std::vector<int>{320, 240}));
    fake::deliverAt(0, moveTo(5, 6));
    device.clockMs = 1;
    r = platform::mouseRead();
    EXPECT_EQ((std::vector<int>{r.x, r.y}), (std::vector<int>{5, 6}));
}

// The 4095 keys leave room for one byte. The two-byte key needs two and is dropped entirely, 'y'
// takes the last place and 'z' finds none. The 4096 reads below therefore never wait; with one
// byte fewer in the queue the last would sleep and throw.
TEST(DeviceCore, KeysBeyondTheQueuesRoomAreDroppedWholeNeverSplit) {
    fake::freshDevice();
    for (int i = 0; i < 4095; ++i) {
        platform::device::queueKey({std::uint8_t{'x'}});
    }
    platform::device::queueKey({std::uint8_t{0}, std::uint8_t{72}});
    platform::device::queueKey({std::uint8_t{'y'}});
    platform::device::queueKey({std::uint8_t{'z'}});
    std::vector<std::uint8_t> last;
    for (int i = 0; i < 4096; ++i) {
        last.push_back(platform::nextKey());
    }
    EXPECT_EQ(last.back(), 'y') << "the extended key did not fit whole; the next key did, the one after not";
    // A zero among the bytes would be the first half of a split extended key.
    EXPECT_EQ(std::count(last.begin(), last.end(), 0), 0);
}

}  // namespace
