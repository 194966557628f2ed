// The one hole locator, kept from run to run: the game sets it as it starts, a test may set it before.
#include "platform/hole_locator.h"

namespace platform {

namespace {

HoleLocator& locator() {
    static HoleLocator theLocator;
    return theLocator;
}

}  // namespace

void setHoleLocator(HoleLocator newLocator) { locator() = std::move(newLocator); }

std::optional<Point> locateHole(int hole) {
    if (!locator()) {
        return std::nullopt;
    }
    return locator()(hole);
}

}  // namespace platform
