// The pace of the mouse handling, from the command line.
#include <cstdint>
#include <string_view>

#include "control/game.h"

namespace {

constexpr std::int16_t DefaultPace = 500;
constexpr std::int32_t LargestPace = 32767;
constexpr std::size_t ArgumentMaximum = 255;

}  // namespace

std::int16_t parsePace(std::string_view firstArgument) {
    const std::string_view text = firstArgument.substr(0, ArgumentMaximum);
    if (text.empty()) return DefaultPace;
    std::int32_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return DefaultPace;
        // The pace is a 16-bit number: anything longer is taken as the slowest pace there is.
        value = value * 10 + (c - '0');
        if (value > LargestPace) value = LargestPace + 1;
    }
    if (value == 0) return DefaultPace;
    if (value > LargestPace) return static_cast<std::int16_t>(LargestPace);
    return static_cast<std::int16_t>(value);
}

std::uint16_t pacingPause(std::int16_t pace) {
    // Formed in 32 bits: 32767 * 3 does not fit the pace's own width.
    const std::int32_t tripled = static_cast<std::int32_t>(pace) * 3;
    if (tripled <= 0) return 0;
    return static_cast<std::uint16_t>((tripled + 2) / 5);
}
