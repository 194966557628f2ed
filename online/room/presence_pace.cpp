// How often a machine says it is here, and how long the others let it be silent.
#include "online/room/presence_pace.h"

#include <algorithm>

#include "online/room/computer_takeover.h"

namespace presencepace {

using std::chrono::milliseconds;

namespace {
// A late program stretches its own period with nextPeriod; the others infer it from the counters
// with heardPeriod and stretch their patience to match in silenceAllowed.
constexpr milliseconds UsualPeriod{1000};
}

milliseconds nextPeriod(milliseconds current, milliseconds usual, milliseconds longest, milliseconds lateness) {
    // The inner max keeps the upper bound from falling below the lower, which std::clamp requires.
    const milliseconds most = std::clamp(longest, usual, std::max(usual, LongestPeriod));
    if (lateness >= GrowWhenLate) return std::min(std::max(current, usual) * 2, most);
    if (lateness <= ShrinkWhenLate) return usual;
    return std::clamp(current, usual, most);
}

milliseconds heardPeriod(std::uint64_t previousCounter, std::uint64_t counter) {
    if (previousCounter == 0 || counter <= previousCounter) return UsualPeriod;
    const std::uint64_t gap = counter - previousCounter;
    // Compared while still unsigned, so a huge gap is never turned into milliseconds. A gap of
    // 1500 stays 1500; 300 becomes 1000.
    return gap >= static_cast<std::uint64_t>(LongestPeriod.count()) ? LongestPeriod
                                                                     : std::max(UsualPeriod, milliseconds(gap));
}

milliseconds silenceAllowed(milliseconds period) {
    // Multiplied before dividing: 1500 ms allows one and a half times HolderSilence.
    return std::max(takeover::HolderSilence, takeover::HolderSilence * period.count() / UsualPeriod.count());
}

}  // namespace presencepace
