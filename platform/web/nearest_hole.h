// Where a finger lifted on the board counts: a finger is far wider than a hole, so a tap near
// a hole goes to that hole's middle, and anywhere else to the very place.
#pragma once

#include <optional>
#include <span>

#include "platform/hole_locator.h"

namespace web {

// The middle of the hole nearest `lifted` when it lies within half the spacing of neighbouring
// holes (the shortest distance between two middles), nothing otherwise. Picture pixels.
std::optional<platform::Point> nearestHole(platform::Point lifted, std::span<const platform::Point> middles);

}  // namespace web
