// The clicks an input script makes on the game.
#include "tests/support/script_clicks.h"

#include <algorithm>

namespace testsupport {

std::string pressLines(platform::Point at, int buttons, int holdMs) {
    return "move " + std::to_string(std::clamp(at.x, 0, 639)) + " " + std::to_string(std::clamp(at.y, 0, 479)) +
           "\ndown " + std::to_string(buttons) + "\nwait " + std::to_string(holdMs) + "\nup\n";
}

}  // namespace testsupport
