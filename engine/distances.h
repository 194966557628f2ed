// How far every hole is from each branch's goal: steps on an empty board to the far tip of its target zone.
#pragma once

#include <array>
#include <cstdint>

#include "rules/board.h"
#include "rules/move_generation.h"

namespace engine {

// A hole with no way to the tip (only on a damaged board) counts as this far; a path of steps
// never takes as many.
constexpr int Unreachable = 255;

class Distances {
public:
    Distances(const Board& board, const MoveTables& tables);

    // Steps from `hole` to the tip of branch's target zone; holes of the zone take 0 to 3 (the
    // tip, then each row of the triangle), so filling the far holes first is what lowers it.
    int operator()(int branch, int hole) const { return table_[static_cast<std::size_t>(branch)][static_cast<std::size_t>(hole)]; }
    // The sum for a full target zone: a branch whose pieces sum to this has filled it.
    int homeSum(int branch) const { return homeSum_[static_cast<std::size_t>(branch)]; }
    // The sum for the branch's ten pieces on their start zone.
    int startSum(int branch) const { return startSum_[static_cast<std::size_t>(branch)]; }
    // The rows of a zone, counted from its tip (4 on a sound board).
    int homeRows() const { return homeRows_; }
    bool inTarget(int branch, int hole) const {
        return hole > TargetZoneBase[branch] && hole <= TargetZoneBase[branch] + ZoneSize;
    }

private:
    std::array<std::array<std::uint8_t, HoleCount + 1>, BranchCount + 1> table_{};
    std::array<int, BranchCount + 1> homeSum_{};
    std::array<int, BranchCount + 1> startSum_{};
    int homeRows_ = 0;
};

}  // namespace engine
