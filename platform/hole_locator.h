// Where scripted input finds the holes it names: the game says once how to locate hole N, and a
// machine driven by a script asks when a command names a hole. Other machines never ask.
#pragma once

#include <functional>
#include <optional>

#include "platform/hole_square.h"

namespace platform {

// The top-left corner of hole N at the moment it is asked, nothing for a number that is no hole.
using HoleLocator = std::function<std::optional<Point>(int hole)>;

void setHoleLocator(HoleLocator locator);
// Nothing when no locator is set or the locator knows no such hole.
std::optional<Point> locateHole(int hole);

}  // namespace platform
