// The random generator: range, uniformity with a fixed seed, and seeding from the virtual clock.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/machine.h"

namespace {

// Checks the platform's random numbers by drawing long runs from fixed seeds, so that the
// statistical tests give the same result on each run. The generator is one shared state: this
// helper seeds it afresh before drawing, which makes its result independent of earlier draws and
// of the order in which two calls are evaluated. Seeding from the clock is checked by comparing a
// scripted run with the same draws from a known seed. The last tests cover upperAscii, which uses
// no random numbers.
std::vector<std::uint16_t> draws(std::uint32_t seed, std::uint16_t n, int count) {
    platform::seedRandom(seed);
    std::vector<std::uint16_t> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(platform::randomBelow(n));
    }
    return values;
}

TEST(RandomTest, ZeroAndOneGiveZero) {
    platform::seedRandom(7);
    for (int i = 0; i < 100; ++i) {
        // No value lies below 0, so this limit is a case of its own and must still give 0.
        ASSERT_EQ(platform::randomBelow(0), 0);
        ASSERT_EQ(platform::randomBelow(1), 0);
    }
}

class RandomRangeTest : public ::testing::TestWithParam<std::uint16_t> {};

TEST_P(RandomRangeTest, StaysBelowTheLimitAndReachesItsTop) {
    const std::uint16_t n = GetParam();
    bool sawTop = false;
    bool sawZero = false;
    for (const std::uint16_t value : draws(12345, n, 200000)) {
        ASSERT_LT(value, n);
        sawTop = sawTop || value == n - 1;
        sawZero = sawZero || value == 0;
    }
    EXPECT_TRUE(sawZero);
    // With a limit of 640 each value comes up about 312 times in 200000 draws, but with 65535 only
    // about 3 times, too few to demand the top one.
    EXPECT_TRUE(sawTop || n > 20000);
}

INSTANTIATE_TEST_SUITE_P(Limits, RandomRangeTest, ::testing::Values(2, 3, 7, 100, 480, 640, 65535));

struct UniformCase {
    std::uint16_t n;
    int count;
    double limit;  // chi-square far beyond what a uniform generator reaches (p well under 0.001)
};

void PrintTo(const UniformCase& c, std::ostream* os) { *os << "below " << c.n; }

class RandomUniformityTest : public ::testing::TestWithParam<UniformCase> {};

TEST_P(RandomUniformityTest, EveryValueIsAboutEquallyLikely) {
    const UniformCase c = GetParam();
    std::vector<int> counts(c.n, 0);
    for (const std::uint16_t value : draws(2024, c.n, c.count)) {
        // The index relies on randomBelow staying below n, which the range tests check.
        ++counts[value];
    }
    const double expected = static_cast<double>(c.count) / c.n;
    double chiSquare = 0;
    for (const int observed : counts) {
        // For 100000 draws of 10 values 10000 are expected of each; a count of 10100 adds 100 *
        // 100 / 10000 = 1.
        chiSquare += (observed - expected) * (observed - expected) / expected;
    }
    EXPECT_LT(chiSquare, c.limit) << "n = " << c.n;
}

// Limits: 10 values (9 degrees of freedom) 27.9; 640 values, mean 639 and deviation 36, 5 deviations
// above the mean; 6 values 20.5.
INSTANTIATE_TEST_SUITE_P(Counts, RandomUniformityTest,
                         ::testing::Values(UniformCase{10, 100000, 27.9}, UniformCase{640, 128000, 820.0},
                                           UniformCase{6, 60000, 20.5}));

TEST(RandomTest, TheSameSeedGivesTheSameSequenceAndAnotherSeedAnother) {
    EXPECT_EQ(draws(99, 1000, 50), draws(99, 1000, 50));
    EXPECT_NE(draws(99, 1000, 50), draws(100, 1000, 50));
}

// A generator that strictly alternates 0 and 1 would look perfectly uniform but give no equal pair
// here.
TEST(RandomTest, SuccessiveValuesAreNotCorrelated) {
    const auto values = draws(31337, 2, 100000);
    int same = 0;
    for (std::size_t i = 1; i < values.size(); ++i) {
        same += values[i] == values[i - 1] ? 1 : 0;
    }
    // Half of the pairs are equal for independent values; 5 deviations (790) is far out.
    EXPECT_NEAR(same, 50000, 800);
}

struct ClockSeedCase {
    std::uint16_t pauseMs;
    std::uint32_t hundredths;  // the time of day the clock shows then
};

void PrintTo(const ClockSeedCase& c, std::ostream* os) { *os << "after " << c.pauseMs << " ms"; }

class ClockSeedTest : public ::testing::TestWithParam<ClockSeedCase> {};

TEST_P(ClockSeedTest, TheVirtualClockIsTheTimeOfDayFromMidnight) {
    const ClockSeedCase c = GetParam();
    std::vector<std::uint16_t> seeded;
    // The script has to outlast the longest pause, 65535 ms, or it would run out before the
    // seeding.
    headless::runScript("wait 100000\n", [&] {
        platform::pauseMs(c.pauseMs);
        platform::seedRandomFromClock();
        for (int i = 0; i < 20; ++i) {
            seeded.push_back(platform::randomBelow(640));
        }
        platform::endProgram(1);
    });
    EXPECT_EQ(seeded, draws(c.hundredths, 640, 20));
}

// The seed is the clock in whole hundredths, rounded down: 9 ms still gives 0, 10 gives 1 and 1234
// gives 123.
INSTANTIATE_TEST_SUITE_P(Times, ClockSeedTest,
                         ::testing::Values(ClockSeedCase{0, 0}, ClockSeedCase{9, 0}, ClockSeedCase{10, 1},
                                           ClockSeedCase{1234, 123}, ClockSeedCase{65535, 6553}));

TEST(RandomTest, EachRunStartsFromTheSameGenerator) {
    std::vector<std::uint16_t> first;
    std::vector<std::uint16_t> second;
    headless::runScript("", [&] {
        for (int i = 0; i < 10; ++i) {
            first.push_back(platform::randomBelow(1000));
        }
    });
    // Moves the generator on between the runs. If a run did not set it back, second would begin
    // elsewhere in the sequence.
    platform::randomBelow(1000);
    headless::run([&] {
        for (int i = 0; i < 10; ++i) {
            second.push_back(platform::randomBelow(1000));
        }
    });
    EXPECT_EQ(first, second);
}

struct UpperCase {
    std::uint8_t in;
    std::uint8_t out;
};

// Without the cast the stream would write the byte as a character, unreadable for 0 or 0xFF.
void PrintTo(const UpperCase& c, std::ostream* os) { *os << "byte " << static_cast<int>(c.in); }

class UpperAsciiTest : public ::testing::TestWithParam<UpperCase> {};

TEST_P(UpperAsciiTest, OnlyPlainLettersChange) {
    EXPECT_EQ(platform::upperAscii(GetParam().in), GetParam().out);
}

// The characters just outside a to z, ` and {, catch a range that is one too wide. Bytes from 0x80
// up must come back unchanged.
INSTANTIATE_TEST_SUITE_P(Bytes, UpperAsciiTest,
                         ::testing::Values(UpperCase{'a', 'A'}, UpperCase{'m', 'M'}, UpperCase{'z', 'Z'},
                                           UpperCase{'A', 'A'}, UpperCase{'Z', 'Z'}, UpperCase{'`', '`'},
                                           UpperCase{'{', '{'}, UpperCase{'.', '.'}, UpperCase{'1', '1'},
                                           UpperCase{0x82, 0x82}, UpperCase{0x85, 0x85}, UpperCase{0x87, 0x87},
                                           UpperCase{0xE1, 0xE1}, UpperCase{0, 0}, UpperCase{0xFF, 0xFF}));

}  // namespace
