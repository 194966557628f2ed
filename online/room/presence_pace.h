// How often a machine says it is here: its usual period, longer while the program that says it
// for many rooms cannot keep up, and how long the others let a machine of that period be silent.
#pragma once

#include <chrono>
#include <cstdint>

namespace presencepace {

// A period never grows beyond this: a machine that comes listens 4 s before judging a silence it
// never heard begin, which still holds two presences of a machine this slow.
constexpr std::chrono::milliseconds LongestPeriod{2000};
// The program's upkeep running this late on average: its presences are too many for its threads.
constexpr std::chrono::milliseconds GrowWhenLate{100};
// ... and back to the usual period once it runs this near its time again.
constexpr std::chrono::milliseconds ShrinkWhenLate{20};

// The next period, from the one used so far, the usual one, the longest allowed (the usual one:
// it never grows) and how late the upkeep runs: doubled when late, the usual one when on time,
// the same in between, so that it does not swing with each second.
std::chrono::milliseconds nextPeriod(std::chrono::milliseconds current, std::chrono::milliseconds usual,
                                     std::chrono::milliseconds longest, std::chrono::milliseconds lateness);

// A machine's period as the others read it: the gap between the counters (its wall clock in
// milliseconds) of its last two presences, kept within the usual second and the longest period.
// Nothing before two presences: the usual second.
std::chrono::milliseconds heardPeriod(std::uint64_t previousCounter, std::uint64_t counter);

// How long a machine of that period may be silent before it counts as gone: four of its
// presences missed, as a machine that says it every second is given 4 s.
std::chrono::milliseconds silenceAllowed(std::chrono::milliseconds period);

}  // namespace presencepace
