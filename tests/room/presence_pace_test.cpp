// The presence period: longer only while the program that says it runs late, never beyond two
// seconds, read back from the counters, and the silence the others allow counted in it.
#include "online/room/presence_pace.h"

#include <gtest/gtest.h>

namespace {

using std::chrono::milliseconds;
using namespace presencepace;

TEST(PresencePaceTest, ThePeriodDoublesOnlyWhileLateUpToItsLongestAndComesBackOnTime) {
    struct Case {
        milliseconds current, usual, longest, lateness, next;
    };
    const Case cases[] = {
        {milliseconds(1000), milliseconds(1000), milliseconds(2000), milliseconds(0), milliseconds(1000)},
        {milliseconds(1000), milliseconds(1000), milliseconds(2000), milliseconds(99), milliseconds(1000)},
        {milliseconds(1000), milliseconds(1000), milliseconds(2000), milliseconds(100), milliseconds(2000)},
        {milliseconds(2000), milliseconds(1000), milliseconds(2000), milliseconds(900), milliseconds(2000)},
        // Between the two thresholds it stays as it is, so that it does not swing with each second.
        {milliseconds(2000), milliseconds(1000), milliseconds(2000), milliseconds(50), milliseconds(2000)},
        {milliseconds(2000), milliseconds(1000), milliseconds(2000), milliseconds(20), milliseconds(1000)},
        // Never beyond two seconds, whatever the client asks; never at all when its longest is its usual.
        {milliseconds(2000), milliseconds(1000), milliseconds(8000), milliseconds(500), milliseconds(2000)},
        {milliseconds(1000), milliseconds(1000), milliseconds(0), milliseconds(500), milliseconds(1000)},
        {milliseconds(100), milliseconds(100), milliseconds(2000), milliseconds(150), milliseconds(200)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nextPeriod(c.current, c.usual, c.longest, c.lateness), c.next)
            << c.current.count() << " ms, " << c.lateness.count() << " ms late";
}

TEST(PresencePaceTest, TheOthersReadThePeriodFromTheCountersAndAllowFourOfItsPresences) {
    EXPECT_EQ(heardPeriod(0, 1'700'000'000'000), milliseconds(1000)) << "one presence heard: the usual second";
    EXPECT_EQ(heardPeriod(1'700'000'000'000, 1'700'000'001'000), milliseconds(1000));
    EXPECT_EQ(heardPeriod(1'700'000'000'000, 1'700'000'000'100), milliseconds(1000)) << "faster counts as a second";
    EXPECT_EQ(heardPeriod(1'700'000'000'000, 1'700'000'001'600), milliseconds(1600));
    // A presence lost on the way, or a long pause, counts as the longest period: more patience, never less.
    EXPECT_EQ(heardPeriod(1'700'000'000'000, 1'700'000'060'000), milliseconds(2000));
    EXPECT_EQ(heardPeriod(1'700'000'000'000, 1'700'000'000'000), milliseconds(1000)) << "not after the last";
    EXPECT_EQ(silenceAllowed(milliseconds(1000)), milliseconds(4000));
    EXPECT_EQ(silenceAllowed(milliseconds(1600)), milliseconds(6400));
    EXPECT_EQ(silenceAllowed(milliseconds(2000)), milliseconds(8000));
}

}  // namespace
