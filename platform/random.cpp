// The random generator: PCG32 (a 64-bit linear congruential state with a permuted 32-bit output),
// drawn from without bias by rejecting the short top range.
#include "platform/machine.h"

namespace platform {

namespace {

constexpr std::uint64_t Multiplier = 6364136223846793005ULL;
constexpr std::uint64_t Increment = 1442695040888963407ULL;

std::uint64_t state = 0;

std::uint32_t nextRandom() {
    const std::uint64_t old = state;
    state = old * Multiplier + Increment;
    const auto xorShifted = static_cast<std::uint32_t>(((old >> 18U) ^ old) >> 27U);
    const auto rotation = static_cast<std::uint32_t>(old >> 59U);
    return (xorShifted >> rotation) | (xorShifted << ((32U - rotation) & 31U));
}

}  // namespace

void seedRandom(std::uint32_t seed) {
    state = 0;
    nextRandom();
    state += seed;
    nextRandom();
}

std::uint16_t randomBelow(std::uint16_t n) {
    if (n == 0) {
        return 0;
    }
    // Values below the threshold would make the small results more likely than the large ones.
    const std::uint32_t threshold = static_cast<std::uint32_t>(-static_cast<std::uint32_t>(n)) % n;
    for (;;) {
        const std::uint32_t value = nextRandom();
        if (value >= threshold) {
            return static_cast<std::uint16_t>(value % n);
        }
    }
}

}  // namespace platform
