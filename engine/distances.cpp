// How far every hole is from each branch's goal: steps on an empty board to the far tip of its target zone.
#include "engine/distances.h"

#include <algorithm>

namespace engine {
namespace {

// The tip is the hole of the zone farthest from the middle of the board.
int tipOf(const Board& board, int branch) {
    double cx = 0, cy = 0;
    for (const Hole& h : board) cx += h.x, cy += h.y;
    cx /= HoleCount, cy /= HoleCount;
    int tip = TargetZoneBase[branch] + 1;
    double farthest = -1;
    for (int hole = TargetZoneBase[branch] + 1; hole <= TargetZoneBase[branch] + ZoneSize; ++hole) {
        const double dx = board[hole].x - cx, dy = board[hole].y - cy;
        if (dx * dx + dy * dy > farthest) farthest = dx * dx + dy * dy, tip = hole;
    }
    return tip;
}

}  // namespace

Distances::Distances(const Board& board, const MoveTables& tables) {
    for (int branch = 1; branch <= BranchCount; ++branch) {
        auto& table = table_[static_cast<std::size_t>(branch)];
        table.fill(Unreachable);
        // Breadth first from the tip along the steps of the lattice.
        std::array<std::int16_t, HoleCount + 1> queue{};
        int queued = 0;
        const int tip = tipOf(board, branch);
        table[static_cast<std::size_t>(tip)] = 0;
        queue[static_cast<std::size_t>(queued++)] = static_cast<std::int16_t>(tip);
        for (int next = 0; next < queued; ++next) {
            const int at = queue[static_cast<std::size_t>(next)];
            for (int d = 0; d < DirectionCount; ++d) {
                if (tables.lineLength(at, d) == 0) continue;
                const int neighbour = tables.line(at, d)[0];
                if (table[static_cast<std::size_t>(neighbour)] != Unreachable) continue;
                table[static_cast<std::size_t>(neighbour)] = static_cast<std::uint8_t>(table[static_cast<std::size_t>(at)] + 1);
                queue[static_cast<std::size_t>(queued++)] = static_cast<std::int16_t>(neighbour);
            }
        }
        for (int hole = TargetZoneBase[branch] + 1; hole <= TargetZoneBase[branch] + ZoneSize; ++hole) {
            homeSum_[static_cast<std::size_t>(branch)] += table[static_cast<std::size_t>(hole)];
            homeRows_ = std::clamp(table[static_cast<std::size_t>(hole)] + 1, homeRows_, ZoneSize);
        }
        for (int hole = startZoneBase(branch) + 1; hole <= startZoneBase(branch) + ZoneSize; ++hole)
            startSum_[static_cast<std::size_t>(branch)] += table[static_cast<std::size_t>(hole)];
    }
}

}  // namespace engine
