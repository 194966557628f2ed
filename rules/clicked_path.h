// The path of the move a player is making, hole by hole, as each click's outcome is applied.
#pragma once

#include <cstdint>
#include <vector>

#include "rules/board_click.h"

class ClickedPath {
public:
    // A selection starts the path, a deselection drops it, every step or jump adds its hole.
    void follow(const ClickOutcome& outcome);
    void clear() { holes_.clear(); }
    // The hole the piece was picked up from, then every hole it landed in.
    const std::vector<std::int16_t>& holes() const { return holes_; }

private:
    std::vector<std::int16_t> holes_;
};
