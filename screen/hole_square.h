// The square a hole of the board takes on the screen, and the middle a click on it aims at.
#pragma once

#include "platform/hole_square.h"
#include "rules/board.h"

constexpr platform::Point holeMiddle(const Hole& h) { return platform::holeMiddle({h.x, h.y}); }
