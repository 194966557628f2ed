// The virtual clock: what each request costs, pauses and their lost presses, the end of the
// script, the close request and the fresh machine of every run.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

#include "machine_recorder.h"
#include "platform/headless/headless.h"
#include "platform/machine.h"
#include "platform/surface.h"

namespace {

// Each reading of clockMs() is taken between two requests, so the differences are their costs: 1
// for a mouse read, 1 for a key test, the full length for a pause, and nothing for an empty pause
// or for drawing. The last step, from 102 to 300, is not a fixed cost: nextKey() moves the clock
// on to the moment the script's key arrives.
TEST(ClockTest, EachRequestCostsItsOwnTimeAndDrawingNone) {
    std::vector<std::uint64_t> clocks;
    const int status = headless::runScript("wait 300\nkey 65\nwait 1000\n", [&] {
        clocks.push_back(headless::clockMs());
        platform::mouseRead();
        clocks.push_back(headless::clockMs());
        platform::keyWaiting();
        clocks.push_back(headless::clockMs());
        platform::pauseMs(100);
        clocks.push_back(headless::clockMs());
        platform::pauseMs(0);
        clocks.push_back(headless::clockMs());
        platform::fillBar(0, 0, 639, 479);
        platform::drawText(0, 0, "Trizelle");
        platform::mouseShow();
        platform::mouseHide();
        clocks.push_back(headless::clockMs());
        // The key comes at 300: the read waits for it.
        platform::nextKey();
        clocks.push_back(headless::clockMs());
        platform::endProgram(1);
    });
    EXPECT_EQ(status, 1);
    EXPECT_EQ(clocks, (std::vector<std::uint64_t>{0, 1, 2, 102, 102, 102, 300}));
}

// Waiting for another machine takes real time only: the clock stands, and the script's next event
// (a press at 5) stays for the next read, at its own time.
TEST(ClockTest, WaitingForAnotherMachineTakesNoTimeAndReadsNothing) {
    std::vector<std::uint64_t> clocks;
    platform::MouseReading after{};
    bool came = true;
    const int status = headless::runScript("wait 5\ndown 1\nwait 1000\n", [&] {
        clocks.push_back(headless::clockMs());
        came = platform::awaitOutside(20);
        clocks.push_back(headless::clockMs());
        // The read takes the clock from 0 to 1, still short of the press, which shows that the
        // wait did not use up the script.
        after = platform::mouseRead();
        clocks.push_back(headless::clockMs());
        platform::endProgram(1);
    });
    EXPECT_EQ(status, 1);
    EXPECT_FALSE(came);
    EXPECT_EQ(clocks, (std::vector<std::uint64_t>{0, 0, 1}));
    EXPECT_EQ(after.buttons, 0) << "the press at 5 is not there yet";
}

// Both letters have arrived by the end of the pause at 50, so neither read has to move the clock
// on to a later event.
TEST(ClockTest, AKeyAlreadyWaitingIsReadWithoutTime) {
    std::vector<std::uint64_t> clocks;
    headless::runScript("type ab\nwait 100\n", [&] {
        platform::pauseMs(50);
        platform::nextKey();
        clocks.push_back(headless::clockMs());
        platform::nextKey();
        clocks.push_back(headless::clockMs());
        platform::endProgram(1);
    });
    EXPECT_EQ(clocks, (std::vector<std::uint64_t>{50, 50}));
}

struct PauseCase {
    const char* name;
    const char* script;
    int buttons;  // seen by the reading just after a pause of 100 ms from clock 0
};

// Without this, a failing case would be printed as raw bytes instead of by its name; the other
// case types do the same.
void PrintTo(const PauseCase& c, std::ostream* os) { *os << c.name; }

class PausePressTest : public ::testing::TestWithParam<PauseCase> {};

// The pause ends at clock 100 and the read that follows takes 1, so the read sees the buttons as
// they stand at 101. That is why a press at 101 counts and one at 102 does not, while a press from
// 10 to 30 leaves no trace. The waits closing most scripts keep the run from ending before the
// read.
TEST_P(PausePressTest, OnlyTheStateAtTheEndOfThePauseIsSeen) {
    int buttons = -1;
    headless::runScript(GetParam().script, [&] {
        platform::pauseMs(100);
        buttons = platform::mouseRead().buttons;
        platform::endProgram(1);
    });
    EXPECT_EQ(buttons, GetParam().buttons) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Presses, PausePressTest,
    ::testing::Values(PauseCase{"press begun and ended in the pause is lost", "wait 10\ndown\nwait 20\nup\nwait 500\n", 0},
                      PauseCase{"a click inside the pause is lost", "wait 20\nclick 5 5\n", 0},
                      PauseCase{"press begun in the pause is still held", "wait 10\ndown 2\nwait 500\n", 2},
                      PauseCase{"press ended in the pause is over", "down\nwait 50\nup\nwait 500\n", 0},
                      PauseCase{"press at the pause's last moment counts", "wait 100\ndown\nwait 500\n", 1},
                      PauseCase{"press just after the pause is seen by the read", "wait 101\ndown\nwait 500\n", 1},
                      PauseCase{"press after that is not yet", "wait 102\ndown\nwait 500\n", 0}));

// The moves fall at 10, 20 and 30. The pause ends at 25 and the read at 26, so the second move is
// the latest one seen and the third is still to come.
TEST(ClockTest, APauseMovesTheMouseThroughItsSpan) {
    platform::MouseReading seen;
    headless::runScript("wait 10\nmove 5 6\nwait 10\nmove 7 8\nwait 10\nmove 9 10\nwait 500\n", [&] {
        platform::pauseMs(25);
        seen = platform::mouseRead();
        platform::endProgram(1);
    });
    EXPECT_EQ(seen.x, 7);
    EXPECT_EQ(seen.y, 8);
}

struct RanOutCase {
    const char* name;
    const char* script;
    std::function<void()> request;
    // It can lie past the script's end, since a request begun in time is answered in full.
    std::uint64_t lastAnswered;  // the clock when the last request was answered
};

void PrintTo(const RanOutCase& c, std::ostream* os) { *os << c.name; }

class RanOutTest : public ::testing::TestWithParam<RanOutCase> {};

// The program never stops by itself: the run has to end it from inside a request. A request made
// when the clock stands exactly at the script's end is still answered, and the first one made
// later ends the run. With an empty script, the read at 0 is answered at 1 and the next one is
// not.
TEST_P(RanOutTest, TheRunEndsWithZeroAtTheFirstRequestAfterTheScript) {
    const RanOutCase& c = GetParam();
    std::uint64_t lastAnswered = 0;
    const int status = headless::runScript(c.script, [&] {
        for (;;) {
            c.request();
            lastAnswered = headless::clockMs();
        }
    });
    EXPECT_EQ(status, 0) << c.name;
    EXPECT_EQ(lastAnswered, c.lastAnswered) << c.name;
}

// With pauses of 300 and an end at 1000, the pause begun at 900 is answered at 1200. With an end
// at 899, the one begun at 600 is answered at 900, and the next is refused because 900 is already
// past the end.
INSTANTIATE_TEST_SUITE_P(
    Requests, RanOutTest,
    ::testing::Values(RanOutCase{"mouse reads, empty script", "", [] { platform::mouseRead(); }, 1},
                      RanOutCase{"mouse reads", "wait 100\n", [] { platform::mouseRead(); }, 101},
                      RanOutCase{"key tests", "click 1 1\n", [] { platform::keyWaiting(); }, 1031},
                      RanOutCase{"pauses", "wait 1000\n", [] { platform::pauseMs(300); }, 1200},
                      RanOutCase{"a pause may run past the script's end", "wait 899\n", [] { platform::pauseMs(300); }, 900}));

TEST(ClockTest, KeysLeftInTheQueueDoNotKeepTheRunGoingPastTheScript) {
    int status = -1;
    bool readAfterEnd = false;
    status = headless::runScript("type abc\n", [&] {
        // This goes well past the end of the typing, with all three keys still unread, so the read
        // below would succeed at once if waiting keys were looked at before the script's end.
        platform::pauseMs(1000);
        platform::nextKey();
        readAfterEnd = true;
    });
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(readAfterEnd);
}

struct CloseCase {
    const char* name;
    std::function<void()> request;
};

void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class CloseTest : public ::testing::TestWithParam<CloseCase> {};

// The close comes at 20, and each kind of request must stop there: the key read does not wait for
// the key at 120, and the pause is cut short instead of running to 1000. The status is 1, unlike
// the 0 of a script that runs out.
TEST_P(CloseTest, TheNextRequestClosesTheSurfaceAndEndsWithOne) {
    bool openBeforeClose = false;
    const int status = headless::runScript("wait 20\nclose\nwait 100\nkey 5\n", [&] {
        // The surface is opened first, so that finding it shut after the run proves the close
        // request did it.
        openBeforeClose = platform::openSurface() == 0 && headless::surfaceOpen();
        for (;;) {
            GetParam().request();
        }
    });
    EXPECT_TRUE(openBeforeClose);
    EXPECT_EQ(status, 1) << GetParam().name;
    EXPECT_FALSE(headless::surfaceOpen());
    EXPECT_EQ(headless::clockMs(), 20U) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Requests, CloseTest,
                         ::testing::Values(CloseCase{"mouse read", [] { platform::mouseRead(); }},
                                           CloseCase{"key test", [] { platform::keyWaiting(); }},
                                           CloseCase{"key read", [] { platform::nextKey(); }},
                                           CloseCase{"pause", [] { platform::pauseMs(1000); }}));

TEST(ClockTest, TheSurfaceOpensAndCloses) {
    std::vector<bool> open;
    headless::runScript("", [&] {
        open.push_back(headless::surfaceOpen());
        open.push_back(platform::openSurface() == 0);
        open.push_back(headless::surfaceOpen());
        platform::closeSurface();
        open.push_back(headless::surfaceOpen());
        platform::openSurface();
        platform::endProgram(1);
    });
    EXPECT_EQ(open, (std::vector<bool>{false, true, true, false}));
    // Ending the program leaves an open surface open, unlike a close request in the script.
    EXPECT_TRUE(headless::surfaceOpen());
}

// The first run leaves traces of many kinds: a held button, a moved mouse, unread keys, an open
// surface, a shown cursor, changed colours and a painted screen. The second run reads them back
// one by one and must find the starting values.
TEST(ClockTest, EveryRunStartsOnAFreshMachine) {
    headless::runScript("move 5 5\ndown\ntype xyz\nbreak\nwait 100\n", [] {
        platform::openSurface();
        platform::setDrawColour(4);
        platform::setFill({0xAA, 0, 0, 0, 0, 0, 0, 0}, 2);
        platform::fillBar(0, 0, 639, 479);
        platform::mouseShow();
        platform::pauseMs(50);
        platform::endProgram(1);
    });
    // The painted pixel outlives the first run; without this check, the 0 expected later could
    // pass on a screen that was never painted.
    ASSERT_EQ(headless::pixel(0, 0), 2);
    std::vector<int> seen;
    const int status = headless::runScript("wait 10\n", [&] {
        seen.push_back(static_cast<int>(headless::clockMs()));
        seen.push_back(headless::pixel(0, 0));
        seen.push_back(headless::cursorLevel());
        seen.push_back(headless::surfaceOpen() ? 1 : 0);
        seen.push_back(platform::currentDrawColour());
        seen.push_back(platform::keyWaiting() ? 1 : 0);
        const platform::MouseReading mouse = platform::mouseRead();
        seen.push_back(mouse.x);
        seen.push_back(mouse.buttons);
        // Nothing in this run has set a fill, so the bar shows the starting one: colour 15, not
        // the 2 left by the first run.
        platform::fillBar(3, 3, 3, 3);
        seen.push_back(headless::pixel(3, 3));
        platform::endProgram(1);
    });
    EXPECT_EQ(status, 1);
    EXPECT_EQ(seen, (std::vector<int>{0, 0, -1, 0, 15, 0, 320, 0, 15}));
}

// The script is loaded once and run twice, so the second round passes only if run() goes back to
// the script's first line and the clock to 0.
TEST(ClockTest, TheSameScriptCanBeRunAgainFromItsStart) {
    headless::loadScript("wait 10\nmove 1 2\nwait 10\n");
    for (int round = 0; round < 2; ++round) {
        std::vector<int> xs;
        const int status = headless::run([&] {
            for (;;) {
                xs.push_back(platform::mouseRead().x);
            }
        });
        EXPECT_EQ(status, 0);
        // The script ends at 20, and reads begun at clocks 0 to 20 are answered, which makes 21.
        // The read at index 8 ends at 9, before the move; the one at index 9 ends at 10 and sees
        // it.
        ASSERT_EQ(xs.size(), 21U);
        EXPECT_EQ(xs[8], 320);
        EXPECT_EQ(xs[9], 1);
    }
}

// Returning gives 0 even with most of the script still to come, while endProgram() hands its own
// number through as the status.
TEST(ClockTest, AProgramThatReturnsEndsWithZero) {
    EXPECT_EQ(headless::runScript("wait 100\n", [] { platform::mouseRead(); }), 0);
    EXPECT_EQ(headless::runScript("wait 100\n", [] { platform::endProgram(106); }), 106);
}

}  // namespace
